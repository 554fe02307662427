/*
 * Converts between UTF-8 strings and std::filesystem paths by way of char8_t strings, gives local
 * broken-down time through the system call that fills a caller's tm, and picks the XDG data
 * folder.
 */
#include "core/base/platform.h"

namespace cf {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::tm localTimeNow() {
    return localTime(static_cast<std::int64_t>(std::time(nullptr)));
}

std::tm localTime(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

std::string xdgDataFolder(const char* xdgDataHome, const char* home) {
    // Only an absolute XDG_DATA_HOME is taken; a relative or empty one falls through to HOME, so
    // HOME "/h" gives "/h/.local/share".
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return xdgDataHome;
    if (home != nullptr && home[0] != '\0')
        return utf8FromPath(pathFromUtf8(home) / ".local" / "share");
    return {};
}

} // namespace cf
