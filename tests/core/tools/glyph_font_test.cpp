/*
 * Tests the teletext glyph font: glyphForCharacter maps characters to bitmaps of kGlyphRows rows
 * (null when unknown), and GlyphFont holds a text table and a mosaic table indexed by code 0x20 to
 * 0x7F. The mosaic table follows a block rule where each row is a 16-bit mask, with 0xFF00 as the
 * left half and 0x00FF as the right. selectNationalSet changes a font's state, so one font is
 * switched through every set while a default-constructed one serves as the reference. Lookups
 * outside the tables give empty glyphs or zero values.
 */
#include "core/tools/glyph_font.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace cf {
namespace {

// Every character the pages can show: printable ASCII and the national sets.
std::vector<char32_t> shownCharacters() {
    std::vector<char32_t> all;
    // Starts at 0x21 because the space is blank by design and is checked on its own. National
    // characters may repeat ASCII ones.
    for (char32_t c = 0x21; c <= 0x7F; ++c)
        all.push_back(c);
    for (int set = 0; set < kNationalSetCount; ++set) {
        for (int i = 0; i < kNationalPositionCount; ++i)
            all.push_back(nationalCharacter(set, i));
    }
    return all;
}

TEST(GlyphFont, EveryCharacterHasItsOwnVisibleGlyph) {
    std::map<GlyphRows, char32_t> seen;
    for (char32_t c : shownCharacters()) {
        const GlyphRows* g = glyphForCharacter(c);
        ASSERT_NE(g, nullptr) << static_cast<unsigned>(c);
        EXPECT_NE(*g, GlyphRows{}) << static_cast<unsigned>(c);
        // Keyed by bitmap: a different character with the same bitmap fails. The same character
        // reached again, through ASCII or another set, is accepted.
        const auto [it, added] = seen.emplace(*g, c);
        EXPECT_TRUE(added || it->second == c)
            << static_cast<unsigned>(c) << " looks like " << static_cast<unsigned>(it->second);
    }
    EXPECT_EQ(*glyphForCharacter(U' '), GlyphRows{});
    EXPECT_EQ(glyphForCharacter(U'Ω'), nullptr);
}

TEST(GlyphFont, MosaicsFollowTheBlockRule) {
    constexpr std::uint16_t L = 0xFF00, R = 0x00FF, F = 0xFFFF;
    struct Case {
        int code;
        std::uint16_t top, middle, bottom; // bands: rows 0-2, 3-6, 7-9
    };
    const Case cases[] = {
        {0x20, 0, 0, 0}, {0x21, L, 0, 0}, {0x22, R, 0, 0}, {0x24, 0, L, 0},
        {0x28, 0, R, 0}, {0x30, 0, 0, L}, {0x60, 0, 0, R}, {0x35, L, L, L},
        {0x6A, R, R, R}, {0x7F, F, F, F}, {0x3F, F, F, L}, {0x6C, 0, F, R},
    };
    const GlyphFont font;
    for (const Case& c : cases) {
        const GlyphRows& g = font.mosaic(c.code);
        for (int r = 0; r < kGlyphRows; ++r) {
            const std::uint16_t want = r < 3 ? c.top : (r < 7 ? c.middle : c.bottom);
            EXPECT_EQ(g[static_cast<std::size_t>(r)], want) << std::hex << c.code << " row " << r;
        }
    }
}

// The national positions change in the text glyphs and, for the capitals
// that blast through mosaics, in the mosaic glyphs too; blocks never change.
TEST(GlyphFont, NationalSetsReplaceOnlyTheNationalGlyphs) {
    GlyphFont font;
    const GlyphFont stored;
    // The default set has ß at 0x7E.
    EXPECT_EQ(stored.text(0x7E), *glyphForCharacter(U'ß'));
    for (int set = 0; set < kNationalSetCount; ++set) {
        font.selectNationalSet(set);
        for (int code = 0x20; code <= 0x7F; ++code) {
            const int position = nationalPositionIndex(code);
            // nationalPositionIndex is -1 for codes that are not national positions (0x41 is one),
            // so those keep their ASCII glyph.
            const char32_t c = position >= 0 ? nationalCharacter(set, position) : char32_t(code);
            EXPECT_EQ(font.text(code), *glyphForCharacter(c)) << set << ' ' << code;
            // Blast-through codes show their text glyph in mosaic mode, and every other mosaic
            // stays as stored.
            EXPECT_EQ(font.mosaic(code),
                      isBlastThrough(code) ? font.text(code) : stored.mosaic(code))
                << set << ' ' << code;
        }
    }
    // Set 10 is ignored, so the last set chosen in the loop stays in effect, with î at 0x7E.
    font.selectNationalSet(10); // not a set: nothing changes
    EXPECT_EQ(font.text(0x7E), *glyphForCharacter(U'î'));
    EXPECT_EQ(stored.mosaic(0x5B), *glyphForCharacter(U'Ä'));
}

TEST(GlyphFont, OutOfRangeLookupsAreHarmless) {
    const GlyphFont font;
    for (int code : {-1, 0, 0x1F, 0x80, 0xFF, 100000}) {
        EXPECT_EQ(font.text(code), GlyphRows{}) << code;
        EXPECT_EQ(font.mosaic(code), GlyphRows{}) << code;
    }
    // Bad set or position numbers give 0 from nationalCharacter and '?' from nationalTextByte.
    EXPECT_EQ(nationalCharacter(10, 0), 0U);
    EXPECT_EQ(nationalCharacter(0, 13), 0U);
    EXPECT_EQ(nationalTextByte(-1, 0), '?');
    EXPECT_EQ(nationalPositionIndex(0x41), -1);
}

} // namespace
} // namespace cf
