/*
 * Holds each interface text in English and German and picks one when it is looked up. pairFor maps
 * a text to its two literals, and shellText chooses between them by language.
 */
#include "core/app/shell_texts.h"

namespace cf {

namespace {

// Both members point to string literals, which live as long as the program does, so the
// string_view that shellText returns never dangles.
struct Pair {
    const char* english;
    const char* german;
};

Pair pairFor(ShellText which) {
    switch (which) {
    case ShellText::NotAvailable:
        return {"This function is not available yet.", "Diese Funktion ist noch nicht verfügbar."};
    case ShellText::ComDevicesMenu:
        return {"COM &Port Devices...", "COM-&Port-Geräte..."};
    case ShellText::ComDevicesPrompt:
        return {"Choose the serial device of each COM port\nCOM Port Devices",
                "Serielles Gerät für jeden COM-Port wählen\nCOM-Port-Geräte"};
    case ShellText::ComDevicesTitle:
        return {"COM Port Devices", "COM-Port-Geräte"};
    case ShellText::ComDevicesIntro:
        return {"Serial device used for each COM port, for example /dev/ttyS0 or /dev/ttyUSB0:",
                "Serielles Gerät für jeden COM-Port, zum Beispiel /dev/ttyS0 oder /dev/ttyUSB0:"};
    case ShellText::ComDeviceLabel:
        // The %d is left in the text for the caller to fill in.
        return {"COM&%d:", "COM&%d:"};
    case ShellText::HelpTitle:
        return {"Chanforge Help", "Chanforge Hilfe"};
    case ShellText::HelpNotFound:
        return {"The help files were not found.", "Die Hilfedateien wurden nicht gefunden."};
    case ShellText::AboutTitle:
        return {"About Chanforge", "Über Chanforge"};
    case ShellText::AboutVersion:
        return {"Version %s", "Version %s"};
    case ShellText::AboutDescription:
        return {"Editor for the channel lists and settings of vesta receivers.",
                "Editor für die Senderlisten und Einstellungen von vesta-Receivern."};
    case ShellText::ToolBarTitle:
        return {"Toolbar", "Symbolleiste"};
    case ShellText::RenumberQuestion:
        // renumberQuestionText joins this text, a blank line and RenumberAsk into one question.
        return {"The cahnnels are not sorted by numbers.\n\nIf you want to keep the order of "
                "channels, the numers will be new assigned now. Click the button YES if you want "
                "to do this.\n\nIf you click the button NO the channels will be sorted by "
                "numbers now.",
                "Die Sender sind nicht nach Nummern sortiert.\n\nWenn Sie die Reihenfolge der "
                "Sender behalten wollen, werden die Nummern jetzt neu vergeben. Klicken Sie dazu "
                "auf JA.\n\nWenn Sie auf NEIN klicken, werden die Sender jetzt nach Nummern "
                "sortiert."};
    case ShellText::RenumberAsk:
        return {"Do you want to assign new numbers ?", "Wollen Sie neue Nummern vergeben ?"};
    case ShellText::SortTitle:
        return {"Sort", "Sortieren"};
    case ShellText::OpenFileTitle:
        return {"Open", "Öffnen"};
    case ShellText::SaveFileTitle:
        return {"Save As", "Speichern unter"};
    }
    // A value that no case handles gives an empty text in both languages.
    return {"", ""};
}

} // namespace

std::string_view shellText(Lang lang, ShellText which) {
    const Pair p = pairFor(which);
    // Every language other than German gets the English text.
    return lang == Lang::German ? p.german : p.english;
}

} // namespace cf
