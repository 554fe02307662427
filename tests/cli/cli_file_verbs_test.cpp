// chanforge-cli as a user runs it: help, usage errors, info, dump and convert.

#include "cli/commands.h"
#include "cli_runner.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "mini_json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace cf {
namespace {

using test::CliResult;
using test::Json;

// Reads the whole file through slurp and copies its characters into a byte vector.
std::vector<std::uint8_t> readAll(const std::string& path) {
    const std::string s = test::slurp(path);
    return {s.begin(), s.end()};
}

void writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Truncating means a rewrite with fewer bytes leaves no tail of the older content behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A fixed stamp time: tm_mon counts from 0, so 11 is December. The info and dump tests therefore
// expect the text to end in "2023-12-24 18:30".
std::tm someTime() {
    std::tm tm{};
    tm.tm_year = 2023 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 24;
    tm.tm_hour = 18;
    tm.tm_min = 30;
    return tm;
}

// SetUp writes two files to a fresh folder. The new-format sample list is serialized directly. An
// old-format list is assembled from it, and oldStore keeps that store so the tests can compare
// against it.
class CliFileVerbs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfcli");
        ASSERT_FALSE(dir.empty());
        loadIntoStore(sample, makeSampleList());
        newFile = dir + "/sample.cxf";
        writeAll(newFile, serializeListFile(sample, someTime()));

        // An old-format list: the sample's first slots in the fixed old sizes.
        oldStore.newListFormat = false;
        ListTables t;
        // All 1998 channel slots start as all-ones records, and only the first 20 receive sample
        // channels. Info later reports these 1998 slots as 999 TV and 999 radio.
        t.channels.assign(1998, ChannelRecord::allOnes());
        t.transponders = sample.mainList->transponders;
        t.satellites.assign(sample.mainList->satellites.begin(),
                            sample.mainList->satellites.begin() + 50);
        for (std::size_t i = 0; i < 20; ++i)
            t.channels[i] = sample.mainList->channels[i];
        // The first channel gets a Latin-1 name with a non-ASCII byte, which dump must hand back
        // as UTF-8.
        encodeName("M\xFCnchen 1", t.channels[0].name(), false);
        oldStore.mainList = std::move(t);
        oldFile = dir + "/old.cxf";
        writeAll(oldFile, serializeListFile(oldStore, someTime()));
    }
    void TearDown() override { test::removeFolder(dir); }

    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }

    std::string dir, newFile, oldFile;
    ChannelStore sample, oldStore;
};

// The verbs --help lists: the first word of each line under "Commands:".
std::set<std::string> helpVerbs(const std::string& help) {
    std::set<std::string> verbs;
    std::istringstream in(help);
    std::string line;
    // Skips lines until one is exactly "Commands:". Without that line, the returned set stays
    // empty.
    while (std::getline(in, line) && line != "Commands:") {
    }
    // Lines are read until the first blank one. Each verb starts after the two-space indent and
    // ends at the next space, so "  dump FILE" gives "dump"; a line with no further space gives
    // the rest of the line.
    while (std::getline(in, line) && !line.empty())
        verbs.insert(line.substr(2, line.find(' ', 2) - 2));
    return verbs;
}

// The verbs a README's tables name ("| `verb ...` |" rows, options left
// out), from the line starting with `from` to the next heading of its level.
std::set<std::string> readmeVerbs(const std::string& file, const std::string& from) {
    // The source folder comes from the environment variable and falls back to ".." relative to the
    // working directory.
    const char* root = std::getenv("CHANFORGE_SOURCE_DIR");
    std::istringstream in(test::slurp(std::string(root ? root : "..") + "/" + file));
    std::set<std::string> verbs;
    std::string line;
    while (std::getline(in, line) && line.rfind(from, 0) != 0) {
    }
    // The level is the heading's marker plus a space: "## Command line" gives "## ", so the scan
    // ends at the next heading of that exact level. Deeper headings such as "### " do not start
    // with "## " and do not end it.
    const std::string level = from.substr(0, from.find(' ') + 1);
    while (std::getline(in, line) && line.rfind(level, 0) != 0) {
        // Only table rows beginning "| `" count, and a fourth character of '-' marks an option
        // row, which is skipped. The verb ends at the first space or backtick, so "| `info FILE`
        // |" gives "info".
        if (line.rfind("| `", 0) == 0 && line.size() > 3 && line[3] != '-')
            verbs.insert(line.substr(3, line.find_first_of(" `", 3) - 3));
    }
    return verbs;
}

// Four lists must agree: the verbs under "Commands:" in --help, the command table, and the verb
// tables of both READMEs. Each listed verb must also accept --help with status 0.
TEST_F(CliFileVerbs, HelpAndBothReadmesListTheVerbsThatRun) {
    const CliResult r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::set<std::string> listed = helpVerbs(r.out);
    std::set<std::string> table;
    for (const cli::Command* c : cli::commandTable())
        table.insert(c->name);
    EXPECT_EQ(listed, table);
    EXPECT_EQ(readmeVerbs("README.md", "## Command line"), listed);
    EXPECT_EQ(readmeVerbs("cli/README.md", "# chanforge-cli"), listed);
    for (const std::string& verb : listed)
        EXPECT_EQ(run({verb, "--help"}).status, 0) << verb;
    // The top-level help must name each global option.
    for (const char* option : {"--port", "--box-type", "--lang", "--yes", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;

    const CliResult verb = run({"dump", "--help"});
    EXPECT_EQ(verb.status, 0);
    EXPECT_NE(verb.out.find("dump FILE"), std::string::npos);
}

// Each case must exit 2, with the usage text on stderr and nothing on stdout. The cases cover a
// missing verb, an unknown verb, wrong file counts, unknown options, rejected --box-type and
// --lang values, --port without its value and --yes given a value.
TEST_F(CliFileVerbs, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frobnicate"},
        {"info"},
        {"info", "a.cxf", "b.cxf"},
        {"convert", "a.cxf"},
        {"info", "--bogus", "a.cxf"},
        {"-x", "info", "a.cxf"},
        {"--box-type", "3", "info", "a.cxf"},
        {"--lang", "fr", "info", "a.cxf"},
#ifndef _WIN32 // where every COMn names a port of the system
        {"--port", "COM5", "info", "a.cxf"},
#endif
        {"info", "a.cxf", "--port"},
        {"--yes=1", "info", "a.cxf"},
    };
    for (const auto& args : cases) {
        const CliResult r = run(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_NE(r.err.find("Usage: chanforge-cli"), std::string::npos) << joined;
        EXPECT_EQ(r.out, "") << joined;
    }
}

// --version takes precedence over any verb: even with a missing file the status is 0, and only the
// version line is printed.
TEST_F(CliFileVerbs, VersionNamesTheProgramAndRunsNoCommand) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"--version", "info", dir + "/missing.cxf"}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(std::regex_match(r.out, std::regex("chanforge-cli [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// The built program as scripts see it: the exit status, and which stream
// each text goes to. The other tests run the verbs in this process; here
// both ways must agree.
TEST_F(CliFileVerbs, TheProgramGivesTheStatusAndOutputOfTheVerbs) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool out; // something on stdout, else on stderr
    };
    const std::vector<Case> cases{
        {{"--help"}, 0, true},
        {{"--version"}, 0, true},
        {{"info", newFile}, 0, true},
        {{"info", dir + "/missing.cxf"}, 1, false},
        {{"--lang", "de", "convert", dir + "/missing.cxf", "x.cxf"}, 1, false},
        {{"frobnicate"}, 2, false}};
    // runCli starts the built program while run calls the verbs in this process. Both must give
    // the same status and the same bytes on each stream.
    for (const auto& c : cases) {
        const CliResult program = test::runCli(c.args, dir);
        const CliResult here = run(c.args);
        EXPECT_EQ(program.status, c.status) << c.args[0];
        // Together these two checks require exactly one of the two streams to carry text.
        EXPECT_EQ(program.out.empty(), !c.out) << c.args[0];
        EXPECT_EQ(program.err.empty(), c.out) << c.args[0];
        EXPECT_EQ(program.status, here.status) << c.args[0];
        EXPECT_EQ(program.out, here.out) << c.args[0];
        EXPECT_EQ(program.err, here.err) << c.args[0];
    }
}

// Info prints fixed "key: value" lines. The new list reports 800 slots, split 500 TV and 300
// radio, and the text carries the stamp from someTime.
TEST_F(CliFileVerbs, InfoOfBothGenerations) {
    CliResult r = run({"info", newFile});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "format: new\nchannelSlots: 800\ntvSlots: 500\nradioSlots: 300\n"
                     "transponders: 300\nsatellites: 50\nfavouritesWords: " +
                         std::to_string(sample.favouritesWordCount) +
                         "\ntext: Chanforge 2.1  2023-12-24 18:30\n");
    // Global options may stand after the verb too.
    r = run({"info", oldFile, "--box-type", "2", "--port=COM2"});
    // Besides showing that options may follow the file, this case uses the "--port=COM2" form. The
    // old list reports 0 favourites words.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "format: old\nchannelSlots: 1998\ntvSlots: 999\nradioSlots: 999\n"
                     "transponders: 300\nsatellites: 50\nfavouritesWords: 0\n"
                     "text: Chanforge 2.1  2023-12-24 18:30\n");
}

// A list file kept in the source tree, read through the same environment variable, which falls
// back to "." here.
TEST_F(CliFileVerbs, InfoAndDumpOfAFileMadeElsewhere) {
    const char* src = std::getenv("CHANFORGE_SOURCE_DIR");
    const std::string fixture =
        std::string(src ? src : ".") + "/tests/fixtures/model/small_new.cxf";
    CliResult r = run({"info", fixture});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "format: new\nchannelSlots: 3\ntvSlots: 2\nradioSlots: 1\n"
                     "transponders: 3\nsatellites: 2\nfavouritesWords: 12\n"
                     "text: Chanforge 2.1  2001-02-03 04:05\n");
    r = run({"dump", fixture});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = test::JsonParser(r.out).parse();
    ASSERT_TRUE(j.has_value());
    // Names come back as UTF-8 while the raw words stay plain numbers, so a decoded field and its
    // source word can both be checked.
    EXPECT_EQ((*j)["channels"][0]["name"].str(), "K\xC3\xA4se TV");
    EXPECT_EQ((*j)["channels"][0]["words"][0].num(), 0xC0A1);
    EXPECT_EQ((*j)["channels"][2]["name"].str(), "Radio \xC3\xA9toile");
    EXPECT_EQ((*j)["transponders"][1]["modulationCode"].num(), 5);
    EXPECT_EQ((*j)["satellites"][0]["reservedWord"].num(), 0x1234);
}

// Three bad files are paired with the message id each must produce: missing, cut short, and wrong
// leading bytes. Info and dump both exit 1 with exactly that message on stderr, and with --lang de
// the German text is printed.
TEST_F(CliFileVerbs, BadFilesFailWithTheMessageInTheChosenLanguage) {
    auto bytes = readAll(newFile);
    // Dropping only the last byte leaves a file one byte short.
    writeAll(dir + "/cut.cxf", {bytes.begin(), bytes.end() - 1});
    writeAll(dir + "/magic.cxf", {'N', 'O', 'P', 'E', 0, 0, 0, 0});
    struct Case {
        std::string file;
        int id;
    };
    const std::vector<Case> cases{
        {dir + "/missing.cxf", 102}, {dir + "/cut.cxf", 103}, {dir + "/magic.cxf", 105}};
    for (const auto& c : cases) {
        for (const char* verb : {"info", "dump"}) {
            CliResult r = run({verb, c.file});
            EXPECT_EQ(r.status, 1) << verb << " " << c.file;
            EXPECT_EQ(r.out, "") << verb << " " << c.file;
            EXPECT_EQ(r.err, std::string(text(Lang::English, c.id)) + "\n") << c.file;
        }
        CliResult de = run({"--lang", "de", "info", c.file});
        EXPECT_EQ(de.status, 1);
        EXPECT_EQ(de.err, std::string(text(Lang::German, c.id)) + "\n") << c.file;
    }
}

// Dump must carry every record of the sample, with each raw word alongside the decoded fields, so
// nothing is lost.
TEST_F(CliFileVerbs, DumpIsValidJsonWithEveryRecord) {
    const CliResult r = run({"dump", newFile});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto parsed = test::JsonParser(r.out).parse();
    ASSERT_TRUE(parsed.has_value()) << "not JSON";
    const Json& j = *parsed;
    EXPECT_EQ(j["format"].str(), "new");
    EXPECT_EQ(j["text"].str(), "Chanforge 2.1  2023-12-24 18:30");
    EXPECT_EQ(j["tvSlots"].num(), 500);
    EXPECT_EQ(j["radioSlots"].num(), 300);
    EXPECT_EQ(j["transponderCount"].num(), 300);
    EXPECT_EQ(j["satelliteCount"].num(), 50);
    const ListTables& l = *sample.mainList;
    ASSERT_EQ(j["favourites"].array().size(), sample.favourites->size());
    for (std::size_t i = 0; i < sample.favourites->size(); ++i)
        EXPECT_EQ(j["favourites"][i].num(), (*sample.favourites)[i]);

    ASSERT_EQ(j["channels"].array().size(), l.channels.size());
    for (std::size_t i = 0; i < l.channels.size(); ++i) {
        const Json& c = j["channels"][i];
        const ChannelRecord& rec = l.channels[i];
        // Channels dump 26 raw words, transponders 5 and satellites 30. A size mismatch stops that
        // record's word loop before it indexes past the array.
        ASSERT_EQ(c["words"].array().size(), 26u);
        for (std::size_t k = 0; k < 26; ++k)
            ASSERT_EQ(c["words"][k].num(), rec.w[k]) << "channel " << i;
        EXPECT_EQ(c["videoPid"].num(), rec.videoPid());
        EXPECT_EQ(c["isFree"].boolean(), rec.isFree());
        EXPECT_EQ(c["audioPid"].num(), rec.audioPid());
        EXPECT_EQ(c["pcrPid"].num(), rec.pcrPid());
        EXPECT_EQ(c["teletextPid"].num(), rec.teletextPid());
        EXPECT_EQ(c["serviceId"].num(), rec.serviceId());
        EXPECT_EQ(c["transponderIndex"].num(), rec.transponderIndex());
        // The expected name is decoded from the record itself, then converted from Latin-1 to
        // UTF-8.
        EXPECT_EQ(c["name"].str(), latin1ToUtf8(decodeName(rec.name(), kNameUnits, true)));
    }
    ASSERT_EQ(j["transponders"].array().size(), 300u);
    for (std::size_t i = 0; i < l.transponders.size(); ++i) {
        const Json& t = j["transponders"][i];
        const TransponderRecord& rec = l.transponders[i];
        ASSERT_EQ(t["words"].array().size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(t["words"][k].num(), rec.w[k]);
        EXPECT_EQ(t["frequency"].num(), rec.frequency());
        EXPECT_EQ(t["polarisation"].num(), rec.polarisation());
        EXPECT_EQ(t["symbolRate"].num(), rec.symbolRate());
        EXPECT_EQ(t["satelliteIndex"].num(), rec.satelliteIndex());
        EXPECT_EQ(t["isVacant"].boolean(), rec.isVacant());
        EXPECT_EQ(t["deliverySystem"].num(), static_cast<unsigned>(rec.deliverySystem()));
        EXPECT_EQ(t["modulationCode"].num(), rec.modulationCode());
        EXPECT_EQ(t["networkId"].num(), rec.networkId());
        EXPECT_EQ(t["transportStreamId"].num(), rec.transportStreamId());
    }
    ASSERT_EQ(j["satellites"].array().size(), 50u);
    for (std::size_t i = 0; i < l.satellites.size(); ++i) {
        const Json& s = j["satellites"][i];
        const SatelliteRecord& rec = l.satellites[i];
        ASSERT_EQ(s["words"].array().size(), 30u);
        for (std::size_t k = 0; k < 30; ++k)
            EXPECT_EQ(s["words"][k].num(), rec.w[k]);
        EXPECT_EQ(s["position"].num(), rec.position());
        EXPECT_EQ(s["isVacant"].boolean(), rec.isVacant());
        EXPECT_EQ(s["reservedWord"].num(), rec.reservedWord());
    }
    EXPECT_EQ(j["satellites"][0]["name"].str(), "Helios");
}

TEST_F(CliFileVerbs, DumpNamesAreUtf8InBothGenerations) {
    CliResult r = run({"dump", newFile});
    ASSERT_EQ(r.status, 0);
    // The literal is split because a hex escape takes every following hex digit, and 'c' is one.
    EXPECT_NE(r.out.find("\"name\":\"K\xC3\xBC"
                         "chenstudio\""),
              std::string::npos);
    r = run({"dump", oldFile});
    ASSERT_EQ(r.status, 0);
    const auto j = test::JsonParser(r.out).parse();
    ASSERT_TRUE(j.has_value());
    // The old list gives the format word "old", an empty favourites array and all 1998 channel
    // slots.
    EXPECT_EQ((*j)["format"].str(), "old");
    EXPECT_EQ((*j)["channels"][0]["name"].str(), "M\xC3\xBCnchen 1");
    EXPECT_EQ((*j)["favourites"].array().size(), 0u);
    EXPECT_EQ((*j)["channels"].array().size(), 1998u);
}

// Convert reads a list and writes it to a new path. Reparsing the output must give back the
// sample's tables and favourites. When no file existed at the target, no .bak is made.
TEST_F(CliFileVerbs, ConvertRewritesAndKeepsABackup) {
    const std::string out = dir + "/copy.cxf";
    CliResult r = run({"convert", newFile, out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const auto written = readAll(out);
    ListFileContents back;
    ASSERT_EQ(parseListFile(written.data(), written.size(), back), ParseResult::Ok);
    EXPECT_TRUE(back.tables == *sample.mainList);
    EXPECT_TRUE(back.favourites == *sample.favourites);
    EXPECT_FALSE(test::pathExists(dir + "/copy.bak"));

    // Converting the old list over it keeps the previous file as copy.bak.
    r = run({"convert", oldFile, out});
    ASSERT_EQ(r.status, 0) << r.err;
    // The .bak must hold exactly the bytes of the file it replaced.
    EXPECT_EQ(readAll(dir + "/copy.bak"), written);
    const auto old = readAll(out);
    ASSERT_GE(old.size(), 4u);
    // The output must start with the four bytes "DACL". From byte 80 onward it must equal the old
    // source file, while the first 80 bytes are not compared.
    EXPECT_EQ(std::string(old.begin(), old.begin() + 4), "DACL");
    const auto original = readAll(oldFile);
    EXPECT_EQ(std::vector<std::uint8_t>(old.begin() + 80, old.end()),
              std::vector<std::uint8_t>(original.begin() + 80, original.end()));
}

TEST_F(CliFileVerbs, ConvertFailuresWriteNothing) {
    CliResult r = run({"convert", dir + "/missing.cxf", dir + "/out.cxf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(text(Lang::English, 102)) + "\n");
    // A failed read must not create the output file.
    EXPECT_FALSE(test::pathExists(dir + "/out.cxf"));

    // "afile" is a regular file, so a path beneath it cannot be created, and the write fails with
    // the message id this case expects.
    writeAll(dir + "/afile", {1});
    r = run({"convert", newFile, dir + "/afile/out.cxf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(text(Lang::English, 106)) + "\n");
}

} // namespace
} // namespace cf
