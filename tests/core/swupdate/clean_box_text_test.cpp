// The loader's OEM text as the program shows it.

#include "core/swupdate/clean_box_text.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(CleanBoxText, KeepsConvertsAndEvensOutLineEnds) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"\x81\n\r", "\xFC\r\n"}, // u umlaut, then the line end turned round
        {"Gr\xE1\xE1"
         "e\r\n",
         "Gr\xDF\xDF"
         "e\r\n"}, // sharp s
        {"\x8E\x99\x9A\x84\x94", "\xC4\xD6\xDC\xE4\xF6"},
        {"\x80\x87\x82\x8A", "\xC7\xE7\xE9\xE8"},
        {"a\x01"
         "b\x7F"
         "c\x9B"
         "d\xFF",
         "a b c d "},            // control bytes and OEM beyond 154
        {"\xB0\xC4\xDB", "   "}, // box drawing is not kept
        {"one\rtwo", "one two"}, // lone carriage return
        {"one\ntwo", "one two"}, // lone line feed after the start
        {"\nline", "\nline"},    // a line feed as the first byte stays
        {"a\n\rb\r\n", "a\r\nb\r\n"},
        {"a\r", "a "},
        {"005 Writing\r\n", "005 Writing\r\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanBoxText(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(CleanBoxText, CodePageTables) {
    // Every OEM byte maps to a distinct character, and the letters the
    // loader's text keeps all exist in Windows-1252.
    for (int b = 128; b <= 255; ++b)
        for (int c = b + 1; c <= 255; ++c)
            EXPECT_NE(oemToUnicode(static_cast<std::uint8_t>(b)),
                      oemToUnicode(static_cast<std::uint8_t>(c)));
    for (int b = 128; b <= 154; ++b)
        EXPECT_NE(unicodeToWindows1252(oemToUnicode(static_cast<std::uint8_t>(b))), '?') << b;
    EXPECT_EQ(unicodeToWindows1252(0x20AC), 0x80); // euro sign
    EXPECT_EQ(unicodeToWindows1252(0x0192), 0x83);
    EXPECT_EQ(unicodeToWindows1252(0x2591), '?');
}

} // namespace
} // namespace cf
