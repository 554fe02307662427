// Text and CSV export: a small list byte for byte, the CSV read back by
// Python's csv module, and the file errors.

#include "core/io/list_export.h"
#include "core/ui/recording_prompter.h"
#include "io_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace cf {
namespace {

// Binary mode keeps the CR LF line ends exactly as they were written.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// gtest builds the fixture anew for each test, so every test gets a fresh folder, store and
// prompter.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfexp");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { test::removeFolder(dir); }
    std::string dir;
    ChannelStore store = test::ioStore();
    RecordingPrompter prompter;
};

// Only the three occupied TV slots are expected, and slot 3 is all ones. The cable and terrestrial
// rows leave the satellite number and the polarisation blank. Every line ends in CR LF, and the
// dash line is as wide as the header.
TEST_F(Export, TextFileByteForByte) {
    const std::string path = dir + "/list.txt";
    const ListLineOptions o{.mask = 0x1 | 0x2 | 0x4 | 0x10 | 0x20};
    ASSERT_TRUE(done(exportList(store, o, listLineRows(store, nullptr, nullptr), path,
                                ExportFormat::Text, prompter)));
    EXPECT_EQ(slurp(path), "Nr. Name                Sat  Frq Pol\r\n"
                           "------------------------------------\r\n"
                           "  1 Das Erste             1  11836 H \r\n"
                           "  2 Kabel Eins                 346   \r\n"
                           "  3 DVB-T Eins                 538   \r\n");
    EXPECT_TRUE(prompter.messages.empty());
}

// The name column pads by characters, not bytes. "München TV" is 10 characters plus 10 spaces, 20
// columns, though its UTF-8 form takes 11 bytes.
TEST_F(Export, NumberOnlySelectionAndUtf8Names) {
    encodeName("M\xFCnchen TV", store.mainList->channels[2].name(), true);
    const auto rows = listLineRows(store, nullptr, nullptr);
    EXPECT_EQ(exportText(store, *store.mainList, ListLineOptions{.mask = 0}, rows),
              "Nr.\r\n---\r\n  1\r\n  2\r\n  3\r\n");
    const std::string text = exportText(store, *store.mainList, ListLineOptions{.mask = 3}, rows);
    EXPECT_NE(text.find("  3 M\xC3\xBCnchen TV          \r\n"), std::string::npos);
}

#ifndef _WIN32 // the parser is Python's, run through the shell
// Needs python3 and the CHANFORGE_SOURCE_DIR variable. The script writes 0x1F between cells and
// 0x1E after each row. The check on "/a/B.CSV" expects the format to be chosen from the extension
// regardless of case.
TEST_F(Export, CsvReadBackByARealParser) {
    // Names a naive writer would break: a comma, quotes, a leading blank.
    encodeName("News, \"24\"", store.mainList->channels[0].name(), true);
    encodeName("M\xFCnchen", store.mainList->channels[1].name(), true);
    const std::string path = dir + "/list.csv";
    ASSERT_EQ(exportFormatOfPath("/a/B.CSV"), ExportFormat::Csv);
    const ListLineOptions o{.mask = 0xFFF};
    ASSERT_TRUE(done(exportList(store, o, listLineRows(store, nullptr, nullptr), path,
                                exportFormatOfPath(path), prompter)));

    const char* source = std::getenv("CHANFORGE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string cmd =
        "python3 '" + std::string(source) + "/tests/core/io/read_csv.py' '" + path + "'";
    std::FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    // A failing script gives a nonzero status, and its output is printed with the failure.
    ASSERT_EQ(::pclose(pipe), 0) << out;

    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    // Each row ends at a 0x1E, and any text after the last one is dropped. Cells split on 0x1F,
    // and the last cell is what follows the final separator.
    for (std::size_t end; (end = out.find('\x1e', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> cells;
        const std::string row = out.substr(start, end - start);
        std::size_t s = 0;
        for (std::size_t e; (e = row.find('\x1f', s)) != std::string::npos; s = e + 1)
            cells.push_back(row.substr(s, e - s));
        cells.push_back(row.substr(s));
        rows.push_back(cells);
    }
    using Row = std::vector<std::string>;
    // Four rows: the header plus the three occupied TV slots.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Row{"Nr.", "Name", "Sat", "Sat Name", "Position", "Frq", "Pol", "SR", "PCR",
                            "VPID", "APID", "TPID", "SID"}));
    EXPECT_EQ(rows[1], (Row{"1", "News, \"24\"", "1", "Astra 19.2E", "19.2\xC2\xB0 O", "11836", "H",
                            "27500", "101", "101", "102", "104", "28106"}));
    EXPECT_EQ(rows[2], (Row{"2", "M\xC3\xBCnchen", "", "", "", "346", "", "6900", "255", "511",
                            "512", "0", "12"}));
    EXPECT_EQ(rows[3][7], ""); // terrestrial: no symbol rate
}
#endif

// A path inside a folder that does not exist and a device are both expected to give message 106.
// On Linux /dev/full opens, but every write to it fails for lack of space.
TEST_F(Export, FileErrorsAreReported) {
    const auto rows = listLineRows(store, nullptr, nullptr);
    EXPECT_TRUE(failed(
        exportList(store, {}, rows, dir + "/no/such/dir.txt", ExportFormat::Text, prompter)));
    // A device is no file to export to.
#ifdef _WIN32
    const char* device = "NUL";
#else
    const char* device = "/dev/full";
#endif
    EXPECT_TRUE(failed(exportList(store, {}, rows, device, ExportFormat::Text, prompter)));
    EXPECT_EQ(prompter.messageIds(), (std::vector<int>{106, 106}));
    // Cleared so that the empty-path check sees only its own messages. An empty path is expected
    // to fail with no message at all.
    prompter.messages.clear();
    EXPECT_TRUE(failed(exportList(store, {}, rows, "", ExportFormat::Text, prompter)));
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace cf
