// Command line parsing, help and dispatch of chanforge-cli.

#include "cli/cli_prompter.h"
#include "cli/commands.h"
#include "core/link/com_ports.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>

namespace cf::cli {

namespace {

constexpr std::string_view kProgram = "chanforge-cli";

// Built once, on first use. The help text for --port depends on kSystemHasEveryComPort.
const std::vector<OptionInfo>& globalOptionList() {
    static const std::vector<OptionInfo> options{
        {"port", "DEVICE|COMn",
         kSystemHasEveryComPort ? "serial device of the box; COMn = the port of that name"
                                : "serial device of the box; COM1..COM4 = /dev/ttyS0../dev/ttyS3"},
        {"box-type", "1|2", "1 = other models (default), 2 = VESTA S6"},
        {"lang", "en|de", "language of messages (default en)"},
        {"yes", "", "answer every question with Yes (otherwise No, or Cancel)"},
        {"verbose", "", "show progress texts on stderr"},
        {"trace", "FILE", "box commands: record every byte on the line in FILE"},
        {"help", "", "show this help; COMMAND --help shows one command"},
        {"version", "", "print the program's version"},
    };
    return options;
}

// Linear search by name without the leading "--". The pointer points into the vector, which is
// either this file's static list or the command's own options.
const OptionInfo* findOption(const std::vector<OptionInfo>& options, std::string_view name) {
    for (const auto& s : options) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string optionLabel(const OptionInfo& o) {
    std::string s = "--" + o.name;
    if (!o.valueName.empty())
        s += " " + o.valueName;
    return s;
}

void printOptionLines(std::ostream& os, const std::vector<OptionInfo>& options) {
    for (const auto& o : options) {
        std::string label = "  " + optionLabel(o);
        // Pads each label to at least 26 columns and always leaves two spaces after longer labels.
        // "  --port DEVICE|COMn" has 20 characters and is padded to 26.
        label.resize(std::max<std::size_t>(label.size() + 2, 26), ' ');
        os << label << o.help << '\n';
    }
}

void printHelp(std::ostream& os) {
    os << "Usage: " << kProgram << " [options] COMMAND [arguments]\n\n"
       << "Works on vesta channel lists (.cxf) and the box without a window.\n\n"
       << "Commands:\n";
    for (const Command* c : commandTable()) {
        std::string head = "  " + c->name + (c->synopsis.empty() ? "" : " " + c->synopsis);
        head.resize(std::max<std::size_t>(head.size() + 2, 26), ' ');
        os << head << c->summary << '\n';
    }
    os << "\nOptions:\n";
    printOptionLines(os, globalOptionList());
    os << "\nExit status: 0 success, 1 failure (the message is on stderr), 2 usage error.\n";
}

void printCommandHelp(std::ostream& os, const Command& c) {
    os << "Usage: " << kProgram << " [options] " << c.name;
    for (const auto& o : c.options)
        os << " [" << optionLabel(o) << "]";
    if (!c.synopsis.empty())
        os << " " << c.synopsis;
    os << "\n\n" << c.summary << "\n";
    if (!c.options.empty()) {
        os << "\nCommand options:\n";
        printOptionLines(os, c.options);
    }
    os << "\nOptions:\n";
    printOptionLines(os, globalOptionList());
}

// options holds only command options, keyed by name without "--"; global options go into global.
struct Parsed {
    GlobalOptions global;
    const Command* command = nullptr;
    std::vector<std::string> args;
    std::map<std::string, std::string> options;
    bool help = false;
};

// Applies one global option; returns the problem, or nothing when it is fine.
std::optional<std::string> applyGlobal(GlobalOptions& g, const std::string& name,
                                       const std::string& value, bool& help) {
    // Options without a value just set a flag. The value-taking options check their text and
    // return a message, which stops parse at the first bad value.
    if (name == "help") {
        help = true;
    } else if (name == "yes") {
        g.yes = true;
    } else if (name == "version") {
        g.version = true;
    } else if (name == "verbose") {
        g.verbose = true;
    } else if (name == "port") {
        // Refused when comPortNumber gives 0 on a system where kSystemHasEveryComPort is false.
        // Otherwise the text goes through portDevice, and an empty result is refused.
        const int com = comPortNumber(value);
        if (com == 0 && !kSystemHasEveryComPort)
            return "--port takes a device path or COM1..COM4";
        g.port = portDevice(value);
        if (g.port.empty())
            return "--port needs a device";
    } else if (name == "trace") {
        if (value.empty())
            return "--trace needs a file";
        g.trace = value;
    } else if (name == "box-type") {
        if (value != "1" && value != "2")
            return "--box-type takes 1 or 2";
        g.boxType = value[0] - '0';
    } else if (name == "lang") {
        // Not case-sensitive, so "DE" and "German" both select German.
        const std::string l = lower(value);
        if (l == "en" || l == "english")
            g.lang = Lang::English;
        else if (l == "de" || l == "german")
            g.lang = Lang::German;
        else
            return "--lang takes en or de";
    }
    return std::nullopt;
}

// Returns the problem with the command line, or nothing.
std::optional<std::string> parse(const std::vector<std::string>& argv, Parsed& p) {
    // One pass over the tokens. The first non-option token names the command and later ones become
    // its arguments. After "--", every token is an argument, and a lone "-" is always an argument
    // because of the size check.
    bool onlyArgs = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& tok = argv[i];
        const bool isOption = !onlyArgs && tok.size() > 1 && tok[0] == '-';
        if (!isOption) {
            if (p.command == nullptr) {
                p.command = findCommand(tok);
                if (p.command == nullptr)
                    return "unknown command '" + tok + "'";
            } else {
                p.args.push_back(tok);
            }
            continue;
        }
        if (tok == "--") {
            onlyArgs = true;
            continue;
        }
        if (tok == "-h") {
            p.help = true;
            continue;
        }
        if (tok.rfind("--", 0) != 0)
            return "unknown option '" + tok + "'";
        std::string name = tok.substr(2);
        std::optional<std::string> inlineValue;
        // "--trace=out.txt" splits into name "trace" and inline value "out.txt".
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Global names are searched first. Command options are searched only after the command
        // name has been seen, so a command option placed before the command is reported as
        // unknown.
        const OptionInfo* option = findOption(globalOptionList(), name);
        const bool global = option != nullptr;
        if (!global && p.command != nullptr)
            option = findOption(p.command->options, name);
        if (option == nullptr)
            return "unknown option '--" + name + "'";
        std::string value;
        if (!option->valueName.empty()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < argv.size()) {
                // The next token is taken as the value even if it starts with '-', so "--trace -x"
                // records to a file named "-x".
                value = argv[++i];
            } else {
                return "--" + name + " needs a value";
            }
        } else if (inlineValue) {
            // For example, "--yes=1" is refused because --yes takes no value.
            return "--" + name + " takes no value";
        }
        if (global) {
            if (auto problem = applyGlobal(p.global, name, value, p.help))
                return problem;
        } else {
            // If a command option is repeated, the last value wins.
            p.options[name] = value;
        }
    }
    return std::nullopt;
}

// With no command known, prints the general usage line; otherwise prints the command's synopsis
// and points to its --help.
void printUsageLine(std::ostream& err, const Command* c) {
    if (c == nullptr)
        err << "Usage: " << kProgram << " [options] COMMAND [arguments]; see --help\n";
    else
        err << "Usage: " << kProgram << " [options] " << c->name
            << (c->synopsis.empty() ? "" : " " + c->synopsis) << "; see " << c->name << " --help\n";
}

} // namespace

std::string portDevice(std::string_view port) {
    return resolvePortDevice(port, defaultComDevices());
}

std::string Invocation::value(const std::string& option, const std::string& fallback) const {
    const auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
}

// Prints the problem, then the usage line of the command being run, and returns kExitUsage for the
// caller to pass back.
int Invocation::usageError(std::string_view problem) const {
    err << kProgram << ": " << problem << '\n';
    printUsageLine(err, &command);
    return kExitUsage;
}

// Checks run in this order: parse errors, then help, then version, then a missing command, then
// the argument count. So "--version --help" prints help, and "-h" after a command name prints that
// command's help.
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           double boxTimingScale) {
    std::vector<std::string> tokens;
    for (int i = 1; i < argc; ++i)
        tokens.emplace_back(argv[i]);
    Parsed p;
    if (auto problem = parse(tokens, p)) {
        err << kProgram << ": " << *problem << '\n';
        printUsageLine(err, p.command);
        return kExitUsage;
    }
    if (p.help) {
        if (p.command != nullptr)
            printCommandHelp(out, *p.command);
        else
            printHelp(out);
        return kExitOk;
    }
    if (p.global.version) {
        out << kProgram << ' ' << CHANFORGE_VERSION << '\n';
        return kExitOk;
    }
    if (p.command == nullptr) {
        err << kProgram << ": no command given\n";
        printUsageLine(err, nullptr);
        return kExitUsage;
    }
    // The scale passed in by the caller replaces whatever the parsed options held, since no option
    // sets it.
    p.global.boxTimingScale = boxTimingScale;
    const Command& c = *p.command;
    // Counted before the Invocation below moves p.args away; counting after the move would see an
    // emptied vector.
    const int n = static_cast<int>(p.args.size());
    CliPrompter prompter(err, p.global.lang, p.global.yes, p.global.verbose);
    Invocation inv{c,   p.global, std::move(p.args), std::move(p.options), prompter, out,
                   err, tokens};
    // A negative maxArgs means there is no upper limit.
    if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs))
        return inv.usageError(n < c.minArgs ? "missing arguments" : "too many arguments");
    return c.run(inv);
}

} // namespace cf::cli
