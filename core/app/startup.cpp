/*
 * Turns command-line and environment text into start-up choices that need no window. A
 * two-character switch picks a tool command, and the interface language comes from the "Language1"
 * setting or, failing that, from the locale variables.
 */
#include "core/app/startup.h"

#include "core/base/command_ids.h"

#include <cstdlib>

namespace cf {

int toolSwitchCommand(char toolSwitch) {
    switch (toolSwitch) {
    case 't':
        return cmd::Teletext;
    case 'r':
        return cmd::RemoteControl;
    case 'e':
        return cmd::EventInfo;
    default:
        return 0;
    }
}

char parseToolSwitch(std::string_view argumentText) {
    if (argumentText.size() != 2 || argumentText[0] != '-')
        return 0;
    switch (argumentText[1]) {
    case 't':
    case 'r':
    case 'a':
    case 'e':
        return argumentText[1];
    default:
        return 0;
    }
}

Lang systemLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    // Example: LC_ALL is empty and LC_MESSAGES is "de_DE.UTF-8", so the result is German even when
    // LANG is "en_US". A one-letter name such as "d" gives the prefix "d" and so English.
    std::string_view effective = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    return effective.substr(0, 2) == "de" ? Lang::German : Lang::English;
}

Lang systemLanguageFromEnvironment() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string_view(v ? v : "");
    };
    return systemLanguage(env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

Lang chooseLanguage(std::string_view language1, Lang system) {
    if (language1 == "English")
        return Lang::English;
    if (language1 == "German")
        return Lang::German;
    return system;
}

} // namespace cf
