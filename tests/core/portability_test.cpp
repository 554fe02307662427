// The program builds for Linux and Windows: headers only one kind of system
// has are included in the system layers of core (the posix_* and win32_*
// files of the serial device and the file layer) and nowhere else, unless a
// preprocessor condition keeps them to the system that has them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lines that include a system-only header outside a condition that
// names the system; "line N: text" each.
std::vector<std::string> unguardedSystemIncludes(std::istream& in) {
    // Only angle-bracket includes of the listed names, or of any sys/ header, match; a quoted
    // include such as "a/io.h" never does.
    static const std::regex systemHeader(
        R"(^\s*#\s*include\s*<(unistd|fcntl|dirent|termios|pty|poll|pwd|grp|signal|dlfcn|syslog|sys/[A-Za-z_]+|windows|winbase|io|direct|shellapi|shlobj)\.h>)");
    // Together with the else and endif patterns, this tracks one stack level per open condition.
    static const std::regex opening(R"(^\s*#\s*(if|ifdef|ifndef|elif)\b(.*))");
    static const std::regex alternative(R"(^\s*#\s*else\b)");
    static const std::regex closing(R"(^\s*#\s*endif\b)");
    static const std::regex unixName(R"(__linux__|__unix__|__APPLE__)");
    static const std::regex windowsName(R"(_WIN32)");

    // Per open condition: whether the code under its true and its false
    // branch is for one kind of system ("not Linux" is not yet Windows).
    struct Condition {
        bool systemWhenTrue = false;
        bool systemWhenFalse = false;
        bool inElse = false;
    };
    // A condition is negative for ifndef or for any '!' in its text. A positive condition marks
    // its true branch when it names any system, but its false branch only when it names Windows. A
    // negative one marks its true branch only for Windows, so #ifndef _WIN32 guards while #ifndef
    // __linux__ does not.
    const auto classify = [&](const std::string& kind, const std::string& what) {
        const bool negative = kind == "ifndef" || what.find('!') != std::string::npos;
        const bool namesUnix = std::regex_search(what, unixName);
        const bool namesWindows = std::regex_search(what, windowsName);
        Condition c;
        c.systemWhenTrue = negative ? namesWindows : namesUnix || namesWindows;
        c.systemWhenFalse = negative ? namesUnix || namesWindows : namesWindows;
        return c;
    };
    std::vector<Condition> open;
    std::vector<std::string> found;
    std::string line;
    std::smatch m;
    for (int number = 1; std::getline(in, line); ++number) {
        if (std::regex_search(line, m, opening)) {
            const Condition c = classify(m[1].str(), m[2].str());
            // An elif replaces the top level instead of pushing a new one, so a single endif still
            // closes the whole chain; the replacement also clears inElse. A stray else or endif
            // with nothing open is ignored.
            if (m[1].str() == "elif" && !open.empty())
                open.back() = c;
            else
                open.push_back(c);
        } else if (std::regex_search(line, alternative) && !open.empty()) {
            open.back().inElse = true;
        } else if (std::regex_search(line, closing) && !open.empty()) {
            open.pop_back();
        } else if (std::regex_search(line, systemHeader)) {
            bool guarded = false;
            // An include counts as guarded when the active branch of any enclosing level is for
            // one kind of system.
            for (const Condition& c : open)
                guarded = guarded || (c.inElse ? c.systemWhenFalse : c.systemWhenTrue);
            if (!guarded)
                found.push_back("line " + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

std::vector<std::string> scan(const std::string& text) {
    std::istringstream in(text);
    return unguardedSystemIncludes(in);
}

TEST(Portability, TheScanTellsGuardedFromUnguardedIncludes) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t unguarded;
    };
    // The expected counts count lines: the plain POSIX text has two unguarded includes, and each
    // other text has either one or none.
    const Case cases[] = {
        {"plain POSIX", "#include <unistd.h>\n#include <sys/stat.h>\n", 2},
        {"plain Windows", "#include <windows.h>\n", 1},
        {"standard headers only", "#include <cstdio>\n#include <string>\n#include \"a/io.h\"\n", 0},
        {"for Linux", "#ifdef __linux__\n#include <unistd.h>\n#endif\n", 0},
        {"not for Windows", "#ifndef _WIN32\n#include <sys/wait.h>\n#endif\n", 0},
        {"for Windows, else POSIX",
         "#ifdef _WIN32\n#include <windows.h>\n#else\n#include <fcntl.h>\n#endif\n", 0},
        {"after the condition closed", "#ifdef _WIN32\n#endif\n#include <unistd.h>\n", 1},
        {"a condition about something else", "#if HAVE_X\n#include <unistd.h>\n#endif\n", 1},
        {"not Linux is not yet Windows", "#ifndef __linux__\n#include <windows.h>\n#endif\n", 1},
        {"Linux, else anything", "#ifdef __linux__\n#else\n#include <windows.h>\n#endif\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan(c.text).size(), c.unguarded) << c.what;
}

TEST(Portability, OnlyTheSystemLayersIncludeSystemHeaders) {
    // The source tree is found only through this environment variable, so the test fails at once
    // without it.
    const char* src = std::getenv("CHANFORGE_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "CHANFORGE_SOURCE_DIR names the source tree";
    std::size_t scanned = 0;
    for (const char* folder : {"core", "gui", "cli"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(src) / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            const std::string name = path.filename().string();
            // Files are skipped by the posix_ or win32_ prefix of their own name in any of the
            // three folders, not only in core.
            if (name.rfind("posix_", 0) == 0 || name.rfind("win32_", 0) == 0)
                continue;
            std::ifstream in(path);
            ++scanned;
            for (const std::string& hit : unguardedSystemIncludes(in))
                ADD_FAILURE() << path.string() << " " << hit;
        }
    }
    // A low count means the path did not reach the sources, which fails here instead of passing
    // with nothing checked.
    EXPECT_GT(scanned, 100u) << "the scan found the sources";
}

} // namespace
