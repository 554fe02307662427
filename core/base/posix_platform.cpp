/*
 * POSIX platform helpers: the data folder follows the XDG rules from the environment, arguments
 * are taken as given, and the console needs no setup.
 */
#include "core/base/platform.h"

#include <cstdlib>

namespace cf {

std::string userDataFolder() {
    return xdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

} // namespace cf
