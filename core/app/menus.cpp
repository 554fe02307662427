// Menus 128 and 136 as data. Item texts carry their key after a tab; the key
// names are the English ones in both languages ("Ctrl+O", "Del", "Enter") so
// the front end can parse them the same way whatever language is shown.

#include "core/app/menus.h"

#include "core/base/command_ids.h"

#include <initializer_list>

namespace cf {
namespace {

// A leaf command: id and text are set, with no children and no separator flag.
MenuNode item(int id, std::string_view text) {
    MenuNode n;
    n.id = id;
    n.text = text;
    return n;
}

// Has neither id nor text; only the separator flag marks it.
MenuNode separator() {
    MenuNode n;
    n.separator = true;
    return n;
}

// A submenu: text and children are set and the id keeps its default, so the commands live in the
// children's ids.
MenuNode popup(std::string_view text, std::initializer_list<MenuNode> children) {
    MenuNode n;
    n.text = text;
    // The children are taken from the initializer list, so nested popups can be written inline, as
    // the configure submenu does.
    n.children = children;
    return n;
}

// English or German, picked by the language.
struct Pair {
    std::string_view en;
    std::string_view de;
    // Any language other than German gets the English text.
    std::string_view operator()(Lang lang) const { return lang == Lang::German ? de : en; }
};

// Open, Exit and the recent-file entry have no rule in commandEnabled and stay enabled. Save
// depends only on the modified flag, and the other items need a loaded list, Import DVB also needs
// the update list hidden, and Import CSV needs the main list shown.
MenuNode filePopup(Lang l) {
    return popup(
        Pair{"&File", "&Datei"}(l),
        {
            item(cmd::Open, Pair{"&Open...\tCtrl+O", "Ö&ffnen...\tCtrl+O"}(l)),
            item(cmd::Save, Pair{"&Save\tCtrl+S", "&Speichern\tCtrl+S"}(l)),
            item(cmd::SaveAs, Pair{"Save &As...", "Speichern &unter..."}(l)),
            separator(),
            item(cmd::OpenUpdate,
                 Pair{"Open &Update...\tCtrl+U", "Update-&Liste öffnen...\tCtrl+U"}(l)),
            separator(),
            item(cmd::ImportDvb, Pair{"&Import DVB List...", "DVB-Liste &importieren..."}(l)),
            item(cmd::ImportCsv, Pair{"Import &CSV...", "&CSV importieren..."}(l)),
            item(cmd::Export, Pair{"&Export...", "&Exportieren..."}(l)),
            item(cmd::Print, Pair{"&Print...\tCtrl+P", "&Drucken...\tCtrl+P"}(l)),
            separator(),
            // Where the front end lists the recently used files.
            item(cmd::RecentFileFirst, Pair{"Recent File", "Zuletzt geöffnete Datei"}(l)),
            separator(),
            item(cmd::Exit, Pair{"E&xit\tAlt+F4", "&Beenden\tAlt+F4"}(l)),
        });
}

// Undo and Redo follow canUndo and canRedo. Cut, Delete and both paste items share the
// sorted-main-list rules of commandEnabled. Copy needs only a loaded list and a selection, and
// Find next needs an earlier search.
MenuNode editPopup(Lang l) {
    return popup(
        Pair{"&Edit", "&Bearbeiten"}(l),
        {
            item(cmd::Undo, Pair{"Und&o\tCtrl+Z", "&Rückgängig\tCtrl+Z"}(l)),
            item(cmd::Redo, Pair{"R&edo\tCtrl+Y", "Wieder&herstellen\tCtrl+Y"}(l)),
            separator(),
            item(cmd::Cut, Pair{"Cu&t\tCtrl+X", "&Ausschneiden\tCtrl+X"}(l)),
            item(cmd::Copy, Pair{"&Copy\tCtrl+C", "&Kopieren\tCtrl+C"}(l)),
            item(cmd::Paste, Pair{"&Paste\tCtrl+V", "E&infügen\tCtrl+V"}(l)),
            item(cmd::PasteDirect, Pair{"Paste di&rect\tCtrl+B", "&Direkt einfügen\tCtrl+B"}(l)),
            item(cmd::Delete, Pair{"&Delete\tDel", "&Löschen\tDel"}(l)),
            separator(),
            item(cmd::SelectAll, Pair{"Select &All", "Alles &markieren"}(l)),
            separator(),
            item(cmd::FindName, Pair{"&Find name...\tCtrl+F", "&Name suchen...\tCtrl+F"}(l)),
            item(cmd::FindFrequency, Pair{"Find freque&ncy...", "&Frequenz suchen..."}(l)),
            item(cmd::FindNext, Pair{"Find ne&xt\tF3", "&Weitersuchen\tF3"}(l)),
            separator(),
            item(cmd::SortSelection, Pair{"&Sort Selection...", "Auswahl &sortieren..."}(l)),
            item(cmd::FindDuplicates, Pair{"Find D&uplicates", "D&oppelte Sender suchen"}(l)),
            item(cmd::CheckList, Pair{"Check &List...", "Liste &prüfen..."}(l)),
            item(cmd::OrderLikeUpdate,
                 Pair{"Order L&ike Update List", "Wie &Update-Liste ordnen"}(l)),
        });
}

// commandChecked marks TV or Radio by the radio mode. It marks Main-List unless an update list
// exists and is shown, Update-List when it is shown, and the two bar items by their visibility.
MenuNode viewPopup(Lang l) {
    return popup(
        Pair{"&View", "&Ansicht"}(l),
        {
            item(cmd::Tv, Pair{"T&V\tCtrl+T", "&TV\tCtrl+T"}(l)),
            item(cmd::Radio, Pair{"&Radio\tCtrl+R", "&Radio\tCtrl+R"}(l)),
            separator(),
            item(cmd::MainList, Pair{"&1 Main-List\tCtrl+1", "&1 Hauptliste\tCtrl+1"}(l)),
            item(cmd::UpdateList, Pair{"&2 Update-List\tCtrl+2", "&2 Update-Liste\tCtrl+2"}(l)),
            separator(),
            item(cmd::ToolBar, Pair{"&Toolbar", "&Symbolleiste"}(l)),
            item(cmd::StatusBar, Pair{"&Status bar", "Status&leiste"}(l)),
        });
}

// The four COM items use the same text in both languages. commandChecked marks the one equal to
// UiState::comPort, so at most one is marked. System Settings is disabled only for box type 2, and
// Send needs a loaded list with the main list shown.
MenuNode serialPopup(Lang l) {
    return popup(
        Pair{"&Serial", "&Seriell"}(l),
        {
            item(cmd::LoadFromBox, Pair{"&Load Settings from Box\tCtrl+F9",
                                        "Senderliste von der Box &laden\tCtrl+F9"}(l)),
            item(cmd::SendToBox, Pair{"&Send Settings to Box\tCtrl+F10",
                                      "Senderliste an die Box &senden\tCtrl+F10"}(l)),
            separator(),
            item(cmd::Teletext, Pair{"&Teletext\tF7", "&Videotext\tF7"}(l)),
            item(cmd::RemoteControl, Pair{"&Remote control...\tF8", "&Fernbedienung...\tF8"}(l)),
            separator(),
            item(cmd::SystemSettings, Pair{"System S&ettings...", "System&einstellungen..."}(l)),
            item(cmd::SoftwareUpdate,
                 Pair{"Box Software &Update...", "Box-Software-&Update..."}(l)),
            separator(),
            item(cmd::Com1, "COM &1"),
            item(cmd::Com2, "COM &2"),
            item(cmd::Com3, "COM &3"),
            item(cmd::Com4, "COM &4"),
        });
}

// The finished popup holds, in order: the configure submenu, the transponder and satellite lists,
// favourites, a separator, options, trace and column widths.
MenuNode optionsPopup(Lang l) {
    MenuNode p = popup(
        Pair{"Se&ttings", "&Einstellungen"}(l),
        {
            popup(Pair{"&Configure List", "Liste &konfigurieren"}(l),
                  {
                      item(cmd::ConfigureScreen, Pair{"&Screen...", "&Bildschirm..."}(l)),
                      item(cmd::ConfigurePrinter,
                           Pair{"&Printer, Export...", "&Drucker, Export..."}(l)),
                  }),
            item(cmd::TransponderList, Pair{"&Transponder List...", "&Transponderliste..."}(l)),
            item(cmd::SatelliteList, Pair{"&Satellite List...", "S&atellitenliste..."}(l)),
        });
    // Favourite List is enabled only with a loaded list, the main list shown and non-empty
    // favourites.
    p.children.push_back(
        item(cmd::FavoriteList, Pair{"&Favorite List...", "&Favoritenliste..."}(l)));
    p.children.push_back(separator());
    p.children.push_back(item(cmd::Options, Pair{"&Options...", "&Optionen..."}(l)));
    // Carries the lineTraceOn mark in commandChecked and has no enabling rule.
    p.children.push_back(
        item(cmd::TraceLine, Pair{"Trace box &line...", "&Leitung zur Box protokollieren..."}(l)));
    p.children.push_back(item(cmd::DefaultColumnWidths,
                              Pair{"&Default Columns Width", "Standard-Spalten&breiten"}(l)));
    return p;
}

// None of the help items has an enabling rule, so all of them stay enabled.
MenuNode helpPopup(Lang l) {
    return popup(Pair{"&Help", "&Hilfe"}(l),
                 {
                     item(cmd::HelpContents, Pair{"&Contents\tF1", "&Inhalt\tF1"}(l)),
                     item(cmd::BoxSoftwareVersion,
                          Pair{"&Box Software Version...", "&Box-Softwareversion..."}(l)),
                     separator(),
                     item(cmd::About, Pair{"&About Chanforge...", "&Über Chanforge..."}(l)),
                 });
}

} // namespace

// Six top-level popups in menu-bar order. Each call builds fresh nodes in the given language, so a
// language change means calling it again.
std::vector<MenuNode> mainMenu(Lang lang) {
    return {filePopup(lang),   editPopup(lang),    viewPopup(lang),
            serialPopup(lang), optionsPopup(lang), helpPopup(lang)};
}

// Index 0 is the channel-row menu and index 1 the differences menu; both roots have empty text and
// no id.
MenuNode contextMenu(Lang l, int popupIndex) {
    if (popupIndex == 0) {
        // The New channel submenu holds a single Enter item. Edit, Delete, Switch, Move, Swap and
        // the row transponder list have no rule in commandEnabled.
        return popup(
            {},
            {
                item(cmd::EditChannel,
                     Pair{"&Edit channel...\tEnter", "Sender &bearbeiten...\tEnter"}(l)),
                popup(Pair{"&New channel", "&Neuer Sender"}(l),
                      {item(cmd::NewChannel, Pair{"&Enter...", "&Eingeben..."}(l))}),
                item(cmd::DeleteChannel, Pair{"&Delete channel", "Sender &löschen"}(l)),
                separator(),
                item(cmd::SwitchToChannel, Pair{"&Switch to this channel\tCtrl+Enter",
                                                "&Auf diesen Sender umschalten\tCtrl+Enter"}(l)),
                separator(),
                item(cmd::MoveChannels, Pair{"&Move channels", "Sender &verschieben"}(l)),
                item(cmd::SwapChannels, Pair{"S&wap channels", "Sender &tauschen"}(l)),
                separator(),
                item(cmd::RowTransponderList,
                     Pair{"&Transponder list...", "T&ransponderliste..."}(l)),
            });
    }
    if (popupIndex == 1) {
        // The two Show Differences items differ only in the search key, name or frequency.
        return popup({}, {
                             item(cmd::ShowDifferencesName,
                                  Pair{"&Show Differences (search for name)...",
                                       "&Unterschiede anzeigen (Suche nach Name)..."}(l)),
                             item(cmd::ShowDifferencesFrequency,
                                  Pair{"Show &Differences (search for frequency)...",
                                       "Unterschiede anzeigen (Suche nach &Frequenz)..."}(l)),
                         });
    }
    // Any other index gives a default node: no text, no id, no children and no separator flag.
    return {};
}

} // namespace cf
