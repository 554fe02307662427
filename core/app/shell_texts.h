#pragma once
// Names for the shell's texts that have no number of their own (the Linux
// additions, help and about). Each name is the text's id in the catalogue,
// so both languages live, and are checked, beside every other text.

#include "core/text/catalogue.h"

#include <string_view>

namespace cf {

enum class ShellText {
    NotAvailable = 60120,     // a command whose feature is not built yet
    ComDevicesMenu = 60121,   // menu entry under the Serial menu
    ComDevicesPrompt = 60122, // its status-bar prompt
    ComDevicesTitle = 60123,  // dialog caption
    ComDevicesIntro = 60124,  // dialog explanation
    ComDeviceLabel = 60125,   // "COM&%d:" (printf format)
    HelpTitle = 60126,        // help window caption
    HelpNotFound = 60127,     // the help files are missing
    AboutTitle = 60128,       // "About Chanforge"
    AboutVersion = 60129,     // "Version %s" (printf format)
    AboutDescription = 60130, // one line about the program
    ToolBarTitle = 60131,     // caption of the dockable toolbar
    RenumberQuestion = 60132, // the renumber question of unsorted numbers
    RenumberAsk = 60133,      // its last line
    SortTitle = 60134,        // its caption
    OpenFileTitle = 60135,    // file dialog captions
    SaveFileTitle = 60136,
    DemoBoxFailed = 60137, // "The box stand-in could not start: %s" (printf format)
    Untitled = 60138,      // the name of a list that has none
    // The recovery copy of unsaved changes.
    RecoveryQuestion = 62400, // %1 the list's name, %2 the time of the copy
    RecoveryRestore = 62401,  // the question's buttons
    RecoveryDiscard = 62402,
    RecoveryLater = 62403,
    RecoveryDamaged = 62404,     // %1 the copy, %2 the name it was kept aside under
    RecoveryCannotWrite = 62405, // %1 the directory (status bar)
    RecoveryTitle = 62406,       // the question's caption
};

inline constexpr int textId(ShellText which) {
    return static_cast<int>(which);
}

inline std::string_view shellText(Lang lang, ShellText which) {
    return text(lang, textId(which));
}

} // namespace cf
