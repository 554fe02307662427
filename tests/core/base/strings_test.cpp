/*
 * Checks trimRight and the Latin-1/UTF-8 conversions: bytes 1 to 255 survive a round trip, and
 * each malformed or out-of-range UTF-8 sequence turns into a single question mark.
 */
#include "core/base/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace cf {
namespace {

TEST(TrimRight, RemovesTrailingWhiteSpaceOnly) {
    // Leading spaces stay; tab, carriage return and newline count as white space at the end.
    EXPECT_EQ(trimRight("  Kanal \t\r\n "), "  Kanal");
    EXPECT_EQ(trimRight("   "), "");
    EXPECT_EQ(trimRight("A\xA0"), "A\xA0");
}

TEST(Latin1Utf8, RoundTripAndReplacement) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(utf8ToLatin1(latin1ToUtf8(all)), all);
    EXPECT_EQ(latin1ToUtf8("K\xE4se"), "K\xC3\xA4se");
    EXPECT_EQ(utf8ToLatin1("\xE2\x82\xAC"), "?");       // euro sign is beyond U+00FF
    EXPECT_EQ(utf8ToLatin1("a\xC3"), "a?");             // cut-off sequence
    EXPECT_EQ(utf8ToLatin1("\xC3\x41"), "?A");          // bad continuation
    EXPECT_EQ(utf8ToLatin1("\xC1\x81"), "?");           // overlong ASCII
    EXPECT_EQ(utf8ToLatin1("\xF0\x9F\x98\x80x"), "?x"); // emoji
}

} // namespace
} // namespace cf
