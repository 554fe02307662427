#pragma once
// chanforge-cli: the verbs are small command objects in a table
// (cli/command_table.cpp). A verb lives in its own cli/cmd_<verb>.cpp, which
// defines `extern const Command <verb>Command{.name = ..., .run = ...};` on
// the bases of cli/verbs.h, and takes one line in the table.

#include "core/text/catalogue.h"
#include "core/ui/prompter.h"

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cf::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the failure's message is on stderr
inline constexpr int kExitUsage = 2;

// Options every verb accepts, anywhere on the command line.
struct GlobalOptions {
    std::string port; // device path as given, COM1..COM4 already mapped
    int boxType = 1;  // 1 other models, 2 the VESTA S6
    Lang lang = Lang::English;
    bool yes = false;     // answer questions with Yes
    bool verbose = false; // show status texts on stderr
    std::string trace;    // box verbs record the line in this file
    bool version = false; // print the program's version instead of running a command
    // The box's pauses and time-outs are multiplied by this (tests run the
    // verbs in-process on the shortened timing of the core tests).
    double boxTimingScale = 1.0;
};

struct OptionInfo {
    std::string name;      // without the leading "--"
    std::string valueName; // empty for a flag
    std::string help;
};

struct Invocation;

struct Command {
    std::string name;     // the verb as typed
    std::string synopsis; // arguments after the verb, e.g. "FILE"
    std::string summary;  // one line for --help
    std::vector<OptionInfo> options;
    int minArgs = 0;
    int maxArgs = 0; // -1: no upper limit
    int (*run)(Invocation&) = nullptr;
};

struct Invocation {
    const Command& command;
    const GlobalOptions& global;
    std::vector<std::string> args;              // positional arguments
    std::map<std::string, std::string> options; // verb options given ("" for flags)
    Prompter& prompter;
    std::ostream& out;
    std::ostream& err;
    // The whole command line after the program's name, as typed.
    std::vector<std::string> commandLine = {};

    bool has(const std::string& option) const { return options.count(option) != 0; }
    std::string value(const std::string& option, const std::string& fallback = {}) const;
    // Prints the problem and the verb's usage line to stderr; returns kExitUsage.
    int usageError(std::string_view problem) const;
};

// Every verb, in the order --help lists them.
const std::vector<const Command*>& commandTable();
const Command* findCommand(std::string_view name);

// The whole program: parses argv, runs the verb, returns the exit status.
// boxTimingScale shortens the box's pauses and time-outs (tests only).
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           double boxTimingScale = 1.0);

// "COM1".."COM4" (any letter case) to the default device of that port; any
// other text is taken as a device path and returned unchanged.
std::string portDevice(std::string_view port);

} // namespace cf::cli
