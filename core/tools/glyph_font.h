#pragma once
// The teletext font: 192 glyphs of 16 x 10 pixels (each row drawn twice on
// screen, giving the 16 x 20 cell). Glyphs 0..95 are the text characters
// 0x20..0x7F, glyphs 96..191 the mosaic-mode glyphs of the same codes. The 13
// national positions of the text glyphs show the selected national set; the
// font as constructed holds the German set there.

#include <array>
#include <cstdint>

namespace cf {

inline constexpr int kGlyphRows = 10;
// One glyph: a 16-bit word per row, bit 15 the leftmost pixel.
using GlyphRows = std::array<std::uint16_t, kGlyphRows>;

inline constexpr int kNationalSetCount = 10; // values 0..9 of the character set
inline constexpr int kNationalPositionCount = 13;
inline constexpr std::array<std::uint8_t, kNationalPositionCount> kNationalPositions{
    0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
inline constexpr int kGermanSet = 1;

// In mosaic mode the codes 0x40..0x5F are letters (they blast through the
// mosaics), not block graphics.
[[nodiscard]] constexpr bool isBlastThrough(int code) {
    return code >= 0x40 && code <= 0x5F;
}

// Index of code within kNationalPositions, -1 when it is none of them.
[[nodiscard]] int nationalPositionIndex(int code);

// The character (Unicode) national set `set` (0..9) shows at national
// position `position` (0..12); 0 for an index outside those ranges.
[[nodiscard]] char32_t nationalCharacter(int set, int position);

// The Windows-1252 byte text output writes for that position ('?' outside).
[[nodiscard]] std::uint8_t nationalTextByte(int set, int position);

// The glyph the font has for a character: printable ASCII, 0x7F (a filled
// block) and every character of the national sets; nullptr for any other.
[[nodiscard]] const GlyphRows* glyphForCharacter(char32_t c);

class GlyphFont {
public:
    GlyphFont(); // the stored font, German set at the national positions

    // Text glyph of code 0x20..0x7F; any other code gives the space.
    [[nodiscard]] const GlyphRows& text(int code) const;
    // Mosaic-mode glyph of code 0x20..0x7F: 2 x 3 blocks for 0x20..0x3F and
    // 0x60..0x7F; for 0x40..0x5F, which blast through mosaics as letters,
    // the text glyph of the same code in the selected national set. Any
    // other code gives the space.
    [[nodiscard]] const GlyphRows& mosaic(int code) const;

    // Copies the 13 glyphs of national set `set` (0..9) into the text glyphs
    // and the blast-through glyphs; other values change nothing.
    void selectNationalSet(int set);

private:
    std::array<GlyphRows, 192> glyphs_{};
};

} // namespace cf
