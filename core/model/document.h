#pragma once
// The file state of the main window: which file the main list came from,
// its title, and the update list's title.

#include <string>
#include <string_view>

namespace cf {

struct DocumentState {
    std::string documentPath;
    std::string documentTitle;
    std::string updateListTitle;
};

// The part of a path after its last separator ('/' or '\\'), or the whole path.
std::string titleFromPath(std::string_view path);
// The directory part of a path (up to its last separator, first 255 characters).
std::string directoryOfPath(std::string_view path);
// The window title: "<name without .cxf> - Chanforge" or "Chanforge".
std::string windowTitle(std::string_view shownTitle);
// The backup name used before a save overwrites a file.
std::string backupPath(std::string_view path);

} // namespace cf
