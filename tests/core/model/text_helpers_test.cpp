/*
 * Tests the name codec and the display formatters. decodeName turns up to 20 sixteen-bit name
 * units into single-byte text and encodeName does the reverse. In new format, pairs led by C2 or
 * C3 join into one text byte, 0xFF ends a name and only the low byte of a unit is stored; old
 * format copies bytes as they are. A round-trip test ties the encoder to the decoder, and the last
 * tests pin the exact output of the position, polarisation, PID and satellite-number formatters.
 */
#include "core/model/text_helpers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace cf {
namespace {

// Each value is kept as given, truncated to 16 bits, so a unit can carry a high byte.
std::vector<std::uint16_t> units(std::initializer_list<unsigned> values) {
    std::vector<std::uint16_t> u;
    for (unsigned v : values)
        u.push_back(static_cast<std::uint16_t>(v));
    return u;
}

// Going through unsigned char makes bytes above 0x7F become units 0x80 to 0xFF rather than
// sign-extended values.
std::vector<std::uint16_t> unitsOf(std::string_view bytes) {
    std::vector<std::uint16_t> u;
    for (char c : bytes)
        u.push_back(static_cast<unsigned char>(c));
    return u;
}

struct DecodeCase {
    const char* what;
    std::vector<std::uint16_t> units;
    bool newFormat;
    std::string expected;
};

TEST(DecodeName, Cases) {
    // In new format, C2 followed by A0 to BF gives that byte and C3 followed by 80 to BF gives the
    // byte plus 0x40, so A4 becomes E4. Any other pair, or a lead above C3, gives 0xAD and uses up
    // both units, which is why the 'x' after C2 41 survives. A unit whose high byte is set is
    // copied as its low byte and is not taken as a lead.
    const std::vector<DecodeCase> cases{
        {"20 bytes without end mark decode whole", unitsOf("ABCDEFGHIJKLMNOPQRST"), true,
         "ABCDEFGHIJKLMNOPQRST"},
        {"20 bytes old format", unitsOf("ABCDEFGHIJKLMNOPQRST"), false, "ABCDEFGHIJKLMNOPQRST"},
        {"C3 A4 is a-umlaut", units({'K', 0xC3, 0xA4, 's', 'e', 0}), true, "K\xE4se"},
        {"C2 B0 is the degree sign", units({0xC2, 0xB0, 0}), true, "\xB0"},
        {"C2 with a byte below A0", units({0xC2, 0x41, 'x', 0}), true, "\xADx"},
        {"C3 with a byte outside 80..BF", units({0xC3, 0x41, 0}), true, "\xAD"},
        {"C4 81 is beyond ISO-8859-1", units({'a', 0xC4, 0x81, 'b', 0}), true,
         "a\xAD"
         "b"},
        {"CF lead", units({0xCF, 0xBF, 0}), true, "\xAD"},
        {"0xFF ends a new-format name", units({'A', 'B', 0xFF, 'C', 0}), true, "AB"},
        {"0xFF is a character in old format", units({'A', 0xFF, 'C', 0}), false,
         "A\xFF"
         "C"},
        {"old format copies lead bytes", units({0xC3, 0xA4, 0}), false, "\xC3\xA4"},
        {"only the low byte of a unit counts", units({0x1241, 0x0042, 0}), true, "AB"},
        {"a 16-bit unit is no lead byte", units({0x01C3, 0xA4, 0}), true, "\xC3\xA4"},
    };
    for (const auto& c : cases) {
        auto u = c.units;
        // A zero unit ends the name, and without one all counted units are decoded.
        EXPECT_EQ(decodeName(u.data(), u.size(), c.newFormat), c.expected) << c.what;
    }
}

// A lead in the last counted unit has no partner to read, so it is output as its own byte, and a
// partner lying past the count is never looked at.
TEST(DecodeName, LoneLeadByteInLastUnitIsOutputAsItself) {
    auto u = unitsOf("ABCDEFGHIJKLMNOPQRS");
    u.push_back(0xC3);
    EXPECT_EQ(decodeName(u.data(), u.size(), true), "ABCDEFGHIJKLMNOPQRS\xC3");
    // The same lead byte with a partner outside the count is not joined with it.
    auto v = units({'x', 0xC3, 0xA4});
    EXPECT_EQ(decodeName(v.data(), 2, true), "x\xC3");
}

// A count of 21 is refused with empty text in both formats, while a smaller count decodes just
// that many units.
TEST(DecodeName, CountAboveTwentyYieldsEmptyText) {
    auto u = unitsOf("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(decodeName(u.data(), 21, true), "");
    EXPECT_EQ(decodeName(u.data(), 21, false), "");
    EXPECT_EQ(decodeName(u.data(), 5, false), "ABCDE");
}

struct EncodeCase {
    const char* what;
    std::string text;
    bool newFormat;
    std::vector<std::uint16_t> expected; // the first units; the rest must be 0
};

// In new format, bytes A0 to BF are written as C2 plus the byte and bytes C0 to FF as C3 plus the
// byte minus 0x40, so E4 becomes C3 A4. Bytes 80 to 9F are dropped. A pair is written only if both
// of its units fit within 20, and every unit after the text must be zeroed.
TEST(EncodeName, Cases) {
    const std::vector<EncodeCase> cases{
        {"ASCII", "Kanal 1", true, unitsOf("Kanal 1")},
        {"a-umlaut", "K\xE4se", true, units({'K', 0xC3, 0xA4, 's', 'e'})},
        {"A0..BF get the lead C2", "1\xB0", true, units({'1', 0xC2, 0xB0})},
        {"C1 controls are dropped",
         "a\x85"
         "b\x9F"
         "c",
         true, unitsOf("abc")},
        {"old format stores bytes unchanged", "K\xE4\x85", false, units({'K', 0xE4, 0x85})},
        {"only 20 bytes of the text are taken", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", false,
         unitsOf("ABCDEFGHIJKLMNOPQRST")},
        {"a pair that ends at byte 20 fits", "ABCDEFGHIJKLMNOPQR\xE4", true,
         units({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',  'J',
                'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 0xC3, 0xA4})},
        // 19 ASCII then an umlaut: the pair does not fit at all, the lead would be byte 20.
        {"lead as byte 20 becomes 0", "ABCDEFGHIJKLMNOPQRS\xE4", true,
         unitsOf("ABCDEFGHIJKLMNOPQRS")},
        {"non-ASCII name cut to what fits", "\xE4\xF6\xFC\xE4\xF6\xFC\xE4\xF6\xFC\xE4\xF6", true,
         units({0xC3, 0xA4, 0xC3, 0xB6, 0xC3, 0xBC, 0xC3, 0xA4, 0xC3, 0xB6,
                0xC3, 0xBC, 0xC3, 0xA4, 0xC3, 0xB6, 0xC3, 0xBC, 0xC3, 0xA4})},
    };
    for (const auto& c : cases) {
        std::uint16_t out[kNameUnits];
        // The 0xEEEE prefill makes any unit that encodeName leaves unwritten fail the zero check
        // below.
        std::fill(std::begin(out), std::end(out), 0xEEEE);
        encodeName(c.text, out, c.newFormat);
        for (std::size_t i = 0; i < kNameUnits; ++i) {
            const unsigned want = i < c.expected.size() ? c.expected[i] : 0;
            EXPECT_EQ(out[i], want) << c.what << " unit " << i;
        }
    }
}

// Each text still fits 20 units after encoding, so both formats must decode to exactly the input.
TEST(EncodeName, DecodesBackToTheText) {
    for (const char* text : {"T\xE9l\xE9 Riviera", "\xD6ko Kanal", "Caf\xE9 \xC9toile", "Plain"}) {
        for (bool nf : {true, false}) {
            std::uint16_t u[kNameUnits];
            encodeName(text, u, nf);
            EXPECT_EQ(decodeName(u, kNameUnits, nf), text) << text;
        }
    }
}

// Positions are tenths of a degree: up to 1800 they print as east with 'O', and above that as west
// at 3600 minus the value, so 1801 gives 179.9 and 3550 gives 5.0.
TEST(FormatPosition, EastAndWest) {
    const std::vector<std::pair<unsigned, std::string>> cases{
        {0, "0.0\xB0 O"},      {192, "19.2\xB0 O"}, {1800, "180.0\xB0 O"},
        {1801, "179.9\xB0 W"}, {3550, "5.0\xB0 W"}, {3599, "0.1\xB0 W"},
    };
    for (const auto& [pos, text] : cases)
        EXPECT_EQ(formatPosition(pos), text) << pos;
}

// Only the low byte is looked at, so 0x103 acts as 3 and 0x100 as 0; any low byte above 3 gives
// "-".
TEST(PolarisationLetter, LowByteDecides) {
    const std::vector<std::pair<unsigned, std::string>> cases{
        {0, "H"}, {1, "V"}, {2, "L"}, {3, "R"}, {4, "-"}, {0xFF, "-"}, {0x103, "R"}, {0x100, "H"},
    };
    for (const auto& [v, letter] : cases)
        EXPECT_STREQ(polarisationLetter(v), letter.c_str()) << v;
}

// Hex output needs both flags set and is padded to four digits. The value is first cut to 16 bits,
// so 0x12345 becomes 0x2345, printed as "2345" in hex or as 9029 in decimal.
TEST(FormatPid, HexOnlyForPidsWithHexDisplay) {
    EXPECT_EQ(formatPid(0x1FF, true, true), "01FF");
    EXPECT_EQ(formatPid(0x1FF, true, false), "511");
    EXPECT_EQ(formatPid(11954, false, true), "11954"); // a frequency stays decimal
    EXPECT_EQ(formatPid(0x12345, true, true), "2345"); // 16 bits are taken
    EXPECT_EQ(formatPid(0x12345, false, false), "9029");
}

// The index is printed plus one, modulo 256, so 0 gives "1" and 255 gives "0".
TEST(FormatSatelliteNumber, ModuloTwoFiftySix) {
    EXPECT_EQ(formatSatelliteNumber(0), "1");
    EXPECT_EQ(formatSatelliteNumber(49), "50");
    EXPECT_EQ(formatSatelliteNumber(255), "0");
}

} // namespace
} // namespace cf
