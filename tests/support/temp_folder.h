#pragma once
// A new, empty folder under the system's temporary folder for one test, and
// its removal. Names carry a clock seed and a counter, so tests that run at
// the same time in several processes do not meet.

#include "core/base/platform.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace cf::test {

// The folder's UTF-8 path, or an empty string when none could be made.
inline std::string makeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    const auto seed =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path p =
            base / (prefix + std::to_string(seed % 1000000) + "_" + std::to_string(counter++));
        if (fs::create_directory(p, ec))
            return utf8FromPath(p);
    }
    return {};
}

// Whether anything (file, folder, link) is there.
inline bool pathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(pathFromUtf8(path), ec).type() !=
           std::filesystem::file_type::not_found;
}

inline void removeFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(pathFromUtf8(dir), ec);
}

} // namespace cf::test
