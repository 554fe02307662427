#pragma once
// Start-up decisions that need no window: the tool switch of the command
// line and the interface language.

#include "core/text/catalogue.h"

#include <string>
#include <string_view>

namespace cf {

// 't', 'r', 'a' or 'e' when the whole argument text is exactly "-t", "-r",
// "-a" or "-e" (case-sensitive); otherwise 0 and the text is a file name.
char parseToolSwitch(std::string_view argumentText);
// The command a tool switch runs: teletext, remote control or event info;
// 0 for 'a' (which runs nothing) and for anything else.
[[nodiscard]] int toolSwitchCommand(char toolSwitch);

// The language of the system: German when the effective locale name
// (LC_ALL, else LC_MESSAGES, else LANG; the first one set and not empty)
// starts with "de", otherwise English.
Lang systemLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
// The same from the process environment.
Lang systemLanguageFromEnvironment();

// "Language1" selects exactly "English" or "German"; anything else leaves
// the system's choice.
Lang chooseLanguage(std::string_view language1, Lang system);

} // namespace cf
