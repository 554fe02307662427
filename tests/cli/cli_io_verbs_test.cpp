// import-dvb, export and print run as a user runs them.

#include "cli_runner.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace cf {
namespace {

using test::CliResult;

// Each test gets its own temporary folder holding the sample list written as sample.cxf, while the
// store it was written from stays in sample so results can be compared against it.
class CliIoVerbs : public ::testing::Test {
protected:
    // The order matters: the folder must exist before the list path is built and the file written
    // into it, and a failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        dir = test::makeTempFolder("cfcliio");
        ASSERT_FALSE(dir.empty());
        loadIntoStore(sample, makeSampleList());
        list = dir + "/sample.cxf";
        RecordingPrompter p;
        ASSERT_TRUE(done(writeListFile(sample, list, p)));
    }
    void TearDown() override { test::removeFolder(dir); }
    // Runs chanforge-cli inside the test process, with the test's folder as the working folder.
    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }

    std::string dir, list;
    ChannelStore sample;
};

TEST_F(CliIoVerbs, ImportDvbReplacesTheChannelsAndSaves) {
    const TransponderRecord& t0 = sample.mainList->transponders[0];
    std::string dvb;
    // Each call appends one 64-byte record: "DVSO" in bytes 0 to 3, the low 16 bits of the
    // frequency high byte first in bytes 8 and 9, the type in byte 27 and the name from byte 32
    // on; for example a frequency of 0x2EE0 gives byte 8 = 0x2E and byte 9 = 0xE0.
    auto record = [&](const char* name, unsigned freq, unsigned type) {
        std::string r(64, '\0');
        r.replace(0, 4, "DVSO");
        r[8] = static_cast<char>(freq >> 8);
        r[9] = static_cast<char>(freq);
        r[27] = static_cast<char>(type);
        r.replace(32, std::string(name).size(), name);
        dvb += r;
    };
    // The frequency of the other two records differs from the first transponder's only in its
    // lowest bit, so the import needs one transponder more than the list has.
    record("Group", 0, 0);
    record("Nowhere", t0.frequency() ^ 1, 1);
    record("Radio One", t0.frequency() ^ 1, 2);
    {
        // The file is opened in binary mode so the zero bytes and the raw frequency bytes reach
        // the disk unchanged.
        std::FILE* f = std::fopen((dir + "/in.dvb").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(dvb.data(), 1, dvb.size(), f);
        std::fclose(f);
    }
    const CliResult r = run({"import-dvb", list, dir + "/in.dvb", dir + "/out.cxf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Transponders added."), std::string::npos) << r.err;
    ChannelStore out;
    RecordingPrompter p;
    ASSERT_TRUE(done(readListFile(out, dir + "/out.cxf", p, quietHost())));
    const auto& ch = out.mainList->channels;
    // The TV record lands in the first channel slot with a free slot after it, and the radio
    // record lands in the first radio slot, at index tvSlotCount.
    EXPECT_EQ(decodeName(ch[0].name(), kNameUnits, out.newListFormat), "Nowhere");
    EXPECT_TRUE(ch[1].isFree());
    EXPECT_EQ(decodeName(ch[out.tvSlotCount].name(), kNameUnits, out.newListFormat), "Radio One");
    // The new transponder took a vacant slot; the others are as they were.
    int changed = 0;
    // Counts the transponder entries that differ from the sample's entry at the same index.
    for (std::size_t i = 0; i < out.mainList->transponders.size(); ++i)
        changed += out.mainList->transponders[i] != sample.mainList->transponders[i];
    EXPECT_EQ(changed, 1);

    // Not a DVB2000 list: message and exit status 1, nothing written.
    const CliResult bad = run({"import-dvb", list, list, dir + "/bad.cxf"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Wrong file version."), std::string::npos);
    // access returns nonzero when the path does not exist, so this checks that no output file was
    // created.
    EXPECT_NE(::access((dir + "/bad.cxf").c_str(), F_OK), 0);
}

TEST_F(CliIoVerbs, ExportTextAndCsvWithColumnMasks) {
    ASSERT_EQ(run({"export", list, dir + "/tv.txt", "--columns", "0x3"}).status, 0);
    const std::string text = test::slurp(dir + "/tv.txt");
    // rfind(prefix, 0) == 0 is a starts-with test: mask 0x3 gives the number and name columns, a
    // line of 24 dashes under them, CRLF line ends and right-aligned row numbers.
    EXPECT_EQ(text.rfind("Nr. Name                \r\n------------------------\r\n  1 ", 0), 0u)
        << text;
    // The upper-case .CSV extension still selects CSV output, and mask 1 leaves only the number
    // column.
    ASSERT_EQ(run({"export", list, dir + "/radio.CSV", "--radio", "--columns", "1"}).status, 0);
    const std::string csv = test::slurp(dir + "/radio.CSV");
    EXPECT_EQ(csv.rfind("Nr.\r\n1\r\n", 0), 0u) << csv;

    // A mask of 0 means the default columns, as a stored print selection of 0 does.
    ASSERT_EQ(run({"export", list, dir + "/zero.txt", "--columns", "0"}).status, 0);
    ASSERT_EQ(run({"export", list, dir + "/default.txt"}).status, 0);
    EXPECT_EQ(test::slurp(dir + "/zero.txt"), test::slurp(dir + "/default.txt"));
    EXPECT_NE(test::slurp(dir + "/zero.txt").find("Name"), std::string::npos);

    // Masks that are too large, negative, a bare hex prefix or not numbers are usage errors, which
    // exit with status 2.
    for (const char* mask : {"4096", "-1", "0x", "abc"})
        EXPECT_EQ(run({"export", list, dir + "/x.txt", "--columns", mask}).status, 2) << mask;
    // A folder that does not exist makes the file unwritable: exit status 1 with the writer's
    // message.
    const CliResult r = run({"export", list, dir + "/no/dir/x.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Cannot create file."), std::string::npos);
}

TEST_F(CliIoVerbs, PrintPaintsAPdfWithoutADisplay) {
#ifdef CHANFORGE_TESTS_WITHOUT_PRINT
    GTEST_SKIP() << "printing paints with Qt, which this build has not";
#endif
    // The built program: it makes its own application object for the fonts,
    // as a script without a display starts it.
    const std::string pdf = dir + "/list.pdf";
    // Unlike run, runCli starts the built program as its own process.
    const CliResult r = test::runCli({"print", list, pdf}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string first =
        decodeName(sample.mainList->channels[0].name(), kNameUnits, sample.newListFormat);
    // pdftotext prints the text of the first page only (-l 1) to standard output (-); the path is
    // single-quoted for the shell.
    std::FILE* pipe = ::popen(("pdftotext -l 1 '" + pdf + "' -").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string page;
    char buf[4096];
    // Reads until fread returns 0, at the end of pdftotext's output.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        page.append(buf, n);
    // pclose returns the command's exit status, so 0 means pdftotext read the PDF.
    ASSERT_EQ(::pclose(pipe), 0);
    // The name is held in Latin-1 and is converted to UTF-8 before it is searched for in the
    // extracted page text.
    EXPECT_NE(page.find(latin1ToUtf8(first)), std::string::npos) << page;
    EXPECT_NE(page.find("Nr. Name"), std::string::npos) << page;

    // The PDF is a file like any other: its failures are the file writer's.
    // The built program again: print runs the painter beside chanforge-cli.
    const CliResult bad = test::runCli({"print", list, dir + "/no/dir/list.pdf"}, dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Cannot create file."), std::string::npos) << bad.err;
}

} // namespace
} // namespace cf
