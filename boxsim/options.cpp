#include "boxsim/options.h"

#include "core/model/records.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cf::boxsim {

namespace {

// Accepts only text that strtol uses up completely: "12" gives 12, while "12x" fails because end
// stops at 'x'. strtol also skips leading white space and takes a sign, so " 5" and "-3" pass. On
// failure out is left as it was.
bool parseLong(const std::string& text, long& out) {
    // Needed because strtol would turn an empty string into 0 with end already on the terminator,
    // so the checks below would pass it.
    if (text.empty())
        return false;
    // strtol sets errno only on overflow, so it is cleared first; otherwise a value left by an
    // earlier call would fail a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0')
        return false;
    out = v;
    return true;
}

// Maps the digits "0".."3" to List0..List3. "ttx" counts only when the caller allows a teletext
// target. On failure target is left as it was.
bool parseTarget(const std::string& text, Target& target, bool allowTeletext) {
    if (text == "0" || text == "1" || text == "2" || text == "3") {
        // Subtracting '0' gives the enumerator's position, which works because List0..List3 are
        // the first four values of Target, in that order.
        target = static_cast<Target>(text[0] - '0');
        return true;
    }
    if (text == "settings") {
        target = Target::Settings;
        return true;
    }
    if (allowTeletext && text == "ttx") {
        target = Target::Teletext;
        return true;
    }
    return false;
}

} // namespace

// Example: "silent:998#3" sets times to 3 and cuts the text to "silent:998", which splits into
// kind "silent" and arg "998". fault is reset at the start, so nothing from an earlier parse
// carries over; after a failure it may be half filled.
bool parseFault(const std::string& text, Fault& fault, std::string& error) {
    fault = Fault{};
    std::string faultText = text;
    // A trailing "#N" limits the fault to its first N occasions.
    const auto hash = faultText.rfind('#');
    if (hash != std::string::npos) {
        long n = 0;
        if (!parseLong(faultText.substr(hash + 1), n) || n < 1) {
            error = "bad repeat count in fault '" + text + "'";
            return false;
        }
        fault.times = static_cast<int>(n);
        faultText.resize(hash);
    }
    // Only the first colon splits, so "silent:500 0 005" keeps its whole prefix. Without a colon,
    // substr(0, npos) is the whole text and arg is empty.
    const auto colon = faultText.find(':');
    const std::string kind = faultText.substr(0, colon);
    const std::string arg =
        colon == std::string::npos ? std::string() : faultText.substr(colon + 1);
    // Tells "refuse-store" apart from "refuse-store:". The second has an empty argument that is
    // still present, so it fails below.
    const bool hasArg = colon != std::string::npos;
    // Sets the message and returns false, so each check can end with "return fail(...)".
    auto fail = [&](const char* why) {
        error = std::string(why) + " in fault '" + text + "'";
        return false;
    };

    if (kind == "crc" || kind == "refuse-block" || kind == "refuse-announce") {
        fault.kind = kind == "crc"            ? FaultKind::Crc
                     : kind == "refuse-block" ? FaultKind::RefuseBlock
                                              : FaultKind::RefuseAnnounce;
        // Only crc also accepts "ttx". An empty argument fails parseTarget.
        if (!parseTarget(arg, fault.target, kind == "crc"))
            return fail("bad target");
        return true;
    }
    // Example: "short:2" gives target List2 with value 64, and "length:1:-5" gives value -5.
    // Length accepts zero and negative values, but Short needs at least 1.
    if (kind == "short" || kind == "length") {
        fault.kind = kind == "short" ? FaultKind::Short : FaultKind::Length;
        const auto second = arg.find(':');
        // If there is no second colon, substr(0, npos) is the whole argument, so the target alone
        // is parsed.
        if (!parseTarget(arg.substr(0, second), fault.target, true))
            return fail("bad target");
        if (second == std::string::npos) {
            if (fault.kind == FaultKind::Length)
                return fail("missing length difference");
            fault.value = 64;
            return true;
        }
        if (!parseLong(arg.substr(second + 1), fault.value))
            return fail("bad number");
        if (fault.kind == FaultKind::Short && fault.value < 1)
            return fail("bad number");
        return true;
    }
    // The prefix can be any non-empty text, including spaces and further colons.
    if (kind == "silent" || kind == "garbage") {
        fault.kind = kind == "silent" ? FaultKind::Silent : FaultKind::Garbage;
        if (arg.empty())
            return fail("missing command prefix");
        fault.prefix = arg;
        return true;
    }
    if (kind == "format" || kind == "settings-size" || kind == "resync-bytes" ||
        kind == "loader-silent") {
        fault.kind = kind == "format"          ? FaultKind::Format
                     : kind == "settings-size" ? FaultKind::SettingsSize
                     : kind == "resync-bytes"  ? FaultKind::ResyncBytes
                                               : FaultKind::LoaderSilent;
        // All four kinds need a non-negative number. Only SettingsSize and ResyncBytes have an
        // upper limit.
        if (!parseLong(arg, fault.value) || fault.value < 0)
            return fail("bad number");
        if (fault.kind == FaultKind::SettingsSize && fault.value > 65536)
            return fail("settings size too large");
        if (fault.kind == FaultKind::ResyncBytes && fault.value > 100)
            return fail("resync answer longer than 100 bytes");
        return true;
    }
    if (kind == "refuse-store") {
        fault.kind = FaultKind::RefuseStore;
        // With no argument, target keeps List0, which here stands for the list store "500 0 004
        // 1". Any argument other than "settings" is refused.
        if (!hasArg)
            fault.target = Target::List0;
        else if (arg == "settings")
            fault.target = Target::Settings;
        else
            return fail("bad target");
        return true;
    }
    if (kind == "split-mismatch") {
        // Any colon is refused, even "split-mismatch:" with nothing after it.
        if (hasArg)
            return fail("unexpected argument");
        fault.kind = FaultKind::SplitMismatch;
        return true;
    }
    if (kind == "ttx-missing") {
        fault.kind = FaultKind::TeletextMissing;
        // "all" is stored as the sentinel -1. Anything else must be a page number from 100 to 899.
        if (arg == "all") {
            fault.value = -1;
            return true;
        }
        if (!parseLong(arg, fault.value) || fault.value < 100 || fault.value > 899)
            return fail("bad page number");
        return true;
    }
    // Also catches an empty kind, for example text that starts with ':'.
    error = "unknown fault '" + text + "'";
    return false;
}

// Reads the arguments left to right. A repeated option overwrites the earlier value, except that
// faults build up into a list and --ttx-page entries are keyed by page. --help returns Help as
// soon as it is seen, so arguments after it are not checked.
ParseOutcome parseArguments(int argc, const char* const* argv, BoxSimOptions& options,
                            std::string& error) {
    // Moves i onto the value, so the loop's ++i then moves to the next option.
    auto needValue = [&](int& i, const char* name, std::string& out) {
        if (i + 1 >= argc) {
            error = std::string("missing value after ") + name;
            return false;
        }
        out = argv[++i];
        return true;
    };
    // The link must be given and must not be empty. A later "--link ''" clears it again.
    bool haveLink = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h")
            return ParseOutcome::Help;
        if (a == "--no-line-check") {
            options.checkLine = false;
            continue;
        }
        if (a == "--pace-input") {
            options.paceInput = true;
            continue;
        }
        // A prefix test. Apart from -h, any argument that does not start with "--" is refused
        // here.
        if (a.rfind("--", 0) != 0) {
            error = "unexpected argument '" + a + "'";
            return ParseOutcome::Error;
        }
        // Every option that reaches this point takes a value, unknown ones too. So a lone
        // "--bogus" at the end is reported as "missing value after --bogus", not as an unknown
        // option.
        if (!needValue(i, a.c_str(), v))
            return ParseOutcome::Error;
        if (a == "--link") {
            options.linkPath = v;
            haveLink = !v.empty();
        } else if (a == "--format") {
            if (v != "0" && v != "1") {
                error = "--format takes 0 or 1";
                return ParseOutcome::Error;
            }
            options.format = v[0] - '0';
        } else if (a == "--list") {
            options.listFile = v;
        } else if (a == "--store") {
            options.storeFile = v;
        } else if (a == "--box-type") {
            if (!parseLong(v, n) || n < 1 || n > 2) {
                error = "--box-type takes 1 or 2";
                return ParseOutcome::Error;
            }
            options.boxType = static_cast<int>(n);
        } else if (a == "--baud") {
            if (v != "115200" && v != "38400") {
                error = "--baud takes 115200 or 38400";
                return ParseOutcome::Error;
            }
            // strtoul cannot fail here, because v is one of the two literals checked above.
            options.baud = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--fault") {
            Fault f;
            if (!parseFault(v, f, error))
                return ParseOutcome::Error;
            options.faults.push_back(f);
        } else if (a == "--log") {
            options.logFile = v;
        } else if (a == "--settings") {
            options.settingsFile = v;
        } else if (a == "--settings-store") {
            options.settingsStoreFile = v;
        } else if (a == "--teletext-mode") {
            if (!parseLong(v, n) || n < -1 || n > 9) {
                error = "--teletext-mode takes a number from -1 to 9";
                return ParseOutcome::Error;
            }
            options.teletextMode = static_cast<int>(n);
        } else if (a == "--ttx-new-every") {
            if (!parseLong(v, n) || n < 0 || n > 1000000) {
                error = "--ttx-new-every takes a number from 0 to 1000000";
                return ParseOutcome::Error;
            }
            options.ttxNewEvery = static_cast<int>(n);
        } else if (a == "--ttx-page") {
            // Example: "150=page.ttx" serves page 150 from "page.ttx". "150=" is refused by the eq
            // + 1 check, and "abc=x" fails parseLong.
            const auto eq = v.find('=');
            if (eq == std::string::npos || !parseLong(v.substr(0, eq), n) || n < 100 || n > 899 ||
                eq + 1 >= v.size()) {
                error = "--ttx-page takes PAGE=FILE with PAGE 100..899";
                return ParseOutcome::Error;
            }
            options.ttxPages[static_cast<int>(n)] = v.substr(eq + 1);
        } else if (a == "--version-text") {
            options.versionText = v;
        } else if (a == "--event-text") {
            options.eventText = v;
        } else if (a == "--app-store") {
            options.appStoreFile = v;
        } else {
            error = "unknown option '" + a + "'";
            return ParseOutcome::Error;
        }
    }
    // Checked after the loop, so --link may appear anywhere on the line.
    if (!haveLink) {
        error = "--link PATH is required";
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

// The help text is raw-string pieces joined with the old-format sizes, so the figures shown come
// from OldListSizes. The radio count is worked out as all channel slots minus the slots of one
// sub-list.
std::string usageText() {
    using Old = OldListSizes;
    return R"(Usage: chanforge-boxsim --link PATH [options]

Plays the box on the master side of a pseudo-terminal. PATH becomes a
symbolic link to the slave side; the slave path is printed on stdout. Serves
until SIGTERM or SIGINT, then removes PATH.

Options:
  --link PATH            symbolic link to create for the slave side (required)
  --format 0|1           list format of the box (default 1). 0: fixed tables of
                         )" +
           std::to_string(Old::kChannelSlots) + " channel slots (" +
           std::to_string(Old::kSlotsPerSubList) + " TV, " +
           std::to_string(Old::kChannelSlots - Old::kSlotsPerSubList) + " radio), " +
           std::to_string(Old::kTransponders) + R"(
                         transponders, )" +
           std::to_string(Old::kSatellites) +
           R"( satellites in the in-memory record
                         layout; needs an old-format list (or none). 1: packed
                         records, counts and TV/radio split of the list served
  --list FILE            .cxf list the box holds (default: a small built-in list)
  --store FILE           where a successful store command writes the received
                         lists, as a .cxf of the box's format
  --box-type 1|2         2: 115200 8N1 and favourites; 1: 38400 8E1 (default 1)
  --baud 115200|38400    pace every byte sent at the line rate: 10 bits a byte
                         at 115200 (8N1), 11 at 38400 (8E1); default: unpaced
  --pace-input           with --baud, also read the line no faster than its rate
                         (a program's writes then take the line time)
  --fault FAULT          inject a fault (repeatable), see below
  --log FILE             append every line received to FILE
  --settings FILE        system settings block served (at most 512 bytes used;
                         default: a built-in 512-byte block)
  --settings-store FILE  where a stored settings block is written
  --teletext-mode N      answer to "504 1" (default 2; 3: no teletext; below 3
                         pages go out as 1024 bytes, from 3 on as 960)
  --ttx-new-every N      "504 2" reports a new page on every Nth poll (default
                         2; 1: every poll; 0: never)
  --ttx-page PAGE=FILE   serve page PAGE (100..899) from a 1024-byte .ttx file
                         (repeatable); other pages are generated
  --version-text TEXT    answer to "501" (default: a short stand-in text)
  --event-text TEXT      answer to the OK key "503 87" (default: a text naming
                         the tuned slot)
  --app-store FILE       where the data received by the software loader goes
  --no-line-check        answer even when the slave's speed does not match the
                         box type (normally such input is taken as noise)
  --help                 this text

Faults (T is a list number 0..3, "settings" or "ttx"; any fault may end in
"#N" to apply only the first N times, e.g. "silent:998#3"):
  crc:T                  corrupt the CRC in the header of the block sent
  short:T[:N]            leave out the last N data bytes of the block (default 64)
  length:T:D             state the block length plus D (D may be negative; the
                         CRC covers the stated length when it is smaller)
  silent:PREFIX          no answer to any line beginning with PREFIX,
                         e.g. "silent:500 0 005", "silent:998"
  garbage:PREFIX         answer lines beginning with PREFIX with unparsable
                         tokens, e.g. "garbage:500 0 000"
  format:N               answer N to the list format query "500 0 000"
  loader-silent:N        the software loader takes N bytes of the file, then
                         goes silent: no "005 "/"998" text, nothing stored
  refuse-announce:T      refuse "500 T 003 ..." or "505 3" (T: 0..3 or settings)
  refuse-block:T         answer "911 2" to the data block received for T
  refuse-store           refuse "500 0 004 1"; the lists stay unchanged
  refuse-store:settings  refuse "505 4"; the settings stay unchanged
  split-mismatch         the TV/radio split does not add up to the slot count
  settings-size:N        report N bytes for "505 0" and send a block of N bytes
  resync-bytes:N         answer "998" with exactly N bytes (at most 100)
  ttx-missing:PAGE|all   the teletext page is not available

Replies: "500 0 000" -> "500 0 000 FORMAT"; "500 L 001" -> "500 L 001 COUNT
RECORDBYTES"; "500 0 005" -> "500 0 005 TV RADIO"; a requested block comes as
"910 H<len> H<crc> 1\n", one separator byte and the data; "504 1" -> "504 1
MODE"; "504 2" -> "504 2 STATE" (1 on every Nth poll, --ttx-new-every); "505 0" -> "505 0
SIZE 0". Key presses "503 K" and tuning "502 0 S 1" are logged; "902" enters
the software loader, which takes raw data until the line is quiet for 300 ms,
then answers with a "005 " progress text and a "998" end text; "030" leaves it.
)";
}

} // namespace cf::boxsim
