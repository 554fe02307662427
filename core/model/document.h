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
// The directory part of a path: its first 255 characters up to the last
// separator ("/" for a file in the root); empty for a path without one, so
// that a bare file name does not become a directory setting.
std::string directoryOfPath(std::string_view path);
// The window title: "<name without .cxf> - Chanforge" or "Chanforge".
std::string windowTitle(std::string_view shownTitle);
// The name the title bar shows for a list title: its first characters
// without a ".cxf" extension; empty for an empty title.
std::string shownListName(std::string_view shownTitle);
// The backup name used before a save overwrites a file, always in the file's
// own directory: the whole path with the file name's extension (from its
// last ".", not a leading one) replaced by ".bak", or ".bak" appended when
// the name has none. Long paths are never cut.
std::string backupPath(std::string_view path);

} // namespace cf
