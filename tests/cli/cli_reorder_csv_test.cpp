// reorder and import-csv run as a user runs them: the reference list's
// order, the CSV export edited and read back, and the failures that leave
// no output file.

#include "cli_runner.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cf {
namespace {

using test::CliResult;

// Decodes the slot's fixed-width name in the list's own format and trims its right end, so names
// compare as plain strings.
std::string nameOf(const ChannelStore& s, std::size_t slot) {
    return trimRight(decodeName(s.mainList->channels[slot].name(), kNameUnits, s.newListFormat));
}

// The names of the used slots of a sub-list, in slot order.
std::vector<std::string> usedNames(const ChannelStore& s, bool radio) {
    std::vector<std::string> names;
    // A sub-list is a run of subListLength slots from subListStart in the one main channel array;
    // free slots are skipped, so two lists with gaps in different places still compare by order
    // alone.
    for (int p = 0; p < s.subListLength(radio); ++p) {
        const std::size_t slot = s.subListStart(radio) + static_cast<std::size_t>(p);
        if (!s.mainList->channels[slot].isFree())
            names.push_back(nameOf(s, slot));
    }
    return names;
}

// Each test gets its own temporary folder, removed afterwards, with the sample list already
// written there; run calls the CLI in this process with that folder as its data home.
class CliReorderCsv : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfclirc");
        ASSERT_FALSE(dir.empty());
        loadIntoStore(sample, makeSampleList());
        list = write("sample.cxf", sample);
    }
    void TearDown() override { test::removeFolder(dir); }
    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }
    std::string write(const char* name, const ChannelStore& s) {
        RecordingPrompter p;
        EXPECT_TRUE(done(writeListFile(s, dir + "/" + name, p)));
        return dir + "/" + name;
    }
    ChannelStore read(const std::string& path) {
        ChannelStore s;
        RecordingPrompter p;
        EXPECT_TRUE(done(readListFile(s, path, p, quietHost())));
        return s;
    }
    bool exists(const std::string& path) { return test::pathExists(path); }

    std::string dir, list;
    ChannelStore sample;
};

TEST_F(CliReorderCsv, ReorderTakesTheReferenceOrder) {
    // The reference holds the sub-list back to front, with one channel renamed.
    for (const bool radio : {false, true}) {
        SCOPED_TRACE(radio ? "radio" : "TV");
        ChannelStore ref = sample;
        auto& ch = ref.mainList->channels;
        // Reversing the whole span, free slots included, leaves the used names in exactly reversed
        // order.
        const auto first = ch.begin() + ref.subListStart(radio);
        std::reverse(first, first + ref.subListLength(radio));
        const std::vector<std::string> reversed = usedNames(ref, radio);
        ASSERT_GE(reversed.size(), 3u);
        // The first used slot of the reversed span holds the sample's last used channel; renaming
        // it to "Anders" leaves exactly one channel that matches by name in nothing.
        const std::size_t renamedSlot = static_cast<std::size_t>(
            std::find_if(first, first + ref.subListLength(radio),
                         [](const ChannelRecord& c) { return !c.isFree(); }) -
            ch.begin());
        encodeName("Anders", ch[renamedSlot].name(), ref.newListFormat);
        const std::string refPath = write("ref.cxf", ref);

        std::vector<std::string> args = {"reorder", list, refPath, dir + "/out.cxf"};
        if (radio)
            args.push_back("--radio");
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // With used names A,B,C,D the reference reads D,C,B,A and D is renamed: 3 of 4 match and
        // the output reads C,B,A,D, the unmatched D last.
        const std::string used = std::to_string(reversed.size());
        EXPECT_NE(r.err.find("Ordered like the update list: " +
                             std::to_string(reversed.size() - 1) + " of " + used),
                  std::string::npos)
            << r.err;
        // The renamed channel matched nothing: it follows the others.
        std::vector<std::string> want(reversed.begin() + 1, reversed.end());
        want.push_back(reversed.front());
        const ChannelStore out = read(dir + "/out.cxf");
        EXPECT_EQ(usedNames(out, radio), want);
        // Reordering one sub-list must leave the other exactly as the sample had it.
        EXPECT_EQ(usedNames(out, !radio), usedNames(sample, !radio));

        // The same arguments plus the flag, so this run writes over the previous out.cxf.
        args.push_back("--ignore-names");
        const CliResult ignoring = run(args);
        ASSERT_EQ(ignoring.status, 0) << ignoring.err;
        // With names ignored the renamed channel matches as well.
        std::vector<std::string> all = usedNames(sample, radio);
        std::reverse(all.begin(), all.end());
        EXPECT_EQ(usedNames(read(dir + "/out.cxf"), radio), all);
    }
}

// One more satellite gives the reference a different table layout, which the CLI refuses like a
// wrong file version and writes no output; leaving out the reference argument ends with status 2
// instead of 1.
TEST_F(CliReorderCsv, ReorderRefusesAReferenceOfOtherTables) {
    ChannelStore bigger = sample;
    ++bigger.satelliteCount;
    bigger.mainList->satellites.emplace_back();
    const CliResult r = run({"reorder", list, write("bigger.cxf", bigger), dir + "/out.cxf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Wrong file version."), std::string::npos) << r.err;
    EXPECT_FALSE(exists(dir + "/out.cxf"));
    EXPECT_EQ(run({"reorder", list, dir + "/out.cxf"}).status, 2);
}

std::string slurp(const std::string& path) {
    // Read in binary, so the CR LF line ends the export writes stay in the string for the split
    // below.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CliReorderCsv, CsvExportEditedAndImportedBack) {
    ASSERT_EQ(run({"export", list, dir + "/list.csv", "--columns", "0xFFF"}).status, 0);
    const std::string csv = slurp(dir + "/list.csv");
    std::vector<std::string> lines;
    // Splits at each CR LF; lines[0] is the header row, so lines[1] to lines[3] are the first
    // three channel rows.
    for (std::size_t from = 0; from < csv.size();) {
        const std::size_t end = csv.find("\r\n", from);
        lines.push_back(csv.substr(from, end - from));
        from = end + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    // The first two channels change places; the third gets a name with a
    // comma and an umlaut; the first row comes again at the end, where its
    // channel is taken already.
    std::swap(lines[1], lines[2]);
    const std::string third = usedNames(sample, false)[2];
    const auto at = lines[3].find(third);
    ASSERT_NE(at, std::string::npos);
    // Quoted because the new name holds a comma; the umlaut is written in UTF-8.
    lines[3].replace(at, third.size(), "\"M\xC3\xBCnchen, Stadt\"");
    lines.push_back(lines[1]);
    {
        std::ofstream out(dir + "/edited.csv", std::ios::binary);
        // The rows are written with bare LF line ends, so the import is also tested on a byte
        // order mark and on line ends other than the export's.
        out << "\xEF\xBB\xBF"; // as a spreadsheet saves UTF-8
        for (const std::string& l : lines)
            out << l << "\n";
    }
    const CliResult r = run({"import-csv", list, dir + "/edited.csv", dir + "/out.cxf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("match no channel were left out: 1."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line " + std::to_string(lines.size()) + ": "), std::string::npos)
        << r.err;

    std::vector<std::string> want = usedNames(sample, false);
    std::swap(want[0], want[1]);
    // The list stores the umlaut as the single byte 0xFC, not the two UTF-8 bytes the CSV held.
    want[2] = "M\xFC"
              "nchen, Stadt";
    const ChannelStore out = read(dir + "/out.cxf");
    EXPECT_EQ(usedNames(out, false), want);
    EXPECT_EQ(usedNames(out, true), usedNames(sample, true));
    // Importing a CSV only reorders and renames channels; the transponder table must come through
    // unchanged.
    EXPECT_EQ(out.mainList->transponders, sample.mainList->transponders);
}

TEST_F(CliReorderCsv, MalformedCsvLeavesNoOutput) {
    {
        std::ofstream out(dir + "/bad.csv", std::ios::binary);
        // The third line opens a quote that is never closed before the end of the file, so the
        // import fails and writes no output file.
        out << "Nr.,Name\r\n1,A\r\n2,\"B\r\n";
    }
    const CliResult r = run({"import-csv", list, dir + "/bad.csv", dir + "/out.cxf"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Line 3 of the CSV file opens a quoted field"), std::string::npos)
        << r.err;
    EXPECT_FALSE(exists(dir + "/out.cxf"));
}

} // namespace
} // namespace cf
