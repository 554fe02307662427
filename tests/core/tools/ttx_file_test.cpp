/*
 * Tests saving and loading teletext page records as raw page files, and exporting pages as text
 * and as 4-bit bitmap files. Each test works in a temporary directory, and a RecordingPrompter
 * collects the reported messages, whose ids are compared in the order they were raised. Pages are
 * built with the shared blankPage and put helpers. The bitmap test decodes the file by hand and
 * compares every pixel with the renderer's colour print image.
 */
#include "core/tools/ttx_file.h"

#include "core/model/model_test_support.h"
#include "core/tools/teletext_test_page.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace cf {
namespace {

using test::blankPage;
using test::put;
using test::TempDir;

// Returns the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Assembles a little-endian 32-bit value. The top byte is cast first so that shifting it by 24
// stays within unsigned range.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Keeps the ids in the order the prompter recorded them.
std::vector<int> messageIds(const RecordingPrompter& p) {
    std::vector<int> ids;
    for (const auto& m : p.messages)
        ids.push_back(m.id);
    return ids;
}

TEST(TtxFile, SavedPageReadsBackAndShortOrMissingFilesAreRefused) {
    TempDir dir;
    RecordingPrompter prompter;
    TeletextPageRecord page = blankPage(4 << 1);
    // Writing i * 7, truncated to a byte, makes neighbouring bytes differ, so a shifted or
    // truncated read-back would not compare equal.
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(done(writeTtxFile(dir.file("p.ttx"), page, prompter)));
    EXPECT_EQ(readAll(dir.file("p.ttx")), std::vector<std::uint8_t>(page.begin(), page.end()));

    TeletextPageRecord read = blankPage();
    ASSERT_TRUE(done(readTtxFile(dir.file("p.ttx"), read, prompter)));
    EXPECT_EQ(read, page);

    std::vector<std::uint8_t> longer(page.begin(), page.end());
    longer.push_back(0x55); // only the first 1024 bytes are the page
    writeAll(dir.file("long.ttx"), longer);
    read = blankPage();
    EXPECT_TRUE(done(readTtxFile(dir.file("long.ttx"), read, prompter)));
    EXPECT_EQ(read, page);
    EXPECT_TRUE(prompter.messages.empty());

    // A file one byte short of a page fails.
    writeAll(dir.file("short.ttx"), std::vector<std::uint8_t>(page.begin(), page.end() - 1));
    const TeletextPageRecord before = blankPage();
    read = before;
    EXPECT_TRUE(failed(readTtxFile(dir.file("short.ttx"), read, prompter)));
    EXPECT_TRUE(failed(readTtxFile(dir.file("missing.ttx"), read, prompter)));
    EXPECT_TRUE(failed(readTtxFile(dir.path(), read, prompter))); // a directory
    // None of the failed reads changes the target record.
    EXPECT_EQ(read, before);
    // The short file and the directory both report 104, and the missing file reports 102.
    EXPECT_EQ(messageIds(prompter), (std::vector<int>{104, 102, 104}));
}

TEST(TtxFile, WritersReportWhenTheFileCannotBeCreated) {
    TempDir dir;
    RecordingPrompter prompter;
    const TeletextPageRecord page = blankPage();
    // The parent directory does not exist, so each of the three writers fails to create its file
    // and reports 106.
    const std::string bad = dir.file("no-such-dir/x");
    TeletextRenderer renderer;
    renderer.renderPage(page, RenderMode::Screen);
    EXPECT_TRUE(failed(writeTtxFile(bad, page, prompter)));
    EXPECT_TRUE(failed(writePageTextFile(bad, renderer.pageText(page), prompter)));
    EXPECT_TRUE(failed(writePageBitmapFile(bad, renderer.pageImage(), prompter)));
    EXPECT_EQ(messageIds(prompter), (std::vector<int>{106, 106, 106}));
}

// The bitmap file of a page, read back with an independent decoder: header
// fields as laid down, and every pixel equal to the colour print of the page.
TEST(TtxFile, BitmapExportIsTheColourPrintOfThePage) {
    TempDir dir;
    RecordingPrompter prompter;
    TeletextPageRecord page = blankPage();
    put(page, 0, 8,
        "\x01"
        "P100\x1D\x02"
        "Header");
    put(page, 3, 0,
        "\x11\x7F\x1E\x13\x7F\x0D\x06"
        "Big");
    put(page, 23, 0,
        "\x04\x1D\x07"
        "Bottom row\x1A\x15\x7F");
    SubpageBarEntries bar{};
    bar[0] = {1, true};
    TeletextRenderer renderer;
    // The bar is set here only to show that it never reaches the written file.
    renderer.setBar(bar); // the bar is not part of the file
    renderer.renderPage(page, RenderMode::Screen);
    ASSERT_TRUE(done(writePageBitmapFile(dir.file("p.bmp"), renderer.pageImage(), prompter)));
    const std::vector<std::uint8_t> b = readAll(dir.file("p.bmp"));
    ASSERT_EQ(b.size(), kBitmapFileBytes);

    const std::vector<std::uint8_t> header{
        'B',  'M',  0x76, 0x58, 0x02, 0,    0, 0, 0, 0, 118, 0, 0, 0, // file header
        40,   0,    0,    0,                                          // header size
        0x80, 0x02, 0,    0,    0xE0, 0x01, 0, 0,                     // 640 x 480
        1,    0,    4,    0,    0,    0,    0, 0, // planes, bits, no compression
        0x00, 0x58, 0x02, 0,                      // image size 153600
        0xCE, 0x0E, 0,    0,    0xD8, 0x0E, 0, 0, // 3790, 3800 per metre
        0,    0,    0,    0,    0,    0,    0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 54), header);
    EXPECT_EQ(le32(b, 2), kBitmapFileBytes);
    EXPECT_EQ(le32(b, 34), 153600U);
    // Palette entries as blue, green, red, 0: red, light grey, entry 14.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54 + 4, b.begin() + 54 + 8),
              (std::vector<std::uint8_t>{0, 0, 255, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54 + 32, b.begin() + 54 + 36),
              (std::vector<std::uint8_t>{192, 192, 192, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54 + 56, b.begin() + 54 + 60),
              (std::vector<std::uint8_t>{128, 255, 0, 0}));

    renderer.renderPage(page, RenderMode::ColourPrint);
    const PrintImage& print = *renderer.printImage();
    int differing = 0;
    // Rows are stored bottom-up, 320 bytes each (640 pixels at 4 bits), after 118 bytes: 14 + 40
    // of header and 16 palette entries of 4 bytes. Two pixels share a byte, high nibble first, so
    // x = 5, y = 0 is the low nibble of byte 118 + 479 * 320 + 2.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t byte =
                b[118 + static_cast<std::size_t>(479 - y) * 320 + static_cast<std::size_t>(x / 2)];
            const int index = x % 2 == 0 ? byte >> 4 : byte & 15;
            differing += index != print.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    // The page is not blank: the red background set in the header.
    EXPECT_EQ(print.pixel(16 * 14, 0), 1);
}

TEST(TtxFile, TextExportOfAPage) {
    TempDir dir;
    RecordingPrompter prompter;
    TeletextPageRecord page = blankPage(4 << 1);
    put(page, 0, 8,
        "\x03"
        "P100 Text");
    put(page, 12, 0,
        "\x12\x7F\x7F\x07"
        "Gr\x7E\x7D"
        "e\x18"
        "hidden");
    ASSERT_TRUE(done(writePageTextFile(
        dir.file("p.txt"), translatePage(page, kAutomaticCharacterSet, false), prompter)));
    // Each line is 40 columns ending in CR LF. The header text starts in column 9, after its
    // control byte in column 8.
    std::string expected;
    for (int r = 0; r < kPageRows; ++r) {
        std::string line(40, ' ');
        if (r == 0)
            line.replace(9, 9, "P100 Text");
        // Row 12's text starts in column 4, after the four leading bytes. Under the national set
        // chosen by blankPage(4 << 1), 0x7E and 0x7D come out as 0xDF and 0xFC, and nothing after
        // 0x18 appears.
        if (r == 12)
            line.replace(4, 5,
                         "Gr\xDF\xFC"
                         "e");
        expected += line + "\r\n";
    }
    const std::vector<std::uint8_t> bytes = readAll(dir.file("p.txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

} // namespace
} // namespace cf
