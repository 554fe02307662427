#include "core/model/document.h"

#include <cctype>

namespace cf {

namespace {

constexpr std::size_t kPathLimit = 255;

std::size_t lastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::string titleFromPath(std::string_view path) {
    const auto sep = lastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string directoryOfPath(std::string_view path) {
    path = path.substr(0, kPathLimit);
    const auto sep = lastSeparator(path);
    if (sep == std::string_view::npos)
        return {};
    // A file in the root keeps the root as its directory.
    return std::string(path.substr(0, sep == 0 ? 1 : sep));
}

std::string shownListName(std::string_view shownTitle) {
    std::string_view name = shownTitle.substr(0, kPathLimit);
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos && equalsIgnoringCase(name.substr(dot + 1), "cxf"))
        name = name.substr(0, dot);
    return std::string(name);
}

std::string windowTitle(std::string_view shownTitle) {
    if (shownTitle.empty())
        return "Chanforge";
    return shownListName(shownTitle) + " - Chanforge";
}

std::string backupPath(std::string_view path) {
    // Only the file name's own extension is replaced: a dot in a directory
    // name would put the backup into another directory, and a cut path would
    // name a different, truncated one. A leading dot starts a hidden name,
    // not an extension.
    const auto sep = lastSeparator(path);
    const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos && dot > nameStart)
        path = path.substr(0, dot);
    return std::string(path) + ".bak";
}

} // namespace cf
