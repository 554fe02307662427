#pragma once
// Texts of the program shell that have no number in the string table (the
// Linux additions, help and about), in both languages.

#include "core/text/catalogue.h"

#include <string_view>

namespace cf {

enum class ShellText {
    NotAvailable,     // a command whose feature is not built yet
    ComDevicesMenu,   // menu entry under the Serial menu
    ComDevicesPrompt, // its status-bar prompt
    ComDevicesTitle,  // dialog caption
    ComDevicesIntro,  // dialog explanation
    ComDeviceLabel,   // "Device for COM%d:" (printf format)
    HelpTitle,        // help window caption
    HelpNotFound,     // the help files are missing
    AboutTitle,       // "About Chanforge"
    AboutVersion,     // "Version %s" (printf format)
    AboutDescription, // one line about the program
    ToolBarTitle,     // caption of the dockable toolbar
    RenumberQuestion, // the renumber question of unsorted numbers
    RenumberAsk,      // its last line
    SortTitle,        // its caption
    OpenFileTitle,    // file dialog captions
    SaveFileTitle,
};

std::string_view shellText(Lang lang, ShellText which);

} // namespace cf
