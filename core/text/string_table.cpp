// The program's string table in English and German. The English texts are the
// program's own wording and stay byte for byte as they are, spelling slips
// included, because users and scripts know them in this form. German keeps
// every printf conversion and every %1 of the English text in the same order.

#include "core/text/string_table.h"

#include <array>
#include <cstddef>

namespace cf {
namespace {

// The element type and the row count are both deduced from the initializers, so a new row needs no
// size edited anywhere, and the static_assert below is the only check that it landed in the right
// place. Rows are grouped by id range under comments, but only the numbers decide the order. Two
// ids may carry identical texts, as 123 and 135 do with the same file filter, because uniqueness
// is demanded of ids and never of texts. Filter rows keep their description|pattern pairs, closed
// by a double bar, in both languages, and the CR LF pairs of rows 157, 158 and 167 are kept in
// German as well.
constexpr std::array kTable{
    // Messages, file filters and progress texts.
    StringEntry{102, "Cannot open file.", "Datei kann nicht geöffnet werden."},
    StringEntry{103, "Wrong file size.", "Falsche Dateigröße."},
    StringEntry{104, "Read error.", "Lesefehler."},
    StringEntry{105, "Wrong file version.", "Falsche Dateiversion."},
    StringEntry{106, "Cannot create file.", "Datei kann nicht angelegt werden."},
    StringEntry{107, "File write error.", "Fehler beim Schreiben der Datei."},
    StringEntry{108, "Cannot initialize COM port.", "COM-Port kann nicht initialisiert werden."},
    StringEntry{109, "Cannot open Clipboard.", "Zwischenablage kann nicht geöffnet werden."},
    StringEntry{110, "Cannot free Clipboard.", "Zwischenablage kann nicht geleert werden."},
    StringEntry{111, "Cannot write to Clipboard.",
                "In die Zwischenablage kann nicht geschrieben werden."},
    StringEntry{112, "Not enough free channels to insert from clipboard.",
                "Nicht genügend freie Senderplätze zum Einfügen aus der Zwischenablage."},
    StringEntry{113,
                "Please select one channel. The contents of the clipboard will be inserted "
                "after this channel.",
                "Bitte wählen Sie einen Sender aus. Der Inhalt der Zwischenablage wird hinter "
                "diesem Sender eingefügt."},
    StringEntry{114, "No matching channel found.", "Kein passender Sender gefunden."},
    StringEntry{119, "Open Update Channel list", "Update-Senderliste öffnen"},
    StringEntry{121, "Transfer not possible.", "Übertragung nicht möglich."},
    StringEntry{122, "Transfer error.", "Übertragungsfehler."},
    StringEntry{123, "vesta Channel Lists (*.cxf)|*.cxf|All Files (*.*)|*.*||",
                "vesta Senderlisten (*.cxf)|*.cxf|Alle Dateien (*.*)|*.*||"},
    StringEntry{124, "Send channel list to Box ?", "Senderliste an die Box senden ?"},
    StringEntry{127, "Not enough free channels at the end of list to insert from clipboard.",
                "Nicht genügend freie Senderplätze am Ende der Liste zum Einfügen aus der "
                "Zwischenablage."},
    // Document template: its fields are separated by line feeds.
    StringEntry{128, "Chanforge\n\nChanforge\n\n\noname.cxf\nChanforge Settings File",
                "Chanforge\n\nChanforge\n\n\noname.cxf\nChanforge Settings Datei"},
    StringEntry{129, "Would you like to save changes in %1 ?",
                "Möchten Sie die Änderungen in %1 speichern ?"},
    StringEntry{130, "Please load channellist first.", "Bitte laden Sie zuerst eine Senderliste."},
    StringEntry{131, "No reply from Box", "Keine Antwort von der Box"},
    StringEntry{132, "Wrong reply from Box", "Falsche Antwort von der Box"},
    StringEntry{134, "Reading file ...", "Datei wird gelesen ..."},
    StringEntry{135, "vesta Channel Lists (*.cxf)|*.cxf|All Files (*.*)|*.*||",
                "vesta Senderlisten (*.cxf)|*.cxf|Alle Dateien (*.*)|*.*||"},
    StringEntry{136, "%1 saved.", "%1 gespeichert."},
    StringEntry{137, "Loading TV-List ...", "TV-Liste wird geladen ..."},
    StringEntry{138, "Loading Radio-List ...", "Radio-Liste wird geladen ..."},
    StringEntry{140, "Data transfer in progress ...", "Datenübertragung läuft ..."},
    // Language marker: the German-texts flag is read from its first character.
    StringEntry{141, "0", "1"},
    StringEntry{142, "Text Files (*.txt)|*.txt|Table Files (*.cxt)|*.cxt||",
                "Textdateien (*.txt)|*.txt|Tabellendateien (*.cxt)|*.cxt||"},
    StringEntry{143,
                "Numbers are not sorted. If you save the nembers will be reassigned.\n"
                "Do you want to save now anyway ?",
                "Die Nummern sind nicht sortiert. Beim Speichern werden die Nummern neu "
                "vergeben.\nMöchten Sie trotzdem jetzt speichern ?"},
    StringEntry{144, "Box Software Update (*.app)|*.app|All Files (*.*)|*.*||",
                "Box-Software-Update (*.app)|*.app|Alle Dateien (*.*)|*.*||"},
    StringEntry{145, "Open Software Update File", "Software-Update-Datei öffnen"},
    StringEntry{146, "Close", "Schließen"},
    StringEntry{147, "File", "Datei"},
    StringEntry{152, "Please enter a PID value in the range from %u to %u.",
                "Bitte geben Sie einen PID-Wert im Bereich von %u bis %u ein."},
    StringEntry{153, "Please enter a PID value in the range from %04X to %04X.",
                "Bitte geben Sie einen PID-Wert im Bereich von %04X bis %04X ein."},
    StringEntry{154, "You have entered an invalid frequency.",
                "Sie haben eine ungültige Frequenz eingegeben."},
    StringEntry{157, "\r\nLoading Update\r\n", "\r\nUpdate wird geladen\r\n"},
    StringEntry{158, "\r\nTransfer ok\r\n", "\r\nÜbertragung ok\r\n"},
    StringEntry{165, "No actual page present.", "Keine aktuelle Seite vorhanden."},
    StringEntry{166, "Cannot print.", "Drucken nicht möglich."},
    StringEntry{167, "Click on the Start button to start the update.\r\n\r\n",
                "Klicken Sie auf die Schaltfläche Start, um das Update zu beginnen.\r\n\r\n"},
    StringEntry{168, "Teletext Files (*.ttx)|*.ttx||", "Videotext-Dateien (*.ttx)|*.ttx||"},
    StringEntry{169, "Text Files (*.txt)|*.txt||", "Textdateien (*.txt)|*.txt||"},
    StringEntry{170, "Bitmap Files (*.bmp)|*.bmp||", "Bitmap-Dateien (*.bmp)|*.bmp||"},
    StringEntry{180, "Do you want to delete this channel ?", "Möchten Sie diesen Sender löschen ?"},
    StringEntry{181, "The selected channels are not within a single block.",
                "Die ausgewählten Sender bilden keinen zusammenhängenden Block."},
    StringEntry{183, "Transfer of satellite list failed",
                "Übertragung der Satellitenliste fehlgeschlagen"},
    StringEntry{184, "Transfer of transponder list failed",
                "Übertragung der Transponderliste fehlgeschlagen"},
    StringEntry{185, "Transfer of channel list failed",
                "Übertragung der Senderliste fehlgeschlagen"},
    StringEntry{186, "Delete not possible if not sorted by numbers.",
                "Löschen ist nicht möglich, solange nicht nach Nummern sortiert ist."},
    StringEntry{187, "Cut not possible if not sorted by numbers.",
                "Ausschneiden ist nicht möglich, solange nicht nach Nummern sortiert ist."},
    StringEntry{188, "Paste not possible if not sorted by numbers.",
                "Einfügen ist nicht möglich, solange nicht nach Nummern sortiert ist."},
    StringEntry{189, "Transponder list full !", "Transponderliste voll !"},
    StringEntry{190,
                "Transponder cannot be deleted because there are channels stored for this "
                "transponder.",
                "Der Transponder kann nicht gelöscht werden, weil für ihn noch Sender "
                "gespeichert sind."},
    StringEntry{191, "%d transponders deleted.", "%d Transponder gelöscht."},
    StringEntry{192, "ERROR: transfered data cannot be stored.",
                "FEHLER: Die übertragenen Daten können nicht gespeichert werden."},
    StringEntry{193, "Function not supportet in current version",
                "Funktion wird in der aktuellen Version nicht unterstützt"},
    StringEntry{194, "vesta Systemsettings Files (*.dss)|*.dss|All Files (*.*)|*.*||",
                "vesta Systemeinstellungen (*.dss)|*.dss|Alle Dateien (*.*)|*.*||"},
    StringEntry{195, "unused", "ungenutzt"},
    StringEntry{196, "Satellite", "Satellit"},
    StringEntry{197, "%d Transponders added.\n", "%d Transponder hinzugefügt.\n"},
    StringEntry{198, "%d Channels not copied.\n", "%d Sender nicht kopiert.\n"},
    StringEntry{199, "The current settings format is not supported by this version of Chanforge.",
                "Das aktuelle Format der Einstellungen wird von dieser Version von Chanforge "
                "nicht unterstützt."},
    StringEntry{200, "DVB2000 Channel Lists (*.dvb)|*.dvb|All Files (*.*)|*.*||",
                "DVB2000 Senderlisten (*.dvb)|*.dvb|Alle Dateien (*.*)|*.*||"},
    StringEntry{201, "Do you use a VESTA S6 ?", "Benutzen Sie eine VESTA S6 ?"},
    StringEntry{202, "Transfer of favourite list failed",
                "Übertragung der Favoritenliste fehlgeschlagen"},

    // Status-bar prompts of the commands; after "\n" the toolbar tool tip.
    StringEntry{32789, "Open a channel list file\nOpen", "Eine Senderliste öffnen\nÖffnen"},
    StringEntry{32790, "Save a channel list file\nSave", "Die Senderliste speichern\nSpeichern"},
    StringEntry{32791, "Save a channel list file with different name",
                "Die Senderliste unter einem anderen Namen speichern"},
    StringEntry{32795, "Show TV Channel list\nTV Channels", "TV-Senderliste anzeigen\nTV-Sender"},
    StringEntry{32796, "Show Radio Channel list\nRadio Channels",
                "Radio-Senderliste anzeigen\nRadiosender"},
    StringEntry{32800, "Delete selected channels\nDelete", "Ausgewählte Sender löschen\nLöschen"},
    StringEntry{32802, "Send Channel list to Box\nSend Channel list to Box",
                "Senderliste an die Box senden\nSenderliste an die Box senden"},
    StringEntry{32804, "Remote control for Box\nRemote Control",
                "Fernbedienung für die Box\nFernbedienung"},
    StringEntry{32805, "Use COM1 to communicate with Box\nUse COM1",
                "COM1 für die Verbindung zur Box verwenden\nCOM1 verwenden"},
    StringEntry{32806, "Use COM2 to communicate with Box\nUse COM2",
                "COM2 für die Verbindung zur Box verwenden\nCOM2 verwenden"},
    StringEntry{32807, "Show Help contents\nHelp", "Inhalt der Hilfe anzeigen\nHilfe"},
    StringEntry{32809, "Move selected channels to clipboard\nCut",
                "Ausgewählte Sender in die Zwischenablage verschieben\nAusschneiden"},
    StringEntry{32810, "Copy selected channels to clipboard\nCopy",
                "Ausgewählte Sender in die Zwischenablage kopieren\nKopieren"},
    StringEntry{32811, "Insert channels from clipboard\nInsert",
                "Sender aus der Zwischenablage einfügen\nEinfügen"},
    StringEntry{32812, "Insert channels from clipboard without moving channels\nPaste direct",
                "Sender aus der Zwischenablage einfügen, ohne andere Sender zu "
                "verschieben\nDirekt einfügen"},
    StringEntry{32815, "Load Channel list from Box  to PC\nLoad Channel list from Box",
                "Senderliste von der Box auf den PC laden\nSenderliste von der Box laden"},
    StringEntry{32819, "Search for Channel Name\nFind name",
                "Nach einem Sendernamen suchen\nName suchen"},
    StringEntry{32820, "Find next matching Channel Name\nFind next",
                "Nächsten passenden Sendernamen suchen\nWeitersuchen"},
    StringEntry{32822, "Open a channel list file and mark all different channels",
                "Eine Senderliste öffnen und alle abweichenden Sender markieren"},
    StringEntry{32823, "View Main Channel List\nMain-List",
                "Haupt-Senderliste anzeigen\nHauptliste"},
    StringEntry{32825, "View Update Channel List\nUpdate-List",
                "Update-Senderliste anzeigen\nUpdate-Liste"},
    StringEntry{32826, "Export channels to textfile or table file\nExport",
                "Sender in eine Text- oder Tabellendatei exportieren\nExportieren"},
    StringEntry{32831, "Set all options\nOptions", "Alle Optionen einstellen\nOptionen"},
    StringEntry{32832, "Edit and select satellite names\nSatellite List",
                "Satellitennamen bearbeiten und auswählen\nSatellitenliste"},
    StringEntry{32834, "Enable additional items in list\nConfigure List",
                "Zusätzliche Spalten in der Liste einblenden\nListe konfigurieren"},
    StringEntry{32837, "Print actual list or its selected lines\nPrint",
                "Aktuelle Liste oder die ausgewählten Zeilen drucken\nDrucken"},
    StringEntry{32840, "Loads a new software into the Box\nSoftware Update",
                "Lädt eine neue Software in die Box\nSoftware-Update"},
    StringEntry{32841, "Use COM3 to communicate with Box\nUse COM3",
                "COM3 für die Verbindung zur Box verwenden\nCOM3 verwenden"},
    StringEntry{32842, "Use COM4 to communicate with Box\nUse COM4",
                "COM4 für die Verbindung zur Box verwenden\nCOM4 verwenden"},
    StringEntry{32843, "Import channels from DVB2000 Channellist file\nImport",
                "Sender aus einer DVB2000-Senderliste importieren\nImportieren"},
    StringEntry{32852, "Enable additional items in printer list\nConfigure List",
                "Zusätzliche Spalten für Druck und Export einblenden\nListe konfigurieren"},
    StringEntry{32854, "Displays the used Box Software Version",
                "Zeigt die Softwareversion der Box an"},
    StringEntry{32855, "Sort selected block of channels", "Den ausgewählten Senderblock sortieren"},
    StringEntry{32856, "Selects the entire list\nSelect All",
                "Wählt die gesamte Liste aus\nAlles auswählen"},
    StringEntry{32875, "View Teletext pages on PC\nTeletext",
                "Videotextseiten am PC anzeigen\nVideotext"},
    StringEntry{32935, "Set the default width for all columns in the list",
                "Alle Spalten der Liste auf ihre Standardbreite setzen"},
    StringEntry{32937, "Search for duplicate channels in the channel list",
                "Doppelte Sender in der Senderliste suchen"},
    StringEntry{32946, "Search for Frequency\nFind frequency",
                "Nach einer Frequenz suchen\nFrequenz suchen"},
    // The favourites editor is English-only in both interface languages.
    StringEntry{32952, "Edit Favorite Lists", nullptr},
    StringEntry{57344, "Chanforge", "Chanforge"},
    StringEntry{57665, "Quits the program", "Beendet das Programm"},
    StringEntry{59392, "Show or hide the toolbar", "Symbolleiste ein- oder ausblenden"},
    StringEntry{59393, "Show or hide the statusline", "Statuszeile ein- oder ausblenden"},

    // Texts without a number of their own: the list's column headers first,
    // then the shell's captions and messages.
    StringEntry{60100, "No.", "Nr."},
    StringEntry{60101, "Name", "Name"},
    StringEntry{60102, "Sat", "Sat"},
    StringEntry{60103, "Satname", "Sat Name"},
    StringEntry{60104, "Frequency", "Frequenz"},
    StringEntry{60105, "Pol", "Pol"},
    StringEntry{60106, "SR", "SR"},
    StringEntry{60107, "PCR", "PCR"},
    StringEntry{60108, "VPID", "VPID"},
    StringEntry{60109, "APID", "APID"},
    StringEntry{60110, "TPID", "TPID"},
    StringEntry{60111, "SID", "SID"},
    StringEntry{60120, "This function is not available yet.",
                "Diese Funktion ist noch nicht verfügbar."},
    StringEntry{60121, "COM &Port Devices...", "COM-&Port-Geräte..."},
    StringEntry{60122, "Choose the serial device of each COM port\nCOM Port Devices",
                "Serielles Gerät für jeden COM-Port wählen\nCOM-Port-Geräte"},
    StringEntry{60123, "COM Port Devices", "COM-Port-Geräte"},
    StringEntry{60124,
                "Serial device used for each COM port, for example /dev/ttyS0 or /dev/ttyUSB0:",
                "Serielles Gerät für jeden COM-Port, zum Beispiel /dev/ttyS0 oder /dev/ttyUSB0:"},
    StringEntry{60125, "COM&%d:", "COM&%d:"},
    StringEntry{60126, "Chanforge Help", "Chanforge Hilfe"},
    StringEntry{60127, "The help files were not found.", "Die Hilfedateien wurden nicht gefunden."},
    StringEntry{60128, "About Chanforge", "Über Chanforge"},
    StringEntry{60129, "Version %s", "Version %s"},
    StringEntry{60130, "Editor for the channel lists and settings of vesta receivers.",
                "Editor für die Senderlisten und Einstellungen von vesta-Receivern."},
    StringEntry{60131, "Toolbar", "Symbolleiste"},
    StringEntry{60132,
                "The cahnnels are not sorted by numbers.\n\nIf you want to keep the order of "
                "channels, the numers will be new assigned now. Click the button YES if you want "
                "to do this.\n\nIf you click the button NO the channels will be sorted by "
                "numbers now.",
                "Die Sender sind nicht nach Nummern sortiert.\n\nWenn Sie die Reihenfolge der "
                "Sender behalten wollen, werden die Nummern jetzt neu vergeben. Klicken Sie dazu "
                "auf JA.\n\nWenn Sie auf NEIN klicken, werden die Sender jetzt nach Nummern "
                "sortiert."},
    StringEntry{60133, "Do you want to assign new numbers ?", "Wollen Sie neue Nummern vergeben ?"},
    StringEntry{60134, "Sort", "Sortieren"},
    StringEntry{60135, "Open", "Öffnen"},
    StringEntry{60136, "Save As", "Speichern unter"},
    StringEntry{60137, "The box stand-in could not start: %s",
                "Der Box-Simulator konnte nicht gestartet werden: %s"},
    // Texts of the main window and its box tools.
    StringEntry{60200, "No reply from Box on %1: no event information.",
                "Keine Antwort von der Box über %1: keine Ereignisinformation."},
    StringEntry{60300, "Waiting for the box on %1 ...", "Warte auf die Box an %1 ..."},
    StringEntry{60301, "Loaded %d TV and %d radio channels from the box.",
                "%d TV- und %d Radiosender von der Box geladen."},
    StringEntry{
        60302, "The box reported no favourites list; the list was loaded without favourites.",
        "Die Box hat keine Favoritenliste gemeldet; die Liste wurde ohne Favoriten geladen."},
};

// Its only use is inside the static_assert below, and the unnamed namespace keeps it out of every
// other file, so it is evaluated by the compiler over the constexpr array and a misplaced row
// becomes a build error instead of a wrong lookup at run time. It makes a single pass that
// compares each row with the one before it. That is enough, because strict ascent between every
// pair of neighbours implies strict ascent across the whole table, and strict ascent in turn means
// that no id can occur twice anywhere in it.
constexpr bool sortedUnique() {
    // Starting at 1 gives every step a predecessor to compare with; a table of zero rows or of one
    // row would pass without a single comparison, since there is no pair that could be out of
    // order.
    for (std::size_t i = 1; i < kTable.size(); ++i) {
        // The >= rejects an equal id and a falling one alike. For example, a second row with id
        // 103 placed right after 103 gives 103 >= 103, so false at once; a row 200 placed between
        // 198 and 199 passes 198 < 200 but then fails at 200 >= 199. With > alone the equal case
        // would slip through and two rows would share an id.
        if (kTable[i - 1].id >= kTable[i].id)
            return false;
    }
    // Reached only when every neighbouring pair rose, the last comparison being 60301 < 60302 with
    // the rows as they stand; any single inversion or repeat anywhere in the table returns false
    // earlier.
    return true;
}
// Stops the build with this message when sortedUnique returns false. It backs the order that the
// header promises for stringTable, so nothing at run time needs to sort the rows or search them
// for duplicates, and a row edited into the wrong place is caught before the program can be built
// at all.
static_assert(sortedUnique(), "string table must be sorted by id, each id once");

} // namespace

// Hands out the whole table as a read-only view without copying it: the span refers to kTable,
// which has static storage duration, so the view stays valid for the rest of the program and is
// the same on every call. The table itself stays hidden in the unnamed namespace; this function is
// the only way other files reach its rows.
std::span<const StringEntry> stringTable() {
    // The array converts implicitly to a span of const StringEntry whose size is the deduced row
    // count. No terminating row is appended, so readers must go by the span's size rather than
    // look for a sentinel. Since rows ascend by id, a reader can find an id by binary search, and
    // must still test the chosen language's pointer for nullptr, as row 32952 has no German text.
    return kTable;
}

} // namespace cf
