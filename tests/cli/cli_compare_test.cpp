// chanforge-cli compare: the update rows the editor would select and the
// main rows it would mark red, from two files on disk.

#include "cli_runner.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cf {
namespace {

using test::CliResult;

// SetUp writes three lists built from the sample. Main is the sample itself. Update is a copy
// differing in chosen slots. Bigger has one extra satellite, so compare refuses that pair.
class CliCompare : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfcmp");
        ASSERT_FALSE(dir.empty());
        ChannelStore main;
        loadIntoStore(main, makeSampleList());
        // Update is a copy of main, so ch keeps reading main's unchanged values while update is
        // edited below.
        const auto& ch = main.mainList->channels;
        // Three used TV slots, one free TV slot and one used radio slot.
        std::vector<int> used, free;
        // TV slots run from 0 up to tvSlotCount, and each is sorted into used or free by whether
        // the main list shows it. Radio becomes the first shown slot at or after tvSlotCount; the
        // loop ends once it leaves -1.
        for (int i = 0; i < main.tvSlotCount; ++i)
            (showsChannel(main, *main.mainList, ch[i]) ? used : free).push_back(i);
        for (int i = main.tvSlotCount; i < main.channelSlotCount && radio < 0; ++i)
            if (showsChannel(main, *main.mainList, ch[i]))
                radio = i;
        ASSERT_GE(used.size(), 3u);
        ASSERT_FALSE(free.empty());
        ASSERT_GE(radio, 0);
        // used[1] is only read, as the source for the added slot, so it stays equal in both lists
        // and is never reported.
        changed = used[0];
        renamed = used[2];
        added = free[0];

        ChannelStore update = main;
        auto& uc = update.mainList->channels;
        // XOR with 1 flips the lowest bit, so the video PID always differs: 512 becomes 513, and
        // 513 becomes 512.
        uc[changed].setVideoPid(ch[changed].videoPid() ^ 1);
        // Only the name of this slot changes, so --ignore-names must drop it from the output.
        encodeName("Renamed", uc[renamed].name(), true);
        // The free slot receives a copy of used[1] with the service id's low bit flipped, so it
        // cannot equal used[1] itself.
        uc[added] = ch[used[1]];
        uc[added].setServiceId(ch[used[1]].serviceId() ^ 1);
        // The used radio slot is overwritten with an all-ones record. The cases below expect it
        // only under --radio --missing.
        uc[radio] = ChannelRecord::allOnes();

        ChannelStore bigger = main;
        // The count and the table grow together, so the bigger list keeps one satellite per
        // counted entry.
        ++bigger.satelliteCount;
        bigger.mainList->satellites.emplace_back();

        write("main.cxf", main);
        write("update.cxf", update);
        write("bigger.cxf", bigger);
    }
    void TearDown() override { test::removeFolder(dir); }

    // Writes through writeListFile, the editor's save path. An ASSERT failing here only returns
    // from this helper, not from SetUp.
    void write(const char* name, const ChannelStore& store) {
        RecordingPrompter p;
        ASSERT_TRUE(done(writeListFile(store, dir + "/" + name, p)));
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }
    // Expected output is one 1-based channel number per line, counted from start. For example,
    // slot 502 with start 500 prints "3".
    static std::string lines(const std::vector<int>& slots, int start = 0) {
        std::string out;
        for (int s : slots)
            out += std::to_string(s - start + 1) + "\n";
        return out;
    }

    std::string dir;
    int changed = -1, renamed = -1, added = -1, radio = -1;
};

TEST_F(CliCompare, PrintsTheChannelNumbersOfEachDirection) {
    const int tv = makeSampleList().tvSlotCount;
    struct Case {
        std::vector<std::string> options;
        std::string out;
    };
    // Without options, all three differing TV slots are listed in ascending slot order.
    std::vector<int> differing{changed, renamed, added};
    std::sort(differing.begin(), differing.end());
    std::vector<int> unnamed{changed, added};
    std::sort(unnamed.begin(), unnamed.end());
    // Each option set pins one exact output. --ignore-names drops the renamed slot, --missing
    // keeps only the changed one, and --radio alone prints nothing. --radio --missing prints the
    // radio slot, numbered from the first radio slot.
    const Case cases[] = {
        {{}, lines(differing)},
        {{"--ignore-names"}, lines(unnamed)},
        {{"--missing"}, lines({changed})},
        {{"--missing", "--ignore-names"}, lines({changed})},
        {{"--radio"}, ""},
        {{"--radio", "--missing"}, lines({radio}, tv)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"compare", path("main.cxf"), path("update.cxf")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = run(args);
        SCOPED_TRACE(::testing::PrintToString(c.options));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // Comparing a file with itself succeeds and prints no lines at all.
    const CliResult same = run({"compare", path("main.cxf"), path("main.cxf")});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");
}

TEST_F(CliCompare, RefusedFilesAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // whole stderr; empty: only checked to name the usage
    };
    // Refusals exit 1 with exactly the message text and a newline. A --lang placed before the verb
    // switches the message to German. A missing file gives the same message whether it is the
    // first or the second argument.
    const Case cases[] = {
        {{"compare", path("main.cxf"), path("bigger.cxf")},
         1,
         std::string(text(Lang::English, 105)) + "\n"},
        {{"--lang", "de", "compare", path("main.cxf"), path("bigger.cxf")},
         1,
         std::string(text(Lang::German, 105)) + "\n"},
        {{"compare", path("main.cxf"), path("none.cxf")},
         1,
         std::string(text(Lang::English, 102)) + "\n"},
        {{"compare", path("none.cxf"), path("main.cxf")},
         1,
         std::string(text(Lang::English, 102)) + "\n"},
        {{"compare", path("main.cxf")}, 2, ""},
        {{"compare", path("main.cxf"), path("update.cxf"), "--bogus"}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(r.status, c.status);
        // Stdout stays empty in every case, whether the run was refused or was a usage error.
        EXPECT_EQ(r.out, "");
        if (c.err.empty())
            EXPECT_NE(r.err.find("Usage: chanforge-cli"), std::string::npos);
        else
            EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
} // namespace cf
