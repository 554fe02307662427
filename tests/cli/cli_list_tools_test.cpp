// chanforge-cli's list tools (sort, compact, find, duplicates, transponders,
// satellites, favourites) run on a file and checked against the core
// operations the editor runs on the same list.

#include "cli_runner.h"
#include "core/edit/duplicates.h"
#include "core/edit/favourites.h"
#include "core/edit/favourites_follow.h"
#include "core/edit/find.h"
#include "core/edit/sort.h"
#include "core/edit/transponder_list.h"
#include "core/model/favourites_block.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/quiet_prompter.h"
#include "mini_json.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace cf {
namespace {

using test::CliResult;
using test::Json;

// Joins the arguments with a space after each one; it is used only in failure messages.
std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args)
        s += a + " ";
    return s;
}

// A parse failure records a non-fatal failure and returns an empty Json, so the test goes on and
// fails on the later checks.
Json parseJson(const std::string& text) {
    auto j = test::JsonParser(text).parse();
    EXPECT_TRUE(j.has_value()) << "not JSON: " << text;
    return j.value_or(Json{});
}

// The fields of a dialog line as UTF-8, split where the dialog splits it.
std::vector<std::string> columnsOf(const std::string& latin1Line) {
    // n tabs give n + 1 fields and empty fields are kept; for example "1\t\tAstra" gives {"1", "",
    // "Astra"}, each field converted to UTF-8.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t tab; (tab = latin1Line.find('\t', from)) != std::string::npos; from = tab + 1)
        out.push_back(latin1ToUtf8(latin1Line.substr(from, tab - from)));
    out.push_back(latin1ToUtf8(latin1Line.substr(from)));
    return out;
}

// Collects the string value of each element of a JSON array, in order.
std::vector<std::string> jsonStrings(const Json& array) {
    std::vector<std::string> out;
    for (const Json& s : array.array())
        out.push_back(s.str());
    return out;
}

// Each test gets a temporary folder with list.cxf, a sample list altered so that the duplicate and
// unused-transponder checks have something to find, and list, the store read back from that file.
class CliListTools : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cftools");
        ASSERT_FALSE(dir.empty());
        ChannelStore made;
        loadIntoStore(made, makeSampleList());
        auto& ch = made.mainList->channels;
        const int tv = made.tvSlotCount;
        // The same service twice in each sub-list (names do not count), a
        // free slot among the first TV rows, and a transponder in the table
        // that no channel uses.
        ch[7] = ch[1];
        encodeName("Zweitkopie", ch[7].name(), true);
        ch[9] = ch[1];
        ch[3] = ChannelRecord::allOnes();
        ch[tv + 5] = ch[tv];
        // Only the first vacant transponder is changed: it gets transponder 0's data at frequency
        // 12345, and no channel points at it. If the table had no vacant entry, the later ASSERT
        // on the unused lines would fail.
        for (TransponderRecord& t : made.mainList->transponders) {
            if (t.isVacant()) {
                t = made.mainList->transponders[0];
                t.setFrequency(12345);
                break;
            }
        }
        file = dir + "/list.cxf";
        QuietPrompter quiet;
        ASSERT_TRUE(done(writeListFile(made, file, quiet)));
        // The expectations start from the list as read back from the file.
        ASSERT_TRUE(done(readListFile(list, file, quiet, quietHost())));
    }
    void TearDown() override { test::removeFolder(dir); }

    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }
    // The list as the editor shows the TV or radio sub-list.
    ChannelStore showing(bool radio) const {
        // A copy of the read-back list that differs only in which sub-list is shown, as the core
        // operations work on the shown one.
        ChannelStore s = list;
        s.radioShown = radio;
        return s;
    }
    // The tables of a store after a round trip through the list file.
    ListTables stored(const ChannelStore& store) const {
        // Serializes with an all-zero time and parses the bytes back; a parse failure is recorded
        // without stopping the test.
        const std::vector<std::uint8_t> bytes = serializeListFile(store, std::tm{});
        ListFileContents contents;
        EXPECT_EQ(parseListFile(bytes.data(), bytes.size(), contents), ParseResult::Ok);
        return contents.tables;
    }
    bool exists(const std::string& path) const { return test::pathExists(path); }

    std::string dir, file;
    ChannelStore list;
};

TEST_F(CliListTools, SortAndCompactSaveWhatTheSortDialogMakes) {
    // args holds the verb and its options only; the input and output paths are inserted after the
    // verb for each run.
    struct Case {
        std::vector<std::string> args;
        SortAction action;
        bool radio;
        RowBlock block;
    };
    const int tv = list.tvSlotCount, radio = list.radioSlotCount;
    // Blocks are {first row, row count} in the shown sub-list: without --count the block runs to
    // the end, so "--radio --first 1" becomes {1, radio - 1}.
    const std::vector<Case> cases{
        {{"sort", "--key", "name"}, SortAction::ByName, false, {0, tv}},
        {{"sort", "--key", "satellite", "--radio"}, SortAction::BySatellite, true, {0, radio}},
        {{"sort", "--key=frequency", "--first", "2", "--count", "9"},
         SortAction::ByFrequency,
         false,
         {2, 9}},
        {{"sort", "--radio", "--key", "name", "--first", "1"},
         SortAction::ByName,
         true,
         {1, radio - 1}},
        {{"sort", "--key", "name", "--count", "12"}, SortAction::ByName, false, {0, 12}},
        {{"compact"}, SortAction::FreeToEnd, false, {0, tv}},
        {{"compact", "--first", "2", "--count", "3"}, SortAction::FreeToEnd, false, {2, 3}},
        {{"compact", "--radio", "--count", "40"}, SortAction::FreeToEnd, true, {0, 40}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The expected list comes from the core sort action on a copy, as the editor would run it.
        ChannelStore expected = showing(c.radio);
        // The favourites follow the channels the sort moves.
        FavouritesFollower follow;
        // The follower must see the list before and after the sort to move the favourites with
        // their channels.
        follow.begin(expected);
        ASSERT_TRUE(runSortAction(expected, c.block, c.action, quietHost()));
        (void)follow.finish(expected);
        // Every case must move something, or it could not tell a wrong block.
        ASSERT_NE(expected.mainList->channels, list.mainList->channels) << joined(c.args);

        const std::string out = dir + "/out" + std::to_string(i) + ".cxf";
        std::vector<std::string> args = c.args;
        // For example {"sort", "--key", "name"} becomes {"sort", file, out, "--key", "name"}.
        args.insert(args.begin() + 1, {file, out});
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << joined(args) << r.err;
        // On success these verbs print nothing on standard output.
        EXPECT_EQ(r.out, "");
        ChannelStore written;
        QuietPrompter quiet;
        ASSERT_TRUE(done(readListFile(written, out, quiet, quietHost()))) << joined(args);
        // Compared as the file holds it: a freed slot's name is stored in
        // bytes, so the all-ones slot a compaction makes reads back changed.
        EXPECT_TRUE(*written.mainList == stored(expected)) << joined(args);
        EXPECT_EQ(written.favourites, expected.favourites) << joined(args);
    }
}

TEST_F(CliListTools, AnExistingOutIsKeptAsItsBackup) {
    const std::string out = dir + "/sorted.cxf";
    // The first run writes a new out, so no backup exists yet.
    const CliResult first = run({"compact", file, out});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string before = test::slurp(out);
    EXPECT_FALSE(exists(dir + "/sorted.bak"));
    // Writing over an existing out keeps its old contents as a .bak file with the same base name,
    // so the second run must leave the first run's file there.
    const CliResult second = run({"sort", "--key", "name", file, out});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(test::slurp(dir + "/sorted.bak"), before);
    // Sorting by name gives a different list than compacting, so out must have changed.
    EXPECT_NE(test::slurp(out), before);
}

// The rows "Find next" can stop at, row by row through the core's matcher.
std::vector<int> matchingRows(const ChannelStore& store, const FindState& state) {
    // Rows count from the start of the shown sub-list, so the first radio slot is row 0 although
    // its channel index is tvSlotCount.
    std::vector<int> rows;
    const ListTables& l = *store.mainList;
    for (int row = 0; row < store.shownSubListLength(); ++row) {
        if (channelMatches(store, l, l.channels[store.shownSubListStart() + row], state))
            rows.push_back(row);
    }
    return rows;
}

// The groups of the duplicates dialog: a head line starts each.
std::vector<std::vector<int>> duplicateGroups(const ChannelStore& store) {
    // A head line starts a new group, and each line, the head included, adds its row to the latest
    // group.
    std::vector<std::vector<int>> groups;
    for (const DuplicateLine& line : findDuplicates(store)) {
        if (line.groupHead)
            groups.emplace_back();
        groups.back().push_back(line.row);
    }
    return groups;
}

TEST_F(CliListTools, FindAndDuplicatesPrintTheRowsTheDialogsReach) {
    const ListTables& l = *list.mainList;
    const int tv = list.tvSlotCount;
    // A name part in the other letter case, a frequency and its satellite
    // taken from the list itself.
    const std::string name = decodeName(l.channels[0].name(), kNameUnits, true);
    const std::string part = upperLatin1(name.substr(1, 4));
    const TransponderRecord& tp = l.transponders[l.channels[0].transponderIndex()];
    const std::string frequency = std::to_string(tp.frequency());
    const std::string radioName = decodeName(l.channels[tv].name(), kNameUnits, true);

    auto byName = [](const std::string& latin1, bool matchCase) {
        FindState s;
        startNameSearch(s, latin1, matchCase);
        return s;
    };
    auto byFrequency = [](unsigned f, int satelliteIndex) {
        FindState s;
        startFrequencySearch(s, f, satelliteIndex);
        return s;
    };
    struct Case {
        std::vector<std::string> args;
        std::vector<std::vector<int>> expected; // one line each
        bool mustHit;                           // the list is made so that there are hits
    };
    // Find prints one row per line, so each matching row becomes a line of one row.
    auto rowsOf = [&](bool radio, const FindState& state) {
        std::vector<std::vector<int>> lines;
        for (int row : matchingRows(showing(radio), state))
            lines.push_back({row});
        return lines;
    };
    // Satellite numbers on the command line count from 1, the index from 0; for example index 2 is
    // given as "3".
    const std::string satellite = std::to_string(tp.satelliteIndex() + 1);
    // Another satellite index, wrapping at 5: index 4 gives 0. Nothing makes it hit, so its case
    // has mustHit false.
    const int otherIndex = static_cast<int>(tp.satelliteIndex() + 1) % 5;
    // The third case gives the same word in UTF-8 on the command line and in Latin-1 to the core,
    // so the tool must convert its argument before it searches.
    const std::vector<Case> cases{
        {{"find", "--name", latin1ToUtf8(part)}, rowsOf(false, byName(part, false)), true},
        {{"find", "--name", latin1ToUtf8(part), "--match-case"},
         rowsOf(false, byName(part, true)),
         false},
        {{"find", "--name",
          "k\xC3\xBC"
          "che"},
         rowsOf(false, byName("k\xFC"
                              "che",
                              false)),
         true},
        {{"find", "--radio", "--name", latin1ToUtf8(radioName), "--match-case"},
         rowsOf(true, byName(radioName, true)),
         true},
        {{"find", "--frequency", frequency}, rowsOf(false, byFrequency(tp.frequency(), -1)), true},
        {{"find", "--frequency", frequency, "--satellite", satellite},
         rowsOf(false, byFrequency(tp.frequency(), static_cast<int>(tp.satelliteIndex()))),
         true},
        {{"find", "--frequency", frequency, "--satellite", std::to_string(otherIndex + 1)},
         rowsOf(false, byFrequency(tp.frequency(), otherIndex)),
         false},
        {{"duplicates"}, duplicateGroups(showing(false)), true},
        {{"duplicates", "--radio"}, duplicateGroups(showing(true)), true},
    };
    // Ignoring the letter case must make a difference on this name part.
    ASSERT_NE(cases[0].expected, cases[1].expected);
    for (const Case& c : cases) {
        // A case that must hit may not have an empty expectation, or empty output would pass
        // unchecked.
        if (c.mustHit) {
            ASSERT_FALSE(c.expected.empty()) << joined(c.args);
        }
        // The expected plain output: the rows of a line separated by single spaces and each line
        // ended by a newline; for example the group {1, 7, 9} gives "1 7 9\n".
        std::string plain;
        for (const auto& line : c.expected) {
            for (std::size_t k = 0; k < line.size(); ++k)
                plain += (k ? " " : "") + std::to_string(line[k]);
            plain += "\n";
        }
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, file);
        CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << joined(args) << r.err;
        EXPECT_EQ(r.out, plain) << joined(args);

        // With --json, find prints a flat array of row numbers and duplicates prints an array of
        // groups, each an array of rows.
        args.push_back("--json");
        r = run(args);
        ASSERT_EQ(r.status, 0) << joined(args) << r.err;
        const Json j = parseJson(r.out);
        std::vector<std::vector<int>> got;
        for (const Json& e : j.array()) {
            if (c.args[0] == "find") {
                got.push_back({static_cast<int>(e.num())});
                continue;
            }
            got.emplace_back();
            for (const Json& row : e.array())
                got.back().push_back(static_cast<int>(row.num()));
        }
        EXPECT_EQ(got, c.expected) << joined(args);
    }
}

TEST_F(CliListTools, TransponderSatelliteAndFavouriteLinesAreTheDialogs) {
    const ListTables& l = *list.mainList;
    // The unused lines are the transponder lines whose value no channel uses; the fixture made at
    // least one.
    std::vector<ListChoice> unused;
    for (const ListChoice& line : transponderLines(list, l)) {
        if (!transponderInUse(l, line.value))
            unused.push_back(line);
    }
    ASSERT_FALSE(unused.empty());
    struct Case {
        std::vector<std::string> args;
        std::vector<ListChoice> expected;
    };
    const std::vector<Case> cases{
        {{"transponders"}, transponderLines(list, l)},
        {{"transponders", "--unused"}, unused},
        {{"satellites"}, satelliteLines(list, l)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.expected.empty());
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, file);
        CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << joined(args) << r.err;
        std::string plain;
        // Plain output is each dialog line's Latin-1 text in UTF-8, one per line, tab separators
        // kept.
        for (const ListChoice& line : c.expected)
            plain += latin1ToUtf8(line.text) + "\n";
        EXPECT_EQ(r.out, plain) << joined(args);

        args.push_back("--json");
        r = run(args);
        ASSERT_EQ(r.status, 0) << joined(args) << r.err;
        const Json j = parseJson(r.out);
        // In JSON each line is an object whose index is the dialog line's value and whose columns
        // are its text split at the tabs.
        ASSERT_EQ(j.array().size(), c.expected.size()) << joined(args);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(j[i]["index"].num(), c.expected[i].value) << joined(args);
            EXPECT_EQ(jsonStrings(j[i]["columns"]), columnsOf(c.expected[i].text)) << joined(args);
        }
    }

    // Favourites: list, part, then the dialog's line.
    const FavouriteLists lists = unpackFavourites(list);
    std::string plain;
    // The JSON has one object per favourite list, with its number from 1, and a tv and a radio
    // array of lines split into columns.
    CliResult r = run({"favourites", file, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json j = parseJson(r.out);
    ASSERT_EQ(j.array().size(), static_cast<std::size_t>(kFavouriteLists));
    std::size_t entries = 0;
    for (int k = 0; k < kFavouriteLists; ++k) {
        EXPECT_EQ(j[k]["list"].num(), k + 1);
        for (const bool radio : {false, true}) {
            const auto lines = favouriteLines(list, lists, k, radio);
            const Json& part = j[k][radio ? "radio" : "tv"];
            ASSERT_EQ(part.array().size(), lines.size()) << k << radio;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Plain lines are written in the same order as the JSON is walked: list by list,
                // TV before radio, e.g. "1\tTV\t" and the line text.
                plain += std::to_string(k + 1) + (radio ? "\tRadio\t" : "\tTV\t") +
                         latin1ToUtf8(lines[i].text) + "\n";
                EXPECT_EQ(jsonStrings(part[i]), columnsOf(lines[i].text));
            }
            entries += lines.size();
        }
    }
    // At least one favourite entry is needed, or empty output from both forms would pass.
    EXPECT_GT(entries, 0u);
    r = run({"favourites", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain);
}

TEST_F(CliListTools, UsageErrorsNameTheProblemInEitherLanguage) {
    using Message = std::function<std::string(Lang)>;
    // plain(id) gives the message text for id in the chosen language; rows(id, ...) fills the
    // message with the first row, last row and row count.
    auto plain = [](int id) { return [id](Lang lang) { return std::string(text(lang, id)); }; };
    auto rows = [](int id, int first, int last, int count) {
        return [=](Lang lang) { return formatString(text(lang, id).data(), first, last, count); };
    };
    // The message the find dialog gives for the same name and frequency fields, so the tool is
    // held to the dialog's checks.
    auto findField = [](std::string name, std::string frequency) {
        return [=](Lang lang) { return readFindDialog(lang, name, frequency).message.text; };
    };
    const int tv = list.tvSlotCount, radio = list.radioSlotCount;
    const std::string out = dir + "/out.cxf";
    struct Case {
        std::vector<std::string> args;
        Message message;
    };
    const std::vector<Case> cases{
        {{"sort", file, out}, plain(61501)},
        {{"sort", file, out, "--key", "colour"}, plain(61500)},
        {{"sort", file, out, "--key", "name", "--count", "0"}, plain(61503)},
        {{"compact", file, out, "--count", "0"}, plain(61503)},
        {{"compact", file, out, "--first", "-1"},
         [](Lang lang) { return formatString(text(lang, 61502).data(), "--first", 0, 65535); }},
        {{"sort", file, out, "--key", "name", "--first", std::to_string(tv - 1), "--count", "2"},
         rows(61504, tv - 1, tv, tv)},
        {{"compact", file, out, "--radio", "--first", std::to_string(radio)},
         rows(61505, radio, radio, radio)},
        {{"find", file}, plain(61506)},
        {{"find", file, "--name", "a", "--frequency", "12000"}, plain(61507)},
        {{"find", file, "--name", "a", "--satellite", "1"}, plain(61508)},
        {{"find", file, "--frequency", "11000", "--satellite",
          std::to_string(list.satelliteCount + 1)},
         [&](Lang lang) {
             // A satellite number one past the list's satellite count is out of range, and the
             // message carries the count.
             return formatString(text(lang, 61509).data(), static_cast<int>(list.satelliteCount));
         }},
        {{"find", file, "--name", "a name far too long"},
         findField("a name far too long", "12000")},
        {{"find", file, "--frequency", "2999"}, findField("", "2999")},
        {{"find", file, "--frequency", "12 GHz"}, findField("", "12 GHz")},
        {{"favourites", file, "--add", "1", "--remove", "2", "1", out}, plain(61510)},
        {{"favourites", file, "--add", "1", out},
         [](Lang lang) { return formatString(text(lang, 61511).data(), "--add"); }},
        {{"favourites", file, "--add", "10", "1", out},
         [](Lang lang) { return formatString(text(lang, 61502).data(), "--add", 1, 9); }},
        {{"favourites", file, "--remove", "1", "x", out},
         [](Lang lang) { return formatString(text(lang, 61502).data(), "INDEX", 0, 65535); }},
        {{"favourites", file, "--add", "1", "0", std::to_string(tv), out}, rows(61504, tv, tv, tv)},
        {{"favourites", file, "--radio", "--remove", "1", "0", out},
         [](Lang lang) {
             // List 1 holds TV channels only.
             return formatString(text(lang, 61513).data(), 0, 1, text(lang, 60837).data(), 0);
         }},
    };
    // Each case runs in both languages, with --lang placed before the verb.
    for (const Case& c : cases) {
        for (const Lang lang : {Lang::English, Lang::German}) {
            std::vector<std::string> args = c.args;
            args.insert(args.begin(), {"--lang", lang == Lang::German ? "de" : "en"});
            const CliResult r = run(args);
            // Usage errors exit with status 2 and print nothing on standard output; standard error
            // starts with "chanforge-cli: ", the message and a newline, followed by the usage
            // text.
            EXPECT_EQ(r.status, 2) << joined(args);
            EXPECT_EQ(r.out, "") << joined(args);
            const std::string expected = "chanforge-cli: " + c.message(lang) + "\n";
            EXPECT_EQ(r.err.substr(0, expected.size()), expected) << joined(args);
            EXPECT_NE(r.err.find("Usage: chanforge-cli"), std::string::npos) << joined(args);
        }
        // A rejected command may not leave an output file.
        EXPECT_FALSE(exists(out)) << joined(c.args);
    }
}

// --add and --remove save what the favourites editor makes of the list, as
// one step of the editor's favourites command.
TEST_F(CliListTools, FavouritesAddAndRemoveSaveTheEditorsLists) {
    // List 2, index 1, must have entries so the remove case can take some away.
    const FavouritesContent start = *readFavourites(list);
    ASSERT_FALSE(start.lists[1].empty());
    struct Case {
        std::vector<std::string> args;
        std::function<int(FavouritesContent&)> edit; // the editor's step; returns its count
        std::size_t askedFor;                        // rows given (a note when fewer added)
    };
    // List numbers count from 1 on the command line: "--add 2" is index 1 and "--add=9" is index
    // 8. Row 2 is given twice in the second case, so it may add fewer rows than the three it was
    // given.
    const std::vector<Case> cases{
        {{"--add", "2", "0", "4", "3"},
         [&](FavouritesContent& c) {
             return addFavourites(c, list, 1, false, {0, 4, 3});
         },
         3},
        {{"--radio", "--add=9", "2", "0", "2"},
         [&](FavouritesContent& c) {
             return addFavourites(c, list, 8, true, {2, 0, 2});
         },
         3},
        {{"--remove", "2", "1", "0"},
         [&](FavouritesContent& c) {
             return removeFavourites(c, list, 1, false, {1, 0});
         },
         0},
    };
    const std::string out = dir + "/fav.cxf";
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        std::vector<std::string> args{"favourites", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(out);
        FavouritesContent expected = start;
        // The core favourites step makes the expected contents; a count above 0 makes sure each
        // case changes something.
        const int count = c.edit(expected);
        ASSERT_GT(count, 0);
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        // Without --lang the messages are English: when fewer rows were added than given, standard
        // error holds the note with both numbers, e.g. 2 and 3; otherwise it is empty.
        if (c.askedFor > static_cast<std::size_t>(count))
            EXPECT_EQ(r.err, formatString(text(Lang::English, 61515).data(), count,
                                          static_cast<int>(c.askedFor)) +
                                 "\n");
        else
            EXPECT_EQ(r.err, "");
        ChannelStore saved;
        QuietPrompter quiet;
        ASSERT_TRUE(done(readListFile(saved, out, quiet, quietHost())));
        EXPECT_EQ(readFavourites(saved), expected);
        // The saved word count must match the size of the favourites block it was written with.
        EXPECT_EQ(saved.favouritesWordCount, saved.favourites->size());
        EXPECT_EQ(saved.mainList, list.mainList); // the channels stay as they were
        // Removing out lets the next case write a new file instead of keeping this one as a
        // backup.
        std::remove(out.c_str());
    }

    // A list without favourite lists cannot be edited: exit 1, nothing saved.
    ChannelStore bare = list;
    bare.favourites.reset();
    bare.favouritesWordCount = 0;
    const std::string bareFile = dir + "/bare.cxf";
    QuietPrompter quiet;
    ASSERT_TRUE(done(writeListFile(bare, bareFile, quiet)));
    const CliResult r = run({"favourites", bareFile, "--add", "1", "0", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string(text(Lang::English, 61514)) + "\n");
    EXPECT_FALSE(exists(out));
}

// A missing input makes every verb exit with status 1 and the reader's message in the chosen
// language, with nothing on standard output.
TEST_F(CliListTools, UnreadableFilesFailWithTheReadersMessage) {
    const std::string missing = dir + "/missing.cxf";
    const std::vector<std::vector<std::string>> cases{
        {"sort", missing, dir + "/out.cxf", "--key", "name"},
        {"compact", missing, dir + "/out.cxf"},
        {"find", missing, "--name", "a"},
        {"duplicates", missing},
        {"transponders", missing},
        {"satellites", missing},
        {"favourites", missing},
        {"favourites", missing, "--add", "1", "0", dir + "/out.cxf"},
    };
    for (const auto& args : cases) {
        for (const Lang lang : {Lang::English, Lang::German}) {
            std::vector<std::string> withLang = args;
            withLang.insert(withLang.begin(), {"--lang", lang == Lang::German ? "de" : "en"});
            const CliResult r = run(withLang);
            EXPECT_EQ(r.status, 1) << joined(withLang);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string(text(lang, 102)) + "\n") << joined(withLang);
        }
    }
    // No case may create the output file, because each fails before writing.
    EXPECT_FALSE(exists(dir + "/out.cxf"));
}

} // namespace
} // namespace cf
