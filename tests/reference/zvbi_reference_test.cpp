// Our Hamming decoding and national character sets against an independent
// teletext decoder (libzvbi). Built only when the library is installed.

#include "core/tools/glyph_font.h"
#include "core/tools/teletext_page.h"
#include "core/tools/teletext_render.h"

#include <libzvbi.h>

#include <gtest/gtest.h>

#include <cstdio>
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

// A Level 1 page 100 whose row 1 holds the 13 national positions, in the
// packets a transmission carries, with C12-C14 = option.
std::vector<vbi_sliced> pagePackets(int option) {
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
    std::uint8_t* row = packet(1, 1);
    for (int i = 0; i < 40; ++i) {
        const int code =
            i < kNationalPositionCount ? kNationalPositions[static_cast<std::size_t>(i)] : ' ';
        row[i] = static_cast<std::uint8_t>(vbi_par8(static_cast<unsigned>(code)));
    }
    header(0x01); // ends page 100
    return packets;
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
        vbi_decoder* dec = vbi_decoder_new();
        ASSERT_NE(dec, nullptr);
        vbi_teletext_set_default_region(dec, s.region);
        // Pages are only kept while someone listens for them.
        ASSERT_TRUE(vbi_event_handler_register(
            dec, VBI_EVENT_TTX_PAGE, [](vbi_event*, void*) {}, nullptr));
        std::vector<vbi_sliced> packets = pagePackets(s.option);
        // One packet a frame; the decoder ignores data stamped near time 0.
        double time = 1.0;
        for (vbi_sliced& p : packets)
            vbi_decode(dec, &p, 1, time += 0.04);
        vbi_page page{};
        ASSERT_TRUE(vbi_fetch_vt_page(dec, &page, 0x100, VBI_ANY_SUBNO, VBI_WST_LEVEL_1, 25, 0))
            << s.set;
        for (int i = 0; i < kNationalPositionCount; ++i) {
            const char32_t theirs = page.text[page.columns * 1 + i].unicode;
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
        vbi_unref_page(&page);
        vbi_decoder_delete(dec);
    }
}

} // namespace
} // namespace cf
