#pragma once
// The stand-in's options, as given on its command line, and the faults it
// can be told to make.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cf::boxsim {

// What a block fault applies to: a list number 0..3, the settings block or
// a teletext page.
enum class Target { List0, List1, List2, List3, Settings, Teletext };

enum class FaultKind {
    Crc,             // crc:T             wrong CRC in the block header
    Short,           // short:T[:N]       the last N data bytes (default 64) are not sent
    Length,          // length:T:D        the header states the length plus D (signed)
    Silent,          // silent:PREFIX     no answer to lines beginning with PREFIX
    Garbage,         // garbage:PREFIX    unparsable tokens instead of the answer
    Format,          // format:N          the list format answer is N
    RefuseAnnounce,  // refuse-announce:T "I send list/settings" is refused
    RefuseBlock,     // refuse-block:T    a received block is answered "911 2"
    RefuseStore,     // refuse-store[:settings]  the store command is refused
    SplitMismatch,   // split-mismatch    TV + radio differs from the channel slot count
    SettingsSize,    // settings-size:N   the settings size answer (and block) is N bytes
    ResyncBytes,     // resync-bytes:N    the resynchronisation is answered with N bytes
    TeletextMissing, // ttx-missing:PAGE|all  the page is not available
    LoaderSilent     // loader-silent:N   the software loader stops after N bytes
};

struct Fault {
    FaultKind kind = FaultKind::Crc;
    Target target = Target::List0;
    std::string prefix; // Silent, Garbage
    long value = 0; // Short, Length, Format, SettingsSize, ResyncBytes, TeletextMissing (-1: all),
                    // LoaderSilent
    int times = -1; // "#N": only the first N times it applies; -1 always
};

struct BoxSimOptions {
    std::string linkPath;          // --link: symbolic link made to the slave side
    int format = 1;                // --format
    std::string listFile;          // --list
    std::string storeFile;         // --store
    int boxType = 1;               // --box-type
    unsigned baud = 0;             // --baud: pace the output (0: as fast as the pty takes it)
    bool paceInput = false;        // --pace-input: read the line at the --baud rate too
    std::vector<Fault> faults;     // --fault
    std::string logFile;           // --log
    std::string settingsFile;      // --settings
    std::string settingsStoreFile; // --settings-store
    int teletextMode = 2;          // --teletext-mode
    // --ttx-new-every: "504 2" reports a new page on every Nth poll (0: never).
    int ttxNewEvery = 2;
    std::map<int, std::string> ttxPages;    // --ttx-page PAGE=FILE
    std::optional<std::string> versionText; // --version-text
    std::optional<std::string> eventText;   // --event-text
    std::string appStoreFile;               // --app-store
    bool checkLine = true;                  // --no-line-check turns the speed check off
};

// Parses one fault; false with a reason when the text is not a fault.
bool parseFault(const std::string& text, Fault& fault, std::string& error);

enum class ParseOutcome { Run, Help, Error };
ParseOutcome parseArguments(int argc, const char* const* argv, BoxSimOptions& options,
                            std::string& error);

// The --help text.
std::string usageText();

} // namespace cf::boxsim
