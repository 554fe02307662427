/*
 * Checks the low-level decoding of a page record. It covers the Hamming code that guards single
 * nibbles, how the nibbles at bytes 3 to 6 combine into a subcode, and where a row and column fall
 * in the record.
 */
#include "core/tools/teletext_page.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

// Every byte from 0 to 255 is tried. Each one that decodes must encode back to itself, and exactly
// 16 decode. A byte one bit away from a code word gives -1 rather than a corrected value.
TEST(TeletextPage, HammingDecodesOnlyTheSixteenCodeWords) {
    int valid = 0;
    for (int b = 0; b < 256; ++b) {
        const int v = hammingDecode(static_cast<std::uint8_t>(b));
        if (v < 0)
            continue;
        ++valid;
        EXPECT_EQ(hammingEncode(v), b) << b;
    }
    EXPECT_EQ(valid, 16);
    EXPECT_EQ(hammingDecode(0xA8), 0);
    EXPECT_EQ(hammingDecode(0x57), 15);
    EXPECT_EQ(hammingDecode(0xA9), -1); // one bit off: no correction
}

// Nibbles are stored in bytes 3 to 6 in order. {9, 7, 0, 0} gives 79, and {3, 15, 0, 0} gives 73
// because only S2's low three bits count. A value of 10 in S1 or S3 makes the whole subcode -1.
TEST(TeletextPage, SubcodeRules) {
    struct Case {
        int s1, s2, s3, s4;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},     {5, 0, 0, 0, 5},   {9, 7, 0, 0, 79},  {3, 15, 0, 0, 73}, // S2 AND 7
        {0, 0, 9, 15, 3900}, {10, 0, 0, 0, -1}, {0, 0, 10, 0, -1},
    };
    for (const Case& c : cases) {
        TeletextPageRecord r{};
        r.fill(0x20);
        r[3] = hammingEncode(c.s1);
        r[4] = hammingEncode(c.s2);
        r[5] = hammingEncode(c.s3);
        r[6] = hammingEncode(c.s4);
        EXPECT_EQ(decodeSubcode(r), c.expected)
            << c.s1 << ' ' << c.s2 << ' ' << c.s3 << ' ' << c.s4;
    }
    TeletextPageRecord bad{};
    bad.fill(0x20);
    EXPECT_EQ(decodeSubcode(bad), -1); // 0x20 is no code word
}

// Each row takes 40 bytes after one leading byte, so row 23, column 39 is at 1 + 23 * 40 + 39 =
// 960.
TEST(TeletextPage, CellOffsets) {
    EXPECT_EQ(pageCellOffset(0, 0), 1u);
    EXPECT_EQ(pageCellOffset(0, 8), 9u);
    EXPECT_EQ(pageCellOffset(1, 0), 41u);
    EXPECT_EQ(pageCellOffset(23, 39), 960u);
}

} // namespace
} // namespace cf
