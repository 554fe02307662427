/*
 * Renders hand-built pages and compares single character cells of the resulting image with an
 * expected glyph and foreground and background colour numbers. Pages come from blankPage and put,
 * and cellIs reads a cell at a pixel row given by screenTop or printTop, or at row 0 for the bar
 * line. The fixture renders in Screen mode and reads pageImage, while the print tests call
 * renderPage with a print mode and read printImage. The plain-text output of pageText,
 * translatePageRow and pageTextFileBytes is checked alongside.
 */
#include "core/tools/teletext_render.h"

#include "core/tools/teletext_test_page.h"

#include <gtest/gtest.h>

#include <string>

namespace cf {
namespace {

using test::blankPage;
using test::cellIs;
using test::kBlank;
using test::put;
using test::screenTop;

// The pointer from glyphForCharacter is dereferenced unchecked, so callers pass only characters
// the font has.
const GlyphRows& ch(char32_t c) {
    return *glyphForCharacter(c);
}

// A mosaic glyph as separated mode draws it.
GlyphRows separated(GlyphRows glyph) {
    // Separated mode blanks pixel rows 0, 3 and 7. The mask 0x7E7E then clears the outer bit of
    // each byte of every row. The glyph arrives by value, so the caller's copy is untouched.
    for (int r : {0, 3, 7})
        glyph[static_cast<std::size_t>(r)] = 0;
    for (auto& row : glyph)
        row &= 0x7E7E;
    return glyph;
}

// The renderer as the viewer starts it: German set.
class TeletextRender : public ::testing::Test {
protected:
    // Returns a reference to the renderer's single stored image. A later render overwrites what an
    // earlier reference shows, so each check must finish before the next render.
    const PageImage& screen(const TeletextPageRecord& page) {
        renderer.renderPage(page, RenderMode::Screen);
        return renderer.pageImage();
    }
    // gtest builds a new fixture for every test, so a character set or reveal chosen in one test
    // does not carry into the next.
    TeletextRenderer renderer;
};

// One row per control code: the row's bytes from column 0, the cell looked
// at, and what it must show.
TEST_F(TeletextRender, EveryControlCode) {
    // bytes go to row 3 from column 0. A null glyph means the mosaic glyph of `code`, which is
    // separated when the mode says so. fg and bg are colour numbers passed to cellIs.
    struct Case {
        const char* what;
        std::string bytes;
        int column;
        const GlyphRows* glyph; // nullptr: mosaic glyph of `code`
        int code;
        GlyphMode mode;
        int fg, bg;
    };
    // Expected glyphs come from a separate renderer that is never used to render, so they reflect
    // its initial character set.
    const TeletextRenderer fonts;
    const GlyphFont& f = fonts.font();
    const Case cases[] = {
        {"alpha black",
         "\x00"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 0, 0},
        {"alpha red from the next cell",
         "\x01"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 1, 0},
        {"the control cell itself is a space",
         "\x01"
         "A",
         0, &kBlank, 0, GlyphMode::Text, 7, 0},
        {"alpha yellow",
         "\x03"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 3, 0},
        {"alpha white after cyan",
         "\x06\x07"
         "A",
         2, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"flash is not shown",
         "\x02\x08"
         "A",
         2, &f.text('A'), 0, GlyphMode::Text, 2, 0},
        {"steady",
         "\x09"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"end box",
         "\x0A"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"start box",
         "\x0B\x0B"
         "A",
         2, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"0x0E",
         "\x0E"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"0x0F",
         "\x0F"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"escape",
         "\x1B"
         "A",
         1, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"mosaic black", std::string("\x10\x7F", 2), 1, nullptr, 0x7F, GlyphMode::ContiguousMosaic,
         0, 0},
        {"mosaic green", "\x12#", 1, nullptr, '#', GlyphMode::ContiguousMosaic, 2, 0},
        {"mosaic white", "\x17\x35", 1, nullptr, 0x35, GlyphMode::ContiguousMosaic, 7, 0},
        {"mosaic capitals",
         "\x15"
         "A",
         1, &f.text('A'), 0, GlyphMode::ContiguousMosaic, 5, 0},
        {"separated", "\x11\x1A\x7F", 2, nullptr, 0x7F, GlyphMode::SeparatedMosaic, 1, 0},
        {"separated at its own cell", "\x11\x7F\x1A\x7F", 3, nullptr, 0x7F,
         GlyphMode::SeparatedMosaic, 1, 0},
        {"contiguous again", "\x11\x1A\x19\x7F", 3, nullptr, 0x7F, GlyphMode::ContiguousMosaic, 1,
         0},
        {"alpha ends mosaics", "\x11\x7F\x04\x7F", 3, &f.text(0x7F), 0, GlyphMode::Text, 4, 0},
        {"conceal",
         "\x18"
         "A",
         1, &kBlank, 0, GlyphMode::Text, 7, 0},
        {"colour ends conceal",
         "\x18"
         "A\x03"
         "B",
         3, &f.text('B'), 0, GlyphMode::Text, 3, 0},
        {"mosaic colour ends conceal", "\x18\x11\x7F", 2, nullptr, 0x7F,
         GlyphMode::ContiguousMosaic, 1, 0},
        {"new background at its own cell", "\x04\x1D", 1, &kBlank, 0, GlyphMode::Text, 4, 4},
        {"new background behind text",
         "\x01\x1D"
         "A",
         2, &f.text('A'), 0, GlyphMode::Text, 1, 1},
        {"black background",
         "\x04\x1D\x1C"
         "A",
         3, &f.text('A'), 0, GlyphMode::Text, 4, 0},
        {"single height",
         "\x0D\x0C"
         "A",
         2, &f.text('A'), 0, GlyphMode::Text, 7, 0},
        {"hold shows the last mosaic", "\x11\x7F\x1E", 2, nullptr, 0x7F,
         GlyphMode::ContiguousMosaic, 1, 0},
        {"release still shows it at its cell", "\x11\x7F\x1E\x1F", 3, nullptr, 0x7F,
         GlyphMode::ContiguousMosaic, 1, 0},
        {"after release a space", "\x11\x7F\x1E\x1F\x13", 4, &kBlank, 0, GlyphMode::Text, 1, 0},
        {"no hold: control cells are spaces", "\x11\x7F\x13", 2, &kBlank, 0, GlyphMode::Text, 1, 0},
    };
    // Each case starts from a blank page, so no attribute leaks between cases. For example, "alpha
    // red from the next cell" expects a space in colour 7 at column 0, where the code sits, and
    // 'A' in colour 1 at column 1.
    for (const Case& c : cases) {
        TeletextPageRecord page = blankPage();
        put(page, 3, 0, c.bytes);
        const PageImage& image = screen(page);
        GlyphRows glyph = c.glyph ? *c.glyph : f.mosaic(c.code);
        if (c.mode == GlyphMode::SeparatedMosaic)
            glyph = separated(glyph);
        EXPECT_TRUE(cellIs(image, screenTop(3), c.column, glyph, c.fg, c.bg)) << c.what;
    }
}

// Row 2 holds red mosaic, block, hold, yellow mosaic, block. Column 0 is a white space. Columns 2
// and 3 repeat the held block in red, and at column 3 this happens even though its code selects
// yellow. The new colour shows only from column 4.
TEST_F(TeletextRender, HoldSequenceKeepsTheOldColourAtTheControlCell) {
    TeletextPageRecord page = blankPage();
    put(page, 2, 0, "\x11\x7F\x1E\x13\x7F");
    const PageImage& image = screen(page);
    const GlyphRows& block = renderer.font().mosaic(0x7F);
    EXPECT_TRUE(cellIs(image, screenTop(2), 0, kBlank, 7, 0));
    for (int column : {1, 2, 3})
        EXPECT_TRUE(cellIs(image, screenTop(2), column, block, 1, 0)) << column;
    EXPECT_TRUE(cellIs(image, screenTop(2), 4, block, 3, 0));
}

// Row 5 sets background 1, draws 'A' single height at column 3, then switches to double height for
// 'B' at column 5. Because row 5 contains double height, row 6 is hidden. Under 'A' it shows only
// background 1, and under the row's start it shows background 0.
TEST_F(TeletextRender, DoubleHeightRowsAndTheRowTheyHide) {
    TeletextPageRecord page = blankPage();
    put(page, 5, 0,
        "\x01\x1D\x07"
        "A\x0D"
        "B");
    // These X's must not appear anywhere, since row 6 lies under a double-height row.
    put(page, 6, 0, "XXXXXXXXXX");
    put(page, 20, 0,
        "\x0D"
        "C");
    put(page, 23, 0,
        "\x0D"
        "D");
    const PageImage& image = screen(page);
    const GlyphFont& f = renderer.font();
    // Before the code: single height, the cell below filled with the background.
    EXPECT_TRUE(cellIs(image, screenTop(5), 3, f.text('A'), 7, 1));
    EXPECT_TRUE(cellIs(image, screenTop(6), 3, kBlank, 7, 1));
    // After it: twice as high, over the next row, which is never drawn.
    EXPECT_TRUE(cellIs(image, screenTop(5), 5, f.text('B'), 7, 1, true));
    EXPECT_TRUE(cellIs(image, screenTop(6), 0, kBlank, 7, 0));
    // A double-height code on row 20 works like the one on row 5. The final true tells cellIs to
    // expect the doubled glyph.
    EXPECT_TRUE(cellIs(image, screenTop(20), 1, f.text('C'), 7, 0, true));
    // Row 23 stays single height.
    EXPECT_TRUE(cellIs(image, screenTop(23), 1, f.text('D'), 7, 0));
}

// Capitals in mosaic mode are letters of the page's national set, as in
// text: a UK weather map's wind arrows sit at 0x5E.
TEST_F(TeletextRender, BlastThroughLettersFollowTheNationalSet) {
    // lastControlValue sets the header's national option through blankPage. With
    // kAutomaticCharacterSet the header decides the set. Set 2 chosen by hand overrides the German
    // header, so 0x40 shows É instead of §.
    struct Case {
        int characterSet;
        int lastControlValue; // the header's national option, for 255
        char32_t at40, at5B, at5E;
    };
    const Case cases[] = {
        {kAutomaticCharacterSet, 0, U'@', U'←', U'↑'},      // an English page
        {kAutomaticCharacterSet, 4 << 1, U'§', U'Ä', U'^'}, // a German page
        {2, 4 << 1, U'É', U'Ä', U'Ü'},                      // Swedish chosen by hand
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(renderer.selectCharacterSet(c.characterSet));
        TeletextPageRecord page = blankPage(c.lastControlValue);
        // After red mosaic, 0x40, 0x5B and 0x5E are drawn as letters of the set, while 0x21 and
        // 0x61 stay mosaic blocks.
        put(page, 1, 0, "\x11\x40\x5B\x5E\x21\x61");
        const PageImage& image = screen(page);
        const GlyphFont& f = renderer.font();
        EXPECT_TRUE(cellIs(image, screenTop(1), 1, ch(c.at40), 1, 0)) << c.characterSet;
        EXPECT_TRUE(cellIs(image, screenTop(1), 2, ch(c.at5B), 1, 0)) << c.characterSet;
        EXPECT_TRUE(cellIs(image, screenTop(1), 3, ch(c.at5E), 1, 0)) << c.characterSet;
        EXPECT_TRUE(cellIs(image, screenTop(1), 4, f.mosaic(0x21), 1, 0)) << c.characterSet;
        EXPECT_TRUE(cellIs(image, screenTop(1), 5, f.mosaic(0x61), 1, 0)) << c.characterSet;
    }
}

// Hold repeats the last mosaic of the row, never a blast-through letter, in
// the form the mosaic was drawn in; letters are never separated. Each case
// is one row from column 0 and the cells it must show.
TEST_F(TeletextRender, HoldAndBlastThroughFollowBroadcastRules) {
    // The background is always 0 in these cases. doubled defaults to single height.
    struct Cell {
        int column;
        GlyphRows glyph;
        int fg;
        bool doubled = false;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const GlyphFont& f = renderer.font();
    const GlyphRows bars = f.mosaic(0x35), block = f.mosaic(0x7F);
    const GlyphRows dashed = separated(block);
    // In the first case, column 2 repeats the bars by hold, and column 3 draws the letter R.
    // Column 4, whose code picks green, still shows the held bars in red. Column 5 shows them in
    // green.
    const Case cases[] = {
        {"a capital between mosaics is not held",
         "\x11\x35\x1E"
         "R\x12\x13",
         {{1, bars, 1}, {2, bars, 1}, {3, ch(U'R'), 1}, {4, bars, 1}, {5, bars, 2}}},
        {"no mosaic yet: the hold shows a space, not the letter",
         "\x11\x1E"
         "A\x12",
         {{1, kBlank, 1}, {2, ch(U'A'), 1}, {3, kBlank, 1}}},
        {"letters in separated mode are solid",
         "\x11\x1A"
         "CL\x7F",
         {{2, ch(U'C'), 1}, {3, ch(U'L'), 1}, {4, dashed, 1}}},
        {"a held mosaic keeps the form it was drawn in",
         "\x11\x7F\x1E\x1A\x7F\x19\x1B",
         {{2, block, 1}, {3, block, 1}, {4, dashed, 1}, {5, dashed, 1}, {6, dashed, 1}}},
        {"leaving mosaics starts the held mosaic afresh",
         "\x11\x7F\x1E\x01"
         "x\x11\x12",
         {{3, block, 1}, {4, f.text('x'), 1}, {5, kBlank, 1}, {6, kBlank, 1}}},
        {"a repeated size keeps it, a new size starts afresh",
         "\x11\x7F\x1E\x0C\x12\x0D\x13",
         {{3, block, 1}, {4, block, 1}, {5, block, 2, true}, {6, kBlank, 2, true}}},
    };
    for (const Case& c : cases) {
        TeletextPageRecord page = blankPage();
        put(page, 3, 0, c.bytes);
        const PageImage& image = screen(page);
        for (const Cell& cell : c.cells)
            EXPECT_TRUE(
                cellIs(image, screenTop(3), cell.column, cell.glyph, cell.fg, 0, cell.doubled))
                << c.what;
    }
}

// Conceal hides 'A' and 'B' until the white code at column 3 ends it, so 'C' always shows. The
// reveal flag stays set between renders, and pageText follows it as well.
TEST_F(TeletextRender, ConcealedTextAppearsWithReveal) {
    TeletextPageRecord page = blankPage();
    put(page, 4, 0,
        "\x18"
        "AB\x07"
        "C");
    for (const bool reveal : {false, true}) {
        renderer.setReveal(reveal);
        const PageImage& image = screen(page);
        const GlyphFont& f = renderer.font();
        EXPECT_TRUE(cellIs(image, screenTop(4), 1, reveal ? f.text('A') : kBlank, 7, 0));
        EXPECT_TRUE(cellIs(image, screenTop(4), 4, f.text('C'), 7, 0));
        EXPECT_EQ(renderer.pageText(page)[4].substr(0, 5), reveal ? " AB C" : "    C");
    }
}

// In MonoPrint every foreground is palette 1 (black) on palette 15 (white), whatever background
// codes the row holds. ColourPrint keeps background 1 behind 'A'. x = 16 * 12 falls in column 12,
// the cell of 'B' after the black-background code, so that pixel is black.
TEST_F(TeletextRender, MonoPrintIsBlackOnWhiteAndIgnoresBackgrounds) {
    TeletextPageRecord page = blankPage();
    put(page, 0, 8,
        "\x01\x1D"
        "A\x1C"
        "B");
    renderer.renderPage(page, RenderMode::MonoPrint);
    ASSERT_NE(renderer.printImage(), nullptr);
    const PrintImage& image = *renderer.printImage();
    const GlyphFont& f = renderer.font();
    EXPECT_TRUE(cellIs(image, 0, 10, f.text('A'), 1, 15));
    EXPECT_TRUE(cellIs(image, 0, 12, f.text('B'), 1, 15));
    EXPECT_TRUE(cellIs(image, test::printTop(23), 39, kBlank, 0, 15));
    EXPECT_EQ(image.paletteColour(1), (Rgb{0, 0, 0}));
    EXPECT_EQ(image.paletteColour(15), (Rgb{255, 255, 255}));

    renderer.renderPage(page, RenderMode::ColourPrint);
    const PrintImage& colour = *renderer.printImage();
    EXPECT_TRUE(cellIs(colour, 0, 10, f.text('A'), 1, 1));
    EXPECT_EQ(colour.rgb(16 * 12, 5), (Rgb{0, 0, 0})); // background of 'B'
    EXPECT_EQ(colour.paletteColour(8), (Rgb{192, 192, 192}));
}

// The print image is kept between prints: a later print must leave nothing
// of an earlier one.
TEST_F(TeletextRender, APrintDrawsEveryPixelAgain) {
    TeletextPageRecord full = blankPage();
    for (int r = 0; r < kPageRows; ++r)
        put(full, r, r == 0 ? 8 : 0, std::string(40, '\x7F'));
    put(full, 5, 0, "\x03\x1D\x0D");
    renderer.renderPage(full, RenderMode::ColourPrint);
    renderer.renderPage(blankPage(), RenderMode::MonoPrint);
    const PrintImage& image = *renderer.printImage();
    int other = 0;
    for (int y = 0; y < PrintImage::kHeight; ++y) {
        for (int x = 0; x < TeletextBitmap::kWidth; ++x)
            other += image.pixel(x, y) != 15;
    }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(image.paletteColour(7), (Rgb{0, 0, 0}));
}

// Bytes 1 and 2 are header bytes. They render as blank cells, and 0x0D there does not double row
// 0, so row 1 is still drawn, blank. pageText gives 40 spaces.
TEST_F(TeletextRender, HeaderControlBytesAreSpaces) {
    TeletextPageRecord page = blankPage(15);
    page[1] = 0x41; // would be 'A'
    page[2] = 0x0D; // would make row 0 double height
    const PageImage& image = screen(page);
    EXPECT_TRUE(cellIs(image, screenTop(0), 0, kBlank, 7, 0));
    EXPECT_TRUE(cellIs(image, screenTop(1), 0, kBlank, 7, 0));
    EXPECT_EQ(renderer.pageText(page)[0], std::string(40, ' '));
}

// The bar is drawn at pixel row 0 with '-' at column 1 and '+' at column 39. Entries are two
// digits with a leading zero, three columns apart: 3 at columns 3 and 4 as "03", and the current
// 17 at columns 6 and 7 in colour 2. An empty entry at column 9 stays blank. With no entries the
// whole line is blank.
TEST_F(TeletextRender, BarLineShowsTheEntriesAndIsBlankWithoutSubpages) {
    SubpageBarEntries entries{};
    entries[0] = {3, false};
    entries[1] = {17, true};
    renderer.setBar(entries);
    const PageImage& image = screen(blankPage());
    const GlyphFont& f = renderer.font();
    EXPECT_TRUE(cellIs(image, 0, 1, f.text('-'), 7, 0));
    EXPECT_TRUE(cellIs(image, 0, 3, f.text('0'), 7, 0));
    EXPECT_TRUE(cellIs(image, 0, 4, f.text('3'), 7, 0));
    EXPECT_TRUE(cellIs(image, 0, 6, f.text('1'), 2, 0));
    EXPECT_TRUE(cellIs(image, 0, 7, f.text('7'), 2, 0));
    EXPECT_TRUE(cellIs(image, 0, 9, kBlank, 7, 0)); // an empty entry
    EXPECT_TRUE(cellIs(image, 0, 39, f.text('+'), 7, 0));

    renderer.setBar({});
    const PageImage& blank = screen(blankPage());
    for (int column = 0; column < kPageColumns; ++column)
        EXPECT_TRUE(cellIs(blank, 0, column, kBlank, 7, 0)) << column;
}

// The overlay cell at row 0, column 1 is single height in colours 4 and 8, even though row 0
// carries a double-height 'X' at column 9. Row 1 is therefore not covered, and row 2's 'Y' is
// unchanged. Column 40 lies past the last column, 39, so nothing is drawn.
TEST_F(TeletextRender, OverlayCellIsSingleHeightAndLeavesTheRowBelow) {
    TeletextPageRecord page = blankPage();
    put(page, 0, 8,
        "\x0D"
        "X");
    put(page, 2, 1, "Y");
    screen(page);
    renderer.drawOverlayCell('5', 1, 0, 4, 8);
    renderer.drawOverlayCell('9', 40, 0, 4, 8); // outside: ignored
    const PageImage& image = renderer.pageImage();
    EXPECT_TRUE(cellIs(image, screenTop(0), 1, renderer.font().text('5'), 4, 8));
    EXPECT_TRUE(cellIs(image, screenTop(1), 1, kBlank, 7, 0));
    EXPECT_TRUE(cellIs(image, screenTop(2), 1, renderer.font().text('Y'), 7, 0));
}

// One row per national set: a position whose character differs between
// sets, as drawn and as written to text.
TEST_F(TeletextRender, EveryNationalSet) {
    // text is the byte pageText writes: the Latin-1 code where the character has one, otherwise a
    // plain letter, as in Ł to 'L', ů to 'u' and ı to 'i'. The 'A' after the code checks that the
    // next cell is unaffected.
    struct Case {
        int set;
        int code;
        char32_t shown;
        std::uint8_t text;
    };
    const Case cases[] = {
        {0, 0x5B, U'←', 0xAB}, {1, 0x7E, U'ß', 0xDF}, {2, 0x5D, U'Å', 0xC5}, {3, 0x7E, U'ì', 0xEC},
        {4, 0x23, U'é', 0xE9}, {5, 0x7C, U'ñ', 0xF1}, {6, 0x5D, U'Ł', 'L'},  {7, 0x7D, U'đ', 0xF0},
        {8, 0x24, U'ů', 'u'},  {9, 0x5F, U'ı', 'i'},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(renderer.selectCharacterSet(c.set));
        TeletextPageRecord page = blankPage();
        put(page, 7, 0, std::string(1, static_cast<char>(c.code)) + "A");
        const PageImage& image = screen(page);
        EXPECT_TRUE(cellIs(image, screenTop(7), 0, ch(c.shown), 7, 0)) << c.set;
        EXPECT_TRUE(cellIs(image, screenTop(7), 1, ch(U'A'), 7, 0)) << c.set;
        const std::string row = renderer.pageText(page)[7];
        EXPECT_EQ(static_cast<std::uint8_t>(row[0]), c.text) << c.set;
        EXPECT_EQ(row[1], 'A');
    }
}

// Only bits 1 to 3 of the header value choose the set, so (4 << 1) | 1 is still German.
TEST_F(TeletextRender, AutomaticSetFollowsTheHeader) {
    struct Case {
        int lastControlValue; // C11..C14; bits 1-3 choose the set
        char32_t shown;       // at 0x7E
        std::uint8_t text;
    };
    const Case cases[] = {
        {4 << 1, U'ß', 0xDF},       // German
        {(4 << 1) | 1, U'ß', 0xDF}, // C11 does not count
        {0, U'÷', 0xF7},            // English
        {1 << 1, U'ç', 0xE7},       // French
        {7 << 1, U'î', 0xEE},       // Romanian
    };
    ASSERT_TRUE(renderer.selectCharacterSet(kAutomaticCharacterSet));
    for (const Case& c : cases) {
        TeletextPageRecord page = blankPage(c.lastControlValue);
        put(page, 9, 0, "\x7E");
        EXPECT_TRUE(cellIs(screen(page), screenTop(9), 0, ch(c.shown), 7, 0)) << c.lastControlValue;
        EXPECT_EQ(static_cast<std::uint8_t>(renderer.pageText(page)[9][0]), c.text);
    }
    TeletextPageRecord bad = blankPage();
    // Byte 8 set to 0x00 is no code word, so the automatic choice falls back to the English set.
    // The setting itself stays automatic.
    bad[8] = 0x00; // no code word: English
    put(bad, 9, 0, "\x7E");
    EXPECT_TRUE(cellIs(screen(bad), screenTop(9), 0, ch(U'÷'), 7, 0));
    EXPECT_EQ(renderer.characterSet(), kAutomaticCharacterSet);
}

// Refused values leave the earlier set and its font in place: 0x7E still shows ÷ after four failed
// selections.
TEST_F(TeletextRender, RefusesUnknownCharacterSetValues) {
    ASSERT_TRUE(renderer.selectCharacterSet(0));
    for (int value : {-1, 10, 254, 256})
        EXPECT_FALSE(renderer.selectCharacterSet(value)) << value;
    EXPECT_EQ(renderer.characterSet(), 0);
    EXPECT_EQ(renderer.font().text(0x7E), ch(U'÷'));
}

// Row 1 reads "     cd    f". The block and "ab" under green mosaic become spaces, "cd" after
// white text shows, and the capital E under magenta mosaic also becomes a space. 'f' shows after
// the yellow code ends conceal. Row 2 shows that the top bit is stripped, so 0xC1 reads 'A'. Row 3
// turns 0x7F and 0xFF alike into spaces. Row 24 is past the last row and gives 40 spaces.
TEST(TeletextText, MosaicsAndControlCodesBecomeSpaces) {
    TeletextPageRecord page = blankPage();
    put(page, 1, 0,
        "\x12\x7F"
        "ab\x07"
        "cd\x15"
        "E\x18\x03"
        "f");
    put(page, 2, 0, "\x85\xC1"); // parity bits are ignored
    put(page, 3, 0,
        "A\x7F\xFF"
        "B"); // the full block, with and without parity bit
    const std::string row = translatePageRow(page, 1, 1, false);
    EXPECT_EQ(row.substr(0, 12), "     cd    f");
    EXPECT_EQ(translatePageRow(page, 2, 1, false).substr(0, 2), " A");
    EXPECT_EQ(translatePageRow(page, 3, 1, false).substr(0, 4), "A  B");
    EXPECT_EQ(translatePageRow(page, 24, 1, false), std::string(40, ' '));
}

// The file is 24 lines of 40 characters, each ending in CR LF. The German header value turns 0x7E
// and 0x7D into the Latin-1 bytes 0xDF and 0xFC.
TEST(TeletextText, TextFileIsTwentyFourLinesWithCrLf) {
    TeletextPageRecord page = blankPage(4 << 1);
    put(page, 0, 8,
        "P100 Gr\x7E\x7D"
        "e");
    put(page, 23, 39, "!");
    const std::vector<std::uint8_t> bytes = pageTextFileBytes(translatePage(page, 255, false));
    std::string expected;
    for (int r = 0; r < kPageRows; ++r) {
        std::string line(40, ' ');
        if (r == 0)
            line.replace(8, 10,
                         "P100 Gr\xDF\xFC"
                         "e");
        if (r == 23)
            line[39] = '!';
        expected += line + "\r\n";
    }
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

} // namespace
} // namespace cf
