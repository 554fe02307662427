#include "core/tools/page_links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace cf {
namespace {

// A page of spaces with text written at row 5 from column 0.
TeletextPageRecord pageWithRow(const std::string& text, int row = 5) {
    TeletextPageRecord r{};
    r.fill(0x20);
    for (std::size_t i = 0; i < text.size() && i < kPageColumns; ++i)
        r[pageCellOffset(row, static_cast<int>(i))] = static_cast<std::uint8_t>(text[i]);
    return r;
}

TEST(PageLinks, ThreeDigitRunsAreLinks) {
    struct Case {
        const char* text;
        int column;
        int expected;
    };
    const Case cases[] = {
        {"see 301 now", 4, 301},                      // first digit
        {"see 301 now", 6, 301},                      // last digit
        {"see 301 now", 3, -1},                       // the space before
        {"see 301 now", 7, -1},                       // the space after
        {"301", 0, 301},                              // at the left edge
        {"Sport>899", 8, 899},                        // punctuation bounds the run
        {"p.100-199", 6, 199},                        // two runs, the second one
        {"p.100-199", 2, 100},   {"Tel 0301", 5, -1}, // four digits: a number, not a page
        {"07:45", 0, -1},                             // two digits
        {"see 050", 5, -1},                           // below 100
        {"see 950", 5, -1},                           // above 899
        {"x 12", 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageNumberAt(pageWithRow(c.text), 5, c.column), c.expected)
            << c.text << " @" << c.column;
}

TEST(PageLinks, ParityBitIsIgnoredAndPlacesOutsideThePageGiveNothing) {
    TeletextPageRecord r = pageWithRow("go 123");
    r[pageCellOffset(5, 4)] |= 0x80;
    EXPECT_EQ(pageNumberAt(r, 5, 3), 123);

    // A run that ends at the right edge is bounded there, not by the next row.
    TeletextPageRecord edge = pageWithRow("");
    std::memcpy(&edge[pageCellOffset(7, 37)], "456", 3);
    edge[pageCellOffset(8, 0)] = '7';
    EXPECT_EQ(pageNumberAt(edge, 7, 39), 456);

    const TeletextPageRecord header = pageWithRow("    123", 0);
    EXPECT_EQ(pageNumberAt(header, 0, 5), -1); // the header row
    for (const auto& [row, column] : {std::pair{-1, 0}, {24, 0}, {5, -1}, {5, 40}})
        EXPECT_EQ(pageNumberAt(r, row, column), -1) << row << "," << column;
}

} // namespace
} // namespace cf
