#pragma once
// Hand-built teletext pages and read-back of drawn cells for the renderer's
// tests.

#include "core/tools/glyph_font.h"
#include "core/tools/teletext_image.h"
#include "core/tools/teletext_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace cf::test {

// A page of spaces with status 1 and a header asking for national set
// `headerSet` bits (the value of the last control byte before decoding).
inline TeletextPageRecord blankPage(int lastControlValue = 0) {
    TeletextPageRecord r{};
    r.fill(0x20);
    r[kPageStatusOffset] = 1;
    for (std::size_t i = 0; i < kHeaderControlBytes; ++i)
        r[kHeaderControlOffset + i] = hammingEncode(0);
    r[kHeaderControlOffset + kHeaderControlBytes - 1] = hammingEncode(lastControlValue);
    return r;
}

inline void put(TeletextPageRecord& r, int row, int column, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && column + static_cast<int>(i) < kPageColumns; ++i)
        r[pageCellOffset(row, column + static_cast<int>(i))] = static_cast<std::uint8_t>(bytes[i]);
}

inline constexpr GlyphRows kBlank{};

// Checks every pixel of the 16 x 20 cell whose top pixel row is `top`:
// glyph bits in fg, the rest in bg. doubled: glyph row i/2 on half-row i of
// a 16 x 40 area.
inline ::testing::AssertionResult cellIs(const TeletextBitmap& image, int top, int column,
                                         const GlyphRows& glyph, int fg, int bg,
                                         bool doubled = false) {
    const int halfRows = doubled ? 20 : 10;
    for (int h = 0; h < halfRows; ++h) {
        const std::uint16_t bits = glyph[static_cast<std::size_t>(doubled ? h / 2 : h)];
        for (int dy = 0; dy < 2; ++dy) {
            for (int x = 0; x < 16; ++x) {
                const int want = (bits >> (15 - x)) & 1 ? fg : bg;
                const int got = image.pixel(16 * column + x, top + 2 * h + dy);
                if (got != want)
                    return ::testing::AssertionFailure()
                           << "column " << column << " pixel (" << x << ", " << 2 * h + dy
                           << ") is " << got << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Top pixel row of page row `row` in the screen image and in the print image.
inline int screenTop(int row) {
    return 20 + 20 * row;
}
inline int printTop(int row) {
    return 20 * row;
}

} // namespace cf::test
