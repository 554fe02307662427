// ttx-render as a user runs it: a saved page to text and to a bitmap, the
// character set and reveal options, and the refusals.

#include "cli_runner.h"
#include "core/tools/teletext_render.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cf {
namespace {

using test::CliResult;

class CliTtxRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/cfttxXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        page.fill(0x20);
        page[0] = 1;
        for (std::size_t i = 0; i < kHeaderControlBytes; ++i)
            page[kHeaderControlOffset + i] = hammingEncode(i == 7 ? 4 << 1 : 0); // German
        const std::string row1 = "\x03Gr\x7E\x7D"
                                 "e \x18secret\x07 \x12\x7F\x7F";
        for (std::size_t i = 0; i < row1.size(); ++i)
            page[pageCellOffset(1, static_cast<int>(i))] = static_cast<std::uint8_t>(row1[i]);
        write("page.ttx", std::string(page.begin(), page.end()));
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    CliResult run(const std::vector<std::string>& args) { return test::runCli(args, dir); }

    std::string dir;
    TeletextPageRecord page{};
};

TEST_F(CliTtxRender, TextInTheChosenSetWithAndWithoutReveal) {
    struct Case {
        std::vector<std::string> options;
        std::string row1;
    };
    const Case cases[] = {
        {{},
         " Gr\xDF\xFC"
         "e " +
             std::string(7, ' ') + "    "},
        {{"--charset", "255"},
         " Gr\xDF\xFC"
         "e " +
             std::string(7, ' ') + "    "},
        {{"--charset", "0"},
         " Gr\xF7\xBE"
         "e " +
             std::string(7, ' ') + "    "},
        {{"--reveal"},
         " Gr\xDF\xFC"
         "e  secret    "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"ttx-render", path("page.ttx"), path("out.txt")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = test::slurp(path("out.txt"));
        ASSERT_EQ(text.size(), 24U * 42U);
        EXPECT_EQ(text.substr(42, 18), c.row1) << c.options.size();
        EXPECT_EQ(text.substr(82, 2), "\r\n");
    }
}

TEST_F(CliTtxRender, BitmapIsTheRenderedPage) {
    const CliResult r = run({"ttx-render", path("page.ttx"), path("out.BMP")});
    ASSERT_EQ(r.status, 0) << r.err;
    TeletextRenderer renderer;
    ASSERT_TRUE(renderer.selectCharacterSet(kAutomaticCharacterSet));
    renderer.renderPage(page, RenderMode::Screen);
    const std::vector<std::uint8_t> expected = bitmapFileBytes(renderer.pageImage());
    const std::string file = test::slurp(path("out.BMP"));
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    EXPECT_EQ(bytes.size(), kBitmapFileBytes);
    EXPECT_TRUE(bytes == expected);
}

TEST_F(CliTtxRender, RefusalsAndTheirExitStatus) {
    write("short.ttx", std::string(1023, ' '));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of stderr
    };
    const Case cases[] = {
        {{"ttx-render", path("page.ttx"), path("out.png")}, 2, ".txt or .bmp"},
        {{"ttx-render", path("page.ttx"), path("out.txt"), "--charset", "10"}, 2, "--charset"},
        {{"ttx-render", path("page.ttx"), path("out.txt"), "--charset", "x"}, 2, "--charset"},
        {{"ttx-render", path("page.ttx")}, 2, ""},
        {{"ttx-render", path("short.ttx"), path("out.txt")}, 1, "Read error."},
        {{"ttx-render", path("none.ttx"), path("out.txt")}, 1, "Cannot open file."},
        {{"--lang", "de", "ttx-render", path("short.ttx"), path("out.txt")}, 1, "Lesefehler."},
        {{"ttx-render", path("page.ttx"), path("no/dir/out.bmp")}, 1, "Cannot create file."},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::ifstream(path("out.txt")).good());
}

} // namespace
} // namespace cf
