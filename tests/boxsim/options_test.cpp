// The stand-in's command line and fault spelling.

#include "boxsim/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace cf::boxsim {
namespace {

// When a spelling leaves a field out it gets a default: target List0, empty prefix, value 0, and
// times -1 without #N. short defaults to 64, and ttx-missing:all is value -1.
TEST(FaultSpelling, EveryKindAndItsArguments) {
    struct Case {
        const char* text;
        FaultKind kind;
        Target target;
        const char* prefix;
        long value;
        int times;
    };
    // Each row pairs a spelling with the fault it must parse to.
    const Case cases[] = {
        {"crc:2", FaultKind::Crc, Target::List2, "", 0, -1},
        {"crc:ttx#1", FaultKind::Crc, Target::Teletext, "", 0, 1},
        {"short:0", FaultKind::Short, Target::List0, "", 64, -1},
        {"short:settings:18", FaultKind::Short, Target::Settings, "", 18, -1},
        {"length:3:-4", FaultKind::Length, Target::List3, "", -4, -1},
        {"silent:500 0 005", FaultKind::Silent, Target::List0, "500 0 005", 0, -1},
        {"silent:998#3", FaultKind::Silent, Target::List0, "998", 0, 3},
        {"garbage:500 0 000", FaultKind::Garbage, Target::List0, "500 0 000", 0, -1},
        {"format:2", FaultKind::Format, Target::List0, "", 2, -1},
        {"refuse-announce:settings", FaultKind::RefuseAnnounce, Target::Settings, "", 0, -1},
        {"refuse-block:1", FaultKind::RefuseBlock, Target::List1, "", 0, -1},
        {"refuse-store", FaultKind::RefuseStore, Target::List0, "", 0, -1},
        {"refuse-store:settings", FaultKind::RefuseStore, Target::Settings, "", 0, -1},
        {"split-mismatch", FaultKind::SplitMismatch, Target::List0, "", 0, -1},
        {"settings-size:204", FaultKind::SettingsSize, Target::List0, "", 204, -1},
        {"resync-bytes:20#2", FaultKind::ResyncBytes, Target::List0, "", 20, 2},
        {"ttx-missing:all", FaultKind::TeletextMissing, Target::List0, "", -1, -1},
        {"ttx-missing:123", FaultKind::TeletextMissing, Target::List0, "", 123, -1},
    };
    for (const auto& c : cases) {
        Fault f;
        std::string error;
        // Stops at the first spelling that fails, and shows parseFault's reason.
        ASSERT_TRUE(parseFault(c.text, f, error)) << c.text << ": " << error;
        EXPECT_EQ(f.kind, c.kind) << c.text;
        EXPECT_EQ(f.target, c.target) << c.text;
        EXPECT_EQ(f.prefix, c.prefix) << c.text;
        EXPECT_EQ(f.value, c.value) << c.text;
        EXPECT_EQ(f.times, c.times) << c.text;
    }
}

// Missing or extra arguments, out-of-range or non-numeric values, counts of #0 and unknown kinds
// are all refused. Each refusal must come with a reason.
TEST(FaultSpelling, MistakesAreRefusedWithAReason) {
    for (const char* text : {"crc", "crc:4", "crc:x", "refuse-block:ttx", "short:0:0", "short:0:x",
                             "length:1", "silent:", "format:-1", "format:x", "split-mismatch:1",
                             "settings-size:70000", "resync-bytes:101", "ttx-missing:99",
                             "refuse-store:2", "crc:1#0", "crc:1#x", "teleport:1"}) {
        Fault f;
        std::string error;
        EXPECT_FALSE(parseFault(text, f, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Puts the program name in front as argv[0]; args is a copy, so the caller's list stays as it was.
// The pointers remain valid only while the literals and args live.
ParseOutcome parse(std::vector<const char*> args, BoxSimOptions& o, std::string& error) {
    args.insert(args.begin(), "chanforge-boxsim");
    return parseArguments(static_cast<int>(args.size()), args.data(), o, error);
}

// Repeated --fault options add up in order, so the second one, silent:998#2, carries times 2.
// Repeated --ttx-page options fill a page-to-file map, and --no-line-check clears checkLine.
TEST(CommandLine, AllOptions) {
    BoxSimOptions o;
    std::string error;
    ASSERT_EQ(parse({"--link",          "/tmp/box",  "--format",         "0",
                     "--list",          "a.cxf",     "--store",          "b.cxf",
                     "--box-type",      "2",         "--baud",           "115200",
                     "--fault",         "crc:1",     "--fault",          "silent:998#2",
                     "--log",           "l.txt",     "--settings",       "s.dss",
                     "--teletext-mode", "4",         "--ttx-new-every",  "5",
                     "--ttx-page",      "100=p.ttx", "--ttx-page",       "899=q.ttx",
                     "--version-text",  "v",         "--event-text",     "e",
                     "--app-store",     "a.app",     "--settings-store", "t.dss",
                     "--no-line-check"},
                    o, error),
              ParseOutcome::Run)
        << error;
    EXPECT_EQ(o.linkPath, "/tmp/box");
    EXPECT_EQ(o.format, 0);
    EXPECT_EQ(o.listFile, "a.cxf");
    EXPECT_EQ(o.storeFile, "b.cxf");
    EXPECT_EQ(o.boxType, 2);
    EXPECT_EQ(o.baud, 115200u);
    ASSERT_EQ(o.faults.size(), 2u);
    EXPECT_EQ(o.faults[1].times, 2);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.settingsFile, "s.dss");
    EXPECT_EQ(o.settingsStoreFile, "t.dss");
    EXPECT_EQ(o.teletextMode, 4);
    EXPECT_EQ(o.ttxNewEvery, 5);
    EXPECT_EQ(o.ttxPages.at(100), "p.ttx");
    EXPECT_EQ(o.ttxPages.at(899), "q.ttx");
    EXPECT_EQ(o.versionText.value_or(""), "v");
    EXPECT_EQ(o.eventText.value_or(""), "e");
    EXPECT_EQ(o.appStoreFile, "a.app");
    EXPECT_FALSE(o.checkLine);
}

TEST(CommandLine, UsageErrorsAndHelp) {
    // Each case fails to parse: no --link, a missing value, an out-of-range number, a page without
    // =file, a page above the range, a bad fault, an unknown option or a stray word.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--format", "1"},
        {"--link"},
        {"--link", "x", "--format", "2"},
        {"--link", "x", "--box-type", "3"},
        {"--link", "x", "--baud", "9600"},
        {"--link", "x", "--ttx-page", "100"},
        {"--link", "x", "--ttx-new-every", "-1"},
        {"--link", "x", "--ttx-page", "950=p.ttx"},
        {"--link", "x", "--fault", "nonsense"},
        {"--link", "x", "--unknown", "1"},
        {"--link", "x", "stray"},
    };
    for (const auto& args : bad) {
        BoxSimOptions o;
        std::string error;
        // Labels a failure with the case's first word; the empty case prints nothing.
        EXPECT_EQ(parse(args, o, error), ParseOutcome::Error) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(error.empty());
    }
    BoxSimOptions o;
    std::string error;
    EXPECT_EQ(parse({"--help"}, o, error), ParseOutcome::Help);
    // The usage text must name every option and every fault spelling.
    for (const char* word :
         {"--link",       "--format",       "--list",          "--store",     "--box-type",
          "--baud",       "--fault",        "--log",           "--settings",  "--teletext-mode",
          "--ttx-page",   "--version-text", "--event-text",    "--app-store", "crc:T",
          "short:T",      "silent:PREFIX",  "garbage:PREFIX",  "format:N",    "refuse-block:T",
          "refuse-store", "split-mismatch", "settings-size:N", "ttx-missing"})
        EXPECT_NE(usageText().find(word), std::string::npos) << word;
}

} // namespace
} // namespace cf::boxsim
