// chanforge-cli check as a user runs it: exit status 0 for a clean list and
// 1 for a damaged one, the findings as lines or as JSON that reads back into
// exactly the findings of the editor's check, in either language.

#include "cli_runner.h"
#include "core/edit/list_check.h"
#include "core/model/list_file.h"
#include "core/ui/recording_prompter.h"
#include "mini_json.h"
#include "tests/core/edit/list_check_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace cf {
namespace {

using test::CliResult;
using test::Json;

// Each test gets a fresh temporary folder holding two list files built from the shared check
// fixture: one the check finds nothing in, and one carrying damage. TearDown deletes the folder
// again.
class CliCheck : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfcheck");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty folder path.
        ASSERT_FALSE(dir.empty());
        cleanFile = write("clean.cxf", test::cleanCheckStore());
        damagedFile = write("damaged.cxf", test::damagedCheckStore());
    }
    void TearDown() override { test::removeFolder(dir); }

    // Serializes the store with a fixed stamp time and writes the raw bytes under the test folder.
    // tm_year counts from 1900, so 124 is the year 2024. The returned path is what the CLI tests
    // pass as their file argument.
    std::string write(const char* name, const ChannelStore& store) {
        const std::string path = dir + "/" + name;
        std::tm tm{};
        tm.tm_year = 124;
        tm.tm_mday = 1;
        const std::vector<std::uint8_t> bytes = serializeListFile(store, tm);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The findings of the editor's check on the file as the editor loads it.
    std::vector<CheckFinding> editorFindings(const std::string& path, Lang lang) {
        ChannelStore store;
        RecordingPrompter prompter;
        // This uses EXPECT rather than ASSERT because gtest's fatal assertions only work in
        // functions returning void. The check below still runs on whatever the store holds after
        // the read.
        EXPECT_TRUE(done(readListFile(store, path, prompter, quietHost())));
        // The language decides the text of every finding, just as --lang does for the CLI. The
        // CLI's JSON and line output must match this list item by item and in the same order.
        return checkList(store, lang);
    }

    // Runs the CLI verbs inside this process, handing over the test folder, and captures exit
    // status, stdout and stderr.
    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }

    std::string dir, cleanFile, damagedFile;
};

// A clean list must give status 0 and one fixed sentence in line mode. In JSON mode it must give
// an object whose only member is an empty findings array.
TEST_F(CliCheck, CleanListExitsZero) {
    const CliResult lines = run({"check", cleanFile});
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.out, "No problems found.\n");
    EXPECT_EQ(lines.err, "");

    const CliResult json = run({"check", "--json", cleanFile});
    EXPECT_EQ(json.status, 0);
    const auto parsed = test::JsonParser(json.out).parse();
    ASSERT_TRUE(parsed);
    // Exactly one member, so the JSON carries no keys beyond findings.
    ASSERT_EQ(parsed->object().size(), 1u);
    EXPECT_TRUE((*parsed)["findings"].array().empty());
}

TEST_F(CliCheck, JsonReadsBackAsTheEditorsFindingsInEitherLanguage) {
    std::set<std::string> kinds;
    // The same damaged file is checked once per language. The options come after the file name, so
    // their position relative to the file does not matter.
    for (const auto& [lang, option] : {std::pair{Lang::English, "en"}, {Lang::German, "de"}}) {
        SCOPED_TRACE(option);
        const CliResult r = run({"check", damagedFile, "--json", "--lang", option});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "");
        const auto parsed = test::JsonParser(r.out).parse();
        ASSERT_TRUE(parsed) << r.out;
        ASSERT_EQ(parsed->object().size(), 1u);
        const Json::Array& found = (*parsed)["findings"].array();
        // The editor loads the same file and checks it in the same language, giving the reference
        // findings. The loop compares them by index, so the CLI must keep the editor's order.
        const std::vector<CheckFinding> expected = editorFindings(damagedFile, lang);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            const Json& f = found[i];
            const CheckFinding& e = expected[i];
            // Every finding object has exactly four members: kind, subList, row and text.
            ASSERT_EQ(f.object().size(), 4u);
            EXPECT_EQ(f["kind"].str(), checkKindWord(e.kind));
            // A finding with no sub-list becomes JSON null rather than an empty word.
            if (e.subList == CheckSubList::None)
                EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(f["subList"].v));
            else
                EXPECT_EQ(f["subList"].str(), checkSubListWord(e.subList));
            // Row is optional: when present it is compared as a number, when absent the JSON must
            // hold null.
            if (e.row)
                EXPECT_EQ(f["row"].num(), *e.row);
            else
                EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(f["row"].v));
            EXPECT_EQ(f["text"].str(), e.text);
            // Kind words are collected over both languages, for the coverage check after the loop.
            kinds.insert(f["kind"].str());
        }
    }
    // The damaged list carries every kind, so every kind's word went through.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"transponder-index", "transponder-vacant", "satellite-index",
                                     "satellite-vacant", "duplicate", "empty-name",
                                     "unused-transponder", "favourite-slot", "count"}));
}

// Line mode prints one line per finding, with four tab-separated fields: kind word, sub-list word
// or "-", row or "-", and text. For example, a finding with no sub-list and row 7 gives its kind,
// "-", "7" and its text.
TEST_F(CliCheck, LinesFailuresAndUsage) {
    const CliResult r = run({"check", damagedFile});
    EXPECT_EQ(r.status, 1);
    std::string expected;
    for (const CheckFinding& f : editorFindings(damagedFile, Lang::English)) {
        // An empty sub-list word means the finding has no sub-list, and the line shows "-" in its
        // place.
        const std::string_view subList = checkSubListWord(f.subList);
        expected += std::string(checkKindWord(f.kind)) + '\t' +
                    (subList.empty() ? std::string("-") : std::string(subList)) + '\t' +
                    (f.row ? std::to_string(*f.row) : std::string("-")) + '\t' + f.text + '\n';
    }
    EXPECT_EQ(r.out, expected);

    // An unreadable file also exits 1, like a damaged list, but it writes nothing to stdout and
    // puts the message on stderr.
    const CliResult missing = run({"check", dir + "/none.cxf"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("Cannot open file."), std::string::npos);

    // Usage errors, with no file or with two files, exit with status 2.
    EXPECT_EQ(run({"check"}).status, 2);
    EXPECT_EQ(run({"check", cleanFile, damagedFile}).status, 2);
}

} // namespace
} // namespace cf
