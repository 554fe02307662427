// ttx-render as a user runs it: a saved page to text and to a bitmap, the
// character set and reveal options, and the refusals.

#include "cli_runner.h"
#include "core/tools/teletext_render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <zlib.h>

namespace cf {
namespace {

using test::CliResult;

// Each test gets its own temporary folder holding page.ttx. The same record is kept in `page`, so
// tests can render it in-process and compare the result with what the CLI wrote.
class CliTtxRender : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfttx");
        ASSERT_FALSE(dir.empty());
        // Every cell starts as 0x20, so only the header and row 1 carry content; the other rows
        // come out as spaces in the text output.
        page.fill(0x20);
        page[0] = 1;
        // Each header control byte is Hamming-encoded; only the eighth one (i == 7) encodes a
        // nonzero value, and the rest encode zero.
        for (std::size_t i = 0; i < kHeaderControlBytes; ++i)
            page[kHeaderControlOffset + i] = hammingEncode(i == 7 ? 4 << 1 : 0); // German
        // The literal is split after "\x7D" because a hex escape would otherwise absorb the
        // following "e" as a hex digit.
        const std::string row1 = "\x03Gr\x7E\x7D"
                                 "e \x18secret\x07 \x12\x7F\x7F";
        // Cells are placed through pageCellOffset, so this test does not need to know how rows are
        // laid out inside the record.
        for (std::size_t i = 0; i < row1.size(); ++i)
            page[pageCellOffset(1, static_cast<int>(i))] = static_cast<std::uint8_t>(row1[i]);
        write("page.ttx", std::string(page.begin(), page.end()));
    }
    void TearDown() override { test::removeFolder(dir); }

    void write(const std::string& name, const std::string& bytes) {
        // The temporary ofstream is flushed and closed at the end of the statement, so the file is
        // complete before any run reads it.
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    CliResult run(const std::vector<std::string>& args) { return test::runCliInProcess(args, dir); }

    std::string dir;
    TeletextPageRecord page{};
};

TEST_F(CliTtxRender, TextInTheChosenSetWithAndWithoutReveal) {
    struct Case {
        std::vector<std::string> options;
        std::string row1;
    };
    // Each expected string is the first 18 cells of row 1. No option and --charset 255 give the
    // same characters, while --charset 0 gives different ones in cells 3 and 4. Without --reveal,
    // the control cell at 7 and the six letters after it come out as seven spaces.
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
        // The text file has 24 rows of 40 cells, each ending in "\r\n", so it is 24 × 42 = 1008
        // bytes. Row 1 therefore starts at offset 42, and its line ending sits at 42 + 40 = 82.
        ASSERT_EQ(text.size(), 24U * 42U);
        EXPECT_EQ(text.substr(42, 18), c.row1) << c.options.size();
        EXPECT_EQ(text.substr(82, 2), "\r\n");
    }
}

TEST_F(CliTtxRender, BitmapIsTheRenderedPage) {
    // The upper-case extension is accepted as well.
    const CliResult r = run({"ttx-render", path("page.ttx"), path("out.BMP")});
    ASSERT_EQ(r.status, 0) << r.err;
    TeletextRenderer renderer;
    ASSERT_TRUE(renderer.selectCharacterSet(kAutomaticCharacterSet));
    renderer.renderPage(page, RenderMode::Screen);
    // The expected bytes come from the renderer with the automatic set and screen mode, so this
    // checks the CLI's choice of set and mode as well as the file it writes.
    const std::vector<std::uint8_t> expected = bitmapFileBytes(renderer.pageImage());
    const std::string file = test::slurp(path("out.BMP"));
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    EXPECT_EQ(bytes.size(), kBitmapFileBytes);
    EXPECT_TRUE(bytes == expected);
}

// Reads four bytes at `at` as a big-endian number, the byte order PNG uses; the bytes 00 00 01 E0
// give 480.
std::uint32_t be32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
    return v;
}

// The PNG read back chunk by chunk: palette indices equal to the page rows
// of the screen image, the palette its colours.
TEST_F(CliTtxRender, PngHoldsThePagePixels) {
    const CliResult r = run({"ttx-render", path("page.ttx"), path("out.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    TeletextRenderer renderer;
    ASSERT_TRUE(renderer.selectCharacterSet(kAutomaticCharacterSet));
    renderer.renderPage(page, RenderMode::Screen);
    const PageImage& image = renderer.pageImage();

    const std::string png = test::slurp(path("out.png"));
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    std::string palette, packed;
    std::size_t at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 + length.
    // CRCs are not checked, and other chunk types are passed over.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(png, at);
        const std::string type = png.substr(at + 4, 4);
        ASSERT_LE(at + 12 + length, png.size());
        const std::string data = png.substr(at + 8, length);
        if (type == "IHDR") {
            EXPECT_EQ(be32(data, 0), 640U);
            EXPECT_EQ(be32(data, 4), 480U);
            EXPECT_EQ(data.substr(8), std::string("\x04\x03\0\0\0", 5)); // 4-bit palette
        } else if (type == "PLTE") {
            palette = data;
        } else if (type == "IDAT") {
            // IDAT data is joined before inflating, because the zlib stream may be split over
            // several chunks.
            packed += data;
        }
        at += 12 + length;
    }
    // The palette has 16 entries of three bytes each, compared in red, green, blue order with the
    // renderer's palette.
    ASSERT_EQ(palette.size(), 48U);
    for (int i = 0; i < 16; ++i) {
        const Rgb c = image.paletteColour(i);
        EXPECT_EQ(palette.substr(3 * static_cast<std::size_t>(i), 3),
                  std::string({char(c.red), char(c.green), char(c.blue)}));
    }
    // Each row: a filter byte (none, or "Up": each byte added to the one
    // above it), then two pixels a byte, the left one high.
    constexpr std::size_t kRow = 1 + 320;
    // 480 rows of 321 bytes give 154080 bytes. uncompress takes the buffer size in rawSize and
    // returns the count it wrote, so the check after it shows the stream held exactly that much.
    std::vector<std::uint8_t> raw(480 * kRow);
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    int differing = 0;
    for (int y = 0; y < 480; ++y) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * kRow;
        // Only filter types 0 and 2 are undone here; any other type fails the test instead of
        // being misread.
        ASSERT_TRUE(row[0] == 0 || row[0] == 2) << "filter " << int(row[0]) << " in row " << y;
        // Rows are undone top to bottom in place, so `above` already holds plain bytes when the
        // next row adds them. For row 0, Up adds zeros, so that row is left unchanged.
        if (row[0] == 2 && y > 0) {
            const std::uint8_t* above = row - kRow;
            for (std::size_t i = 1; i < kRow; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        }
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t pair = row[1 + x / 2];
            // The high nibble belongs to the even x. PNG row y is compared with image row 20 + y.
            differing += (x % 2 ? pair & 0x0F : pair >> 4) != image.pixel(x, 20 + y);
        }
    }
    EXPECT_EQ(differing, 0);
}

// Usage errors (a bad extension, a bad --charset value, a missing output) exit with 2; file errors
// exit with 1.
TEST_F(CliTtxRender, RefusalsAndTheirExitStatus) {
    write("short.ttx", std::string(1023, ' '));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of stderr
    };
    const Case cases[] = {
        {{"ttx-render", path("page.ttx"), path("out.gif")}, 2, ".txt, .bmp or .png"},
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
        // find("") always succeeds, so the case with an empty expected text checks only the exit
        // status.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // No refused run leaves out.txt behind, including the runs that named it as their output.
    EXPECT_FALSE(std::ifstream(path("out.txt")).good());
}

} // namespace
} // namespace cf
