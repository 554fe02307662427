#pragma once
// What differs between the systems the program runs on, for the rest of the
// program: paths are UTF-8 strings everywhere (on Windows they become UTF-16
// only at the system's door), the user's data folder, the program's
// arguments and its console.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// A UTF-8 path as the standard library's path, and back.
[[nodiscard]] std::filesystem::path pathFromUtf8(std::string_view utf8);
[[nodiscard]] std::string utf8FromPath(const std::filesystem::path& path);

// Where the program keeps data of its own for the user: %LOCALAPPDATA% on
// Windows, elsewhere as xdgDataFolder says for this process's environment.
// Empty when the system names none.
[[nodiscard]] std::string userDataFolder();
// $XDG_DATA_HOME when that is an absolute path, else $HOME/.local/share;
// empty without either. Null stands for an unset variable.
[[nodiscard]] std::string xdgDataFolder(const char* xdgDataHome, const char* home);

// The local date and time now, and of a moment in seconds since the epoch.
[[nodiscard]] std::tm localTimeNow();
[[nodiscard]] std::tm localTime(std::int64_t seconds);

// The program's arguments in UTF-8. On Windows argv holds them in the ANSI
// code page, which cannot spell every file name; they are taken from the
// UTF-16 command line instead. Elsewhere argv as it is.
[[nodiscard]] std::vector<std::string> programArguments(int argc, char** argv);

// While it lives, a console the program writes to shows UTF-8 text (Windows
// consoles start in an OEM code page); the previous code page comes back at
// the end. Nothing to do elsewhere.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned previous_ = 0;
};

#ifdef _WIN32
// UTF-8 <-> UTF-16 for the system's wide calls; invalid UTF-8 gives an empty
// string (no file has an empty name).
[[nodiscard]] std::wstring wideFromUtf8(std::string_view utf8);
[[nodiscard]] std::string utf8FromWide(std::wstring_view wide);
#endif

} // namespace cf
