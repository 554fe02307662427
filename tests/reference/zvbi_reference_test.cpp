// Our Hamming decoding, national character sets and page drawing against an
// independent teletext decoder (libzvbi). Built only when the library is
// installed.

#include "boxsim/teletext_pages.h"
#include "core/tools/glyph_font.h"
#include "core/tools/teletext_page.h"
#include "core/tools/teletext_render.h"
#include "core/tools/teletext_test_page.h"

#include <libzvbi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace cf {
namespace {

// The box sends each Hamming byte with its bit order reversed.
TEST(ZvbiReference, HammingDecodingAgreesOnEveryByte) {
    int valid = 0;
    for (int b = 0; b < 256; ++b) {
        const int ours = hammingDecode(static_cast<std::uint8_t>(b));
        const int theirs = vbi_unham8(vbi_rev8(static_cast<unsigned>(b)));
        if (ours < 0)
            continue; // they correct single-bit errors, we refuse them
        ++valid;
        EXPECT_EQ(ours, theirs) << b;
    }
    EXPECT_EQ(valid, 16);
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(vbi_rev8(hammingEncode(v)), vbi_ham8(static_cast<unsigned>(v))) << v;
}

// C11-C14 for a national option: C12 is its high bit, C14 its low bit.
unsigned lastControl(int option) {
    return static_cast<unsigned>((option >> 2 & 1) << 1 | (option >> 1 & 1) << 2 |
                                 (option & 1) << 3);
}

// Page 100 with national option `option` as a transmission carries it:
// rows 1-23 of record between two headers, every byte with odd parity.
std::vector<vbi_sliced> pagePackets(const TeletextPageRecord& record, int option) {
    std::vector<vbi_sliced> packets;
    auto packet = [&](int magazine, int row) -> std::uint8_t* {
        vbi_sliced s{};
        s.id = VBI_SLICED_TELETEXT_B;
        s.line = 0;
        s.data[0] = static_cast<std::uint8_t>(vbi_ham8((magazine & 7) | (row & 1) << 3));
        s.data[1] = static_cast<std::uint8_t>(vbi_ham8(static_cast<unsigned>(row >> 1)));
        packets.push_back(s);
        return packets.back().data + 2;
    };
    auto header = [&](int page) {
        std::uint8_t* d = packet(1, 0);
        const unsigned controls[8] = {static_cast<unsigned>(page & 15),
                                      static_cast<unsigned>(page >> 4 & 15),
                                      0,
                                      8, // C4: erase page
                                      0,
                                      0,
                                      0,
                                      lastControl(option)};
        for (int i = 0; i < 8; ++i)
            d[i] = static_cast<std::uint8_t>(vbi_ham8(controls[i]));
        // A header text with the page number, as stations send it: the
        // decoder compares headers to notice a channel change.
        char text[33];
        std::snprintf(text, sizeof text, "  P1%02X REFERENCE PAGE  12:00:00 ", page);
        for (int i = 8; i < 40; ++i)
            d[i] = static_cast<std::uint8_t>(vbi_par8(static_cast<unsigned>(text[i - 8])));
    };
    header(0x01); // the decoder starts collecting at a header
    header(0x00);
    for (int r = 1; r < kPageRows; ++r) {
        std::uint8_t* d = packet(1, r);
        for (int c = 0; c < kPageColumns; ++c)
            d[c] = static_cast<std::uint8_t>(
                vbi_par8(record[pageCellOffset(r, c)] & static_cast<unsigned>(0x7F)));
    }
    header(0x01); // ends page 100
    return packets;
}

// A decoder for the default region `region` (their table of national
// options, in steps of 8) that has received one page 100.
class ReferencePage {
public:
    ReferencePage(const TeletextPageRecord& record, int region, int option)
        : decoder_(vbi_decoder_new()) {
        if (!decoder_)
            return;
        vbi_teletext_set_default_region(decoder_, region);
        // Pages are only kept while someone listens for them.
        if (!vbi_event_handler_register(
                decoder_, VBI_EVENT_TTX_PAGE, [](vbi_event*, void*) {}, nullptr))
            return;
        std::vector<vbi_sliced> packets = pagePackets(record, option);
        // One packet a frame; the decoder ignores data stamped near time 0.
        double time = 1.0;
        for (vbi_sliced& p : packets)
            vbi_decode(decoder_, &p, 1, time += 0.04);
        fetched_ = vbi_fetch_vt_page(decoder_, &page_, 0x100, VBI_ANY_SUBNO, VBI_WST_LEVEL_1,
                                     kPageRows, 0);
    }
    ~ReferencePage() {
        if (fetched_)
            vbi_unref_page(&page_);
        if (decoder_)
            vbi_decoder_delete(decoder_);
    }
    ReferencePage(const ReferencePage&) = delete;
    ReferencePage& operator=(const ReferencePage&) = delete;

    [[nodiscard]] bool fetched() const { return fetched_; }
    [[nodiscard]] vbi_page& page() { return page_; }
    [[nodiscard]] const vbi_char& cell(int row, int column) const {
        return page_.text[row * page_.columns + column];
    }

private:
    vbi_decoder* decoder_;
    vbi_page page_{};
    bool fetched_ = false;
};

// A page whose row 1 holds the 13 national positions.
TeletextPageRecord nationalPositionsPage() {
    TeletextPageRecord record{};
    record.fill(0x20);
    for (int i = 0; i < kNationalPositionCount; ++i)
        record[pageCellOffset(1, i)] = kNationalPositions[static_cast<std::size_t>(i)];
    return record;
}

// Where the box's sets knowingly differ from the reference decoder.
struct Difference {
    int set;
    int position; // index into the national positions
    char32_t ours, theirs;
};
const Difference kDifferences[] = {
    {0, 8, U'―', U'—'},  // the long bar: a horizontal bar, theirs an em dash
    {7, 1, U'½', U'Ë'},  // the box's Serbo-croat set has ½ here
    {7, 5, U'Đ', U'Ð'},  // D with stroke; theirs the look-alike eth
    {7, 11, U'đ', U'ð'}, // the same in lower case
    {9, 5, U'Ă', U'Ǎ'},  // Romanian A with breve; theirs A with caron
    {9, 6, U'Î', U'Í'},  // Romanian I with circumflex; theirs with acute
    {9, 11, U'ă', U'ǎ'}, // the breve in lower case
};

TEST(ZvbiReference, NationalSetsShowTheSameCharacters) {
    struct Set {
        int set;
        int region; // their table of national options, in steps of 8
        int option; // C12-C14 in transmission order
    };
    // Region 0: 0 English, 1 German, 2 Swedish, 3 Italian, 4 French,
    // 5 Spanish, 6 Czech; region 8: 0 Polish; region 24 (East European):
    // 5 Serbo-croat, 7 Romanian.
    const Set sets[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2},  {3, 0, 3}, {4, 0, 4},
                        {5, 0, 5}, {6, 8, 0}, {7, 24, 5}, {8, 0, 6}, {9, 24, 7}};
    for (const Set& s : sets) {
        ReferencePage reference(nationalPositionsPage(), s.region, s.option);
        ASSERT_TRUE(reference.fetched()) << s.set;
        for (int i = 0; i < kNationalPositionCount; ++i) {
            const char32_t theirs = reference.cell(1, i).unicode;
            const char32_t ours = nationalCharacter(s.set, i);
            bool known = false;
            for (const Difference& d : kDifferences)
                known = known ||
                        (d.set == s.set && d.position == i && d.ours == ours && d.theirs == theirs);
            EXPECT_TRUE(known || ours == theirs)
                << "set " << s.set << " code 0x" << std::hex
                << int(kNationalPositions[static_cast<std::size_t>(i)]) << ": ours U+"
                << static_cast<unsigned>(ours) << ", theirs U+" << static_cast<unsigned>(theirs);
        }
        if (s.region == 0) {
            // The box's record holds the same control byte in its own bit
            // order; the automatic choice must find the same set.
            TeletextPageRecord record{};
            record[kHeaderControlOffset + kHeaderControlBytes - 1] =
                hammingEncode(static_cast<int>(lastControl(s.option)));
            EXPECT_EQ(automaticCharacterSet(record), s.set);
        }
    }
}

// ---- drawing ------------------------------------------------------------
//
// Their cells are 12 x 10 pixels, ours 16 x 20. Each of their pixels is
// compared with ours at the same place in the cell (x scaled by 4/3, every
// second pixel row), so a cell agrees when both draw the same colours in the
// same places. Two differences remain, each checked on its own terms:
// - letters: glyph shapes are each decoder's own; ours must be our glyph of
//   the character they show, in their colours;
// - separated mosaics: their gaps are at the right of each block and below
//   it, ours at both sides and above; the same blocks must be lit in their
//   colours.

constexpr int kTheirWidth = 12;
constexpr int kTheirHeight = 10;

Rgb theirColour(const vbi_page& page, unsigned index) {
    const vbi_rgba c = page.color_map[index < 40 ? index : 0];
    return Rgb{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
               static_cast<std::uint8_t>(c >> 16)};
}

// Their drawn page, one colour a pixel.
class TheirCanvas {
public:
    TheirCanvas(vbi_page& page, bool reveal)
        : width_(page.columns * kTheirWidth),
          pixels_(static_cast<std::size_t>(width_ * page.rows * kTheirHeight)) {
        vbi_draw_vt_page(&page, VBI_PIXFMT_RGBA32_LE, pixels_.data(), reveal, 1);
    }
    [[nodiscard]] Rgb at(int row, int column, int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<std::size_t>((row * kTheirHeight + y) * width_ +
                                                                 column * kTheirWidth + x)];
        return Rgb{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                   static_cast<std::uint8_t>(p >> 16)};
    }

private:
    int width_;
    std::vector<std::uint32_t> pixels_;
};

Rgb ourAt(const PageImage& image, int row, int column, int x, int y) {
    return image.rgb(16 * column + (2 * x + 1) * 16 / (2 * kTheirWidth),
                     test::screenTop(row) + 2 * y);
}

enum class Half { Whole, Upper, Lower };
Half halfOf(const vbi_char& c) {
    if (c.size == VBI_DOUBLE_HEIGHT)
        return Half::Upper;
    if (c.size == VBI_DOUBLE_HEIGHT2)
        return Half::Lower;
    return Half::Whole;
}

// Glyph row shown at pixel row y (0..19) of a cell.
int glyphRowAt(int y, Half half) {
    switch (half) {
    case Half::Upper:
        return y / 4;
    case Half::Lower:
        return 5 + y / 4;
    case Half::Whole:
        break;
    }
    return y / 2;
}

// Our glyph of the character they show; nullptr where we have none.
const GlyphRows* ourGlyph(unsigned unicode) {
    if (unicode == 0x25A0) // their name for the full block 0x7F
        return glyphForCharacter(0x7F);
    if (unicode == 0x2014) // the English long bar, see kDifferences
        return glyphForCharacter(U'―');
    return glyphForCharacter(unicode);
}

bool isMosaic(unsigned unicode) {
    return vbi_is_gfx(unicode);
}
bool isSeparatedMosaic(unsigned unicode) {
    return isMosaic(unicode) && (unicode & 0x20) == 0;
}

// Our whole 16 x 20 cell is the glyph in the colours.
bool ourCellIsGlyph(const PageImage& image, int row, int column, const GlyphRows& glyph, Half half,
                    Rgb fg, Rgb bg) {
    for (int y = 0; y < 20; ++y) {
        const std::uint16_t bits = glyph[static_cast<std::size_t>(glyphRowAt(y, half))];
        for (int x = 0; x < 16; ++x) {
            const Rgb want = (bits >> (15 - x)) & 1 ? fg : bg;
            if (!(image.rgb(16 * column + x, test::screenTop(row) + y) == want))
                return false;
        }
    }
    return true;
}

// Which of the six blocks of a mosaic cell hold the foreground, and whether
// every pixel is the foreground or the background.
struct Blocks {
    bool lit[3][2] = {};
    bool twoColours = true;
    friend bool operator==(const Blocks& a, const Blocks& b) {
        for (int band = 0; band < 3; ++band) {
            for (int side = 0; side < 2; ++side) {
                if (a.lit[band][side] != b.lit[band][side])
                    return false;
            }
        }
        return a.twoColours && b.twoColours;
    }
};

template <typename PixelAt> Blocks blocksOf(PixelAt pixel, Half half, Rgb fg, Rgb bg) {
    Blocks b;
    for (int y = 0; y < kTheirHeight; ++y) {
        const int g = glyphRowAt(2 * y, half);
        const int band = g < 3 ? 0 : (g < 7 ? 1 : 2);
        for (int x = 0; x < kTheirWidth; ++x) {
            const Rgb p = pixel(x, y);
            b.twoColours = b.twoColours && (p == fg || p == bg);
            if (p == fg && !(fg == bg))
                b.lit[band][x < kTheirWidth / 2 ? 0 : 1] = true;
        }
    }
    return b;
}

std::string cellArt(const TheirCanvas& theirs, const PageImage& ours, int row, int column) {
    std::ostringstream out;
    for (int y = 0; y < kTheirHeight; ++y) {
        for (int x = 0; x < kTheirWidth; ++x)
            out << (theirs.at(row, column, x, y) == Rgb{} ? '.' : '#');
        out << "   ";
        for (int x = 0; x < kTheirWidth; ++x)
            out << (ourAt(ours, row, column, x, y) == Rgb{} ? '.' : '#');
        out << '\n';
    }
    return out.str();
}

struct Comparison {
    int sameDrawn = 0;      // cells with a foreground that agree pixel for pixel
    int glyphShapes = 0;    // letters: the same character in the same colours
    int separationGaps = 0; // separated mosaics: the same blocks in the same colours
    int known = 0;          // listed differences
    std::vector<std::string> faults;
};

// A cell where we knowingly draw otherwise, and why.
struct KnownDifference {
    int row, column;
    const char* why;
};

// Rows 1-23 (the header row carries their clock and page number) of record
// drawn by both, cell by cell. A listed cell must differ; any other must
// agree as described above.
Comparison comparePage(const TeletextPageRecord& record, int region, int option, int ourSet,
                       bool reveal, const std::vector<KnownDifference>& known) {
    Comparison result;
    ReferencePage reference(record, region, option);
    if (!reference.fetched()) {
        result.faults.push_back("the reference decoder did not take the page");
        return result;
    }
    const TheirCanvas theirs(reference.page(), reveal);
    TeletextRenderer renderer;
    if (!renderer.selectCharacterSet(ourSet)) {
        result.faults.push_back("character set refused");
        return result;
    }
    renderer.setReveal(reveal);
    renderer.renderPage(record, RenderMode::Screen);
    const PageImage& ours = renderer.pageImage();

    for (int row = 1; row < kPageRows; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            const vbi_char& c = reference.cell(row, column);
            const Rgb fg = theirColour(reference.page(), c.foreground);
            const Rgb bg = theirColour(reference.page(), c.background);
            bool same = true;
            bool drawn = false;
            for (int y = 0; y < kTheirHeight; ++y) {
                for (int x = 0; x < kTheirWidth; ++x) {
                    const Rgb t = theirs.at(row, column, x, y);
                    same = same && t == ourAt(ours, row, column, x, y);
                    drawn = drawn || !(t == bg);
                }
            }
            bool listed = false;
            for (const KnownDifference& k : known)
                listed = listed || (k.row == row && k.column == column);
            if (listed) {
                if (same)
                    result.faults.push_back("row " + std::to_string(row) + " column " +
                                            std::to_string(column) +
                                            ": listed as different, drawn alike\n");
                result.known += !same;
                continue;
            }
            if (same) {
                result.sameDrawn += drawn;
                continue;
            }
            const Half half = halfOf(c);
            const GlyphRows* glyph = ourGlyph(c.unicode);
            if (!isMosaic(c.unicode) && glyph &&
                ourCellIsGlyph(ours, row, column, *glyph, half, fg, bg)) {
                ++result.glyphShapes;
                continue;
            }
            if (isSeparatedMosaic(c.unicode)) {
                const Blocks theirBlocks = blocksOf(
                    [&](int x, int y) { return theirs.at(row, column, x, y); }, half, fg, bg);
                const Blocks ourBlocks = blocksOf(
                    [&](int x, int y) { return ourAt(ours, row, column, x, y); }, half, fg, bg);
                if (theirBlocks == ourBlocks) {
                    ++result.separationGaps;
                    continue;
                }
            }
            std::ostringstream fault;
            fault << "row " << row << " column " << column << ": theirs U+" << std::hex << c.unicode
                  << std::dec << " fg " << c.foreground << " bg " << c.background << " size "
                  << c.size << " (theirs left, ours right)\n"
                  << cellArt(theirs, ours, row, column);
            result.faults.push_back(fault.str());
        }
    }
    return result;
}

std::string faultList(const Comparison& c) {
    std::string all;
    for (const std::string& f : c.faults)
        all += f;
    return all;
}

// Rows of a page from column 0; the header asks for national option `option`.
TeletextPageRecord pageOf(int option, std::initializer_list<std::pair<int, std::string>> rows) {
    TeletextPageRecord record = test::blankPage(static_cast<int>(lastControl(option)));
    for (const auto& [row, bytes] : rows)
        test::put(record, row, 0, bytes);
    return record;
}

constexpr int kModeChangeRow = 19;
constexpr int kSizeChangeRow = 20;

// Every mosaic and letter, the colours, backgrounds, conceal and double
// height on an English and a German page: the Level 1 cases of the teletext
// standard.
TEST(ZvbiReference, PagesLookTheSame) {
    auto codes = [](int first, int last) {
        std::string s;
        for (int c = first; c <= last; ++c)
            s += static_cast<char>(c);
        return s;
    };
    const std::initializer_list<std::pair<int, std::string>> rows = {
        {1, "\x17" + codes(0x20, 0x3F)},
        {2, "\x17" + codes(0x60, 0x7F)},
        {3, "\x17\x1A" + codes(0x20, 0x3F)},
        {4, "\x17\x1A" + codes(0x60, 0x7F)},
        {5, "\x07" + codes(0x20, 0x3F)},
        {6, "\x07" + codes(0x40, 0x5F)},
        {7, "\x07" + codes(0x60, 0x7F)},
        {8, "\x01R\x02G\x03Y\x04"
            "B\x05M\x06"
            "C\x07W\x11\x7F\x12\x7F\x13\x7F\x14\x7F\x15\x7F\x16\x7F\x17\x7F"},
        {9, "\x04\x1D\x07white on blue\x1C black\x13\x1D\x14\x7F\x2C\x1C\x7F"},
        {10, "\x18hidden\x03shown \x18\x11\x7F\x7F\x12\x7F"},
        // Not 0x0E and 0x0F: they draw double width and size even at
        // Level 1, where we ignore them as Level 1 decoders do.
        {11, "\x08"
             "flash\x09steady\x0A\x0B\x1B"
             "end"},
        {12, "\x03"
             "A\x0D"
             "BIG\x11\x7F\x35\x0C"
             "small"},
        {13, "this row is hidden under the big one"},
        {14, "\x06"
             "below\x0D"},
        // The Level 1 hold examples: the block held across a colour change,
        // a capital between mosaics, a form change, a mode change, a size
        // change, and a hold before any mosaic.
        {16, "\x11\x7F\x1E\x13\x7F"},
        {17, "\x11\x35\x1E"
             "R\x12\x13\x7F"},
        {18, "\x11\x7F\x1E\x1A\x7F\x19\x1B\x12\x7F"},
        {kModeChangeRow, "\x11\x7F\x1E\x01x\x11\x12\x7F"},
        {kSizeChangeRow, "\x11\x7F\x1E\x0C\x12\x0D\x13\x7F"},
        {22, "\x11\x1E"
             "A\x12\x7F\x1F\x13"},
        // A weather map: separated land with labels blasting through.
        {23, "\x12\x1A\x1E\x7F\x7FPARTLY\x14\x7F\x7F CLOUDY\x11\x1F\x7F\x40\x5B\x5E"},
    };
    // The reference decoder keeps the held mosaic across a change to
    // alphanumerics and back and across a change of size; the standard
    // starts it afresh there ("providing there has been no intervening
    // change in either the alphanumerics/graphics or the normal/double
    // height modes"), and so do we. And it draws the double height code's
    // own cell (here the held block) in single height, where we draw that
    // cell, like every cell after the code, twice as high.
    const std::vector<KnownDifference> known = {
        {kModeChangeRow, 6, "held block kept across alphanumerics"},
        {kSizeChangeRow + 1, 5, "the double height code's cell: its lower half"},
        {kSizeChangeRow, 6, "held block kept across a change of size"},
        {kSizeChangeRow + 1, 6, "its lower half"},
    };
    struct Case {
        const char* what;
        int option; // national option in the header
        bool reveal;
    };
    const Case cases[] = {
        {"English page", 0, false},
        {"German page", 1, false},
        {"English page revealed", 0, true},
    };
    for (const Case& c : cases) {
        const TeletextPageRecord record = pageOf(c.option, rows);
        const Comparison result =
            comparePage(record, 0, c.option, kAutomaticCharacterSet, c.reveal, known);
        EXPECT_TRUE(result.faults.empty()) << c.what << ":\n" << faultList(result);
        // Mosaics, letters and separated mosaics were drawn by both, not
        // compared blank.
        EXPECT_GT(result.sameDrawn, 100) << c.what;
        EXPECT_GT(result.glyphShapes, 100) << c.what;
        EXPECT_GT(result.separationGaps, 50) << c.what;
        EXPECT_EQ(result.known, static_cast<int>(known.size())) << c.what;
    }
}

// The stand-in's page, as the demo shows it.
TEST(ZvbiReference, StandInPageLooksTheSame) {
    const boxsim::PageRecord page = boxsim::generatedPage(100, 0);
    TeletextPageRecord record;
    std::copy(page.begin(), page.end(), record.begin());
    const Comparison result = comparePage(record, 0, 0, kAutomaticCharacterSet, false, {});
    EXPECT_TRUE(result.faults.empty()) << faultList(result);
    EXPECT_GT(result.sameDrawn, 30);
    EXPECT_GT(result.glyphShapes, 300);
    EXPECT_GT(result.separationGaps, 5);
}

} // namespace
} // namespace cf
