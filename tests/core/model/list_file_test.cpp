// The .cxf format in memory: layout of what the writer produces, round trips
// of both generations, and every rejection of the parser.

#include "core/model/list_file.h"
#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace cf {
namespace {

using test::fixedTime;
using test::le32;
using test::putLe32;
using test::randomStore;

// Parses from a heap block of exactly the file's size, so that a read past
// the end is caught by AddressSanitizer.
ParseResult parseExact(const std::vector<std::uint8_t>& bytes, ListFileContents& out) {
    // The block has exactly the file's size, or one byte for an empty file. Even then, a length of
    // 0 is passed, so that byte must never be read.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
    if (!bytes.empty())
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    // The parser receives only the pointer and the length, so any read past bytes.size() falls
    // outside the heap block.
    return parseListFile(copy.get(), bytes.size(), out);
}

ChannelStore reload(const std::vector<std::uint8_t>& bytes) {
    ListFileContents c;
    // EXPECT rather than ASSERT, so a failed parse is reported and the load still runs on whatever
    // c holds.
    EXPECT_EQ(parseExact(bytes, c), ParseResult::Ok);
    ChannelStore s;
    loadIntoStore(s, std::move(c));
    return s;
}

TEST(ListFileLayout, NewFormatWithoutFavourites) {
    const ChannelStore s = randomStore(true, 7, 5, 4, 3, 0);
    const auto b = serializeListFile(s, fixedTime());
    // The new layout is a 68-byte header. Three satellites of 40 bytes start at 68, then four
    // transponders of 10 bytes, then 7+5 channel slots of 32 bytes.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "CXF2");
    EXPECT_EQ(le32(b, 4), 68u);
    EXPECT_EQ(le32(b, 8), 68u + 40 * 3);
    EXPECT_EQ(le32(b, 12), 68u + 40 * 3 + 10 * 4);
    EXPECT_EQ(le32(b, 16), 3u);
    EXPECT_EQ(le32(b, 20), 4u);
    EXPECT_EQ(le32(b, 24), 7u);
    EXPECT_EQ(le32(b, 28), 5u);
    // The text length is 31, the text fills 36 to 66, and the byte after it, at 67, is 0xFF.
    EXPECT_EQ(le32(b, 32), 31u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 67), "Chanforge 2.1  2024-03-05 07:09");
    EXPECT_EQ(b[67], 0xFF);
    // 68 + 120 + 40 + 384 = 612 bytes, with no favourites after the channels.
    EXPECT_EQ(b.size(), 68u + 40 * 3 + 10 * 4 + 32 * 12);
}

TEST(ListFileLayout, NewFormatWithFavouritesHasExtensionBlock) {
    const ChannelStore s = randomStore(true, 7, 5, 4, 3, 13);
    const auto b = serializeListFile(s, fixedTime());
    // With favourites, the header grows to 128 bytes, so the channels start at 128 + 120 + 40 =
    // 288.
    const std::uint32_t channels = 128 + 40 * 3 + 10 * 4;
    EXPECT_EQ(le32(b, 4), 128u);
    EXPECT_EQ(le32(b, 12), channels);
    EXPECT_EQ(b[67], 0xFF);
    const std::vector<std::uint8_t> magic{0x45, 0x58, 0x08, 0x01};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 68, b.begin() + 72), magic);
    // The favourites start at 288 + 12×32 = 672. Thirteen 16-bit words give a file of 698 bytes.
    EXPECT_EQ(le32(b, 72), channels + 32 * 12); // favourites follow the channel table
    EXPECT_EQ(le32(b, 76), 13u);
    // The unused rest of the extension block, 80 to 127, is filled with 0xFF.
    for (std::size_t i = 80; i < 128; ++i)
        EXPECT_EQ(b[i], 0xFF) << i;
    ASSERT_EQ(b.size(), channels + 32 * 12 + 2 * 13);
    const std::size_t fav = channels + 32 * 12;
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(b[fav + 2 * i] | (b[fav + 2 * i + 1] << 8), (*s.favourites)[i]);
}

TEST(ListFileLayout, PackedRecordsCarryEveryWordBit) {
    ChannelStore s = randomStore(true, 1, 0, 1, 1, 0);
    ChannelRecord& c = s.mainList->channels[0];
    // Every word has high bits set, so a writer that masked or dropped bits would show in the
    // bytes.
    c.w = {0xFFFF, 0xE001, 0xA002, 0x6003, 0x1234, 0xFC05, 'N', 'a', 'm', 'e'};
    SatelliteRecord& sat = s.mainList->satellites[0];
    sat.w.fill(0);
    sat.w[0] = 'S';
    sat.w[20] = 0xF0C0;
    sat.w[21] = 0xBEEF;
    sat.w[29] = 0x1357;
    const auto b = serializeListFile(s, fixedTime());
    // One satellite at 68 and one transponder of 10 bytes put the channel at 118.
    const std::size_t satAt = 68, chAt = 68 + 40 + 10;
    EXPECT_EQ(b[satAt], 'S');
    EXPECT_EQ(b[satAt + 1], 0);
    // Satellite words from index 20 onward are 16-bit little-endian values at byte offset 20
    // onward. So the first 20 units, the name, take one byte each.
    EXPECT_EQ(b[satAt + 20] | (b[satAt + 21] << 8), 0xF0C0);
    EXPECT_EQ(b[satAt + 22] | (b[satAt + 23] << 8), 0xBEEF);
    EXPECT_EQ(b[satAt + 38] | (b[satAt + 39] << 8), 0x1357);
    const std::vector<std::uint8_t> words{0xFF, 0xFF, 0x01, 0xE0, 0x02, 0xA0,
                                          0x03, 0x60, 0x34, 0x12, 0x05, 0xFC};
    // A channel starts with its six words as little-endian pairs, then its name at one byte per
    // unit.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + chAt, b.begin() + chAt + 12), words);
    EXPECT_EQ(std::string(b.begin() + chAt + 12, b.begin() + chAt + 16), "Name");
    // The byte after "Name" is the zero low byte of the next, unset name unit.
    EXPECT_EQ(b[chAt + 16], 0);
}

TEST(ListFileLayout, OldFormatHeader) {
    const ChannelStore s = randomStore(false, 999, 999, 300, 50, 0);
    const auto b = serializeListFile(s, fixedTime());
    // Offset and value pairs of the old header. The 1998 at 32 is 999+999 slots.
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields{
        {4, 80},   {8, 3080},  {12, 6080}, {20, 63}, {24, 50},
        {28, 300}, {32, 1998}, {36, 999},  {40, 31}, {44, 0},
    };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DACL");
    EXPECT_EQ(std::string(b.begin() + 16, b.begin() + 20), "CLH2");
    for (const auto& [at, value] : fields)
        EXPECT_EQ(le32(b, at), value) << "offset " << at;
    EXPECT_EQ(std::string(b.begin() + 48, b.begin() + 79), "Chanforge 2.1  2024-03-05 07:09");
    EXPECT_EQ(b[79], 0xFF);
    // The channel table at 6080 holds 1998 records of 52 bytes each, and nothing follows it.
    EXPECT_EQ(b.size(), 6080u + 1998 * 52);
}

TEST(ListFileRoundTrip, BothGenerationsKeepEveryBit) {
    struct Case {
        const char* what;
        ChannelStore store;
    };
    std::vector<Case> cases;
    cases.push_back({"new, favourites", randomStore(true, 40, 25, 30, 6, 37, 11)});
    cases.push_back({"new, no favourites", randomStore(true, 3, 0, 2, 1, 0, 12)});
    // Zero counts check that empty tables survive the round trip too.
    cases.push_back({"new, empty tables", randomStore(true, 0, 0, 0, 0, 0, 13)});
    cases.push_back({"old", randomStore(false, 999, 999, 300, 50, 0, 14)});
    for (auto& c : cases) {
        const auto bytes = serializeListFile(c.store, fixedTime());
        ChannelStore back = reload(bytes);
        EXPECT_TRUE(back.mainList == c.store.mainList) << c.what;
        EXPECT_EQ(back.newListFormat, c.store.newListFormat) << c.what;
        EXPECT_EQ(back.tvSlotCount, c.store.tvSlotCount) << c.what;
        EXPECT_EQ(back.radioSlotCount, c.store.radioSlotCount) << c.what;
        EXPECT_EQ(back.channelSlotCount, c.store.channelSlotCount) << c.what;
        EXPECT_EQ(back.transponderCount, c.store.transponderCount) << c.what;
        EXPECT_EQ(back.satelliteCount, c.store.satelliteCount) << c.what;
        EXPECT_EQ(back.favouritesWordCount, c.store.favouritesWordCount) << c.what;
        EXPECT_TRUE(back.favourites == c.store.favourites) << c.what;
        // Writing the reloaded store again must give the same bytes, which covers the header
        // counts and the favourites as well.
        EXPECT_EQ(serializeListFile(back, fixedTime()), bytes) << c.what;
    }
}

TEST(ListFileRoundTrip, NewFormatKeepsOnlyTheLowByteOfNameUnits) {
    ChannelStore s = randomStore(true, 1, 0, 0, 1, 0);
    // Name units are 16-bit in the store, but the new format keeps one byte each: 0x1241 reads
    // back as 0x41 and 0xAB42 as 0x42.
    s.mainList->channels[0].name()[0] = 0x1241;
    s.mainList->satellites[0].name()[3] = 0xAB42;
    const ChannelStore back = reload(serializeListFile(s, fixedTime()));
    EXPECT_EQ(back.mainList->channels[0].name()[0], 0x41);
    EXPECT_EQ(back.mainList->satellites[0].name()[3], 0x42);
}

TEST(ListFileRoundTrip, FirstTableLookingLikeTheExtensionMagicReadsBack) {
    // Without favourites the first table starts at 68, where a reader looks
    // for the extension magic 45 58 08 01.
    ChannelStore bySatellite = randomStore(true, 2, 1, 1, 1, 0, 61);
    // The satellite name is written one byte per unit, so these four units put 45 58 08 01 at
    // offset 68.
    auto* name = bySatellite.mainList->satellites[0].name();
    name[0] = 0x45;
    name[1] = 0x58;
    name[2] = 0x08;
    name[3] = 0x01;
    // Without satellites or transponders, the channel table is the first at 68. Its first two
    // words, stored little-endian, give the same four bytes.
    ChannelStore byChannel = randomStore(true, 2, 1, 0, 0, 0, 62);
    byChannel.mainList->channels[0].w[0] = 0x5845;
    byChannel.mainList->channels[0].w[1] = 0x0108;
    for (const ChannelStore* s : {&bySatellite, &byChannel}) {
        const auto b = serializeListFile(*s, fixedTime());
        // The writer sees the clash and puts in an extension block with zero favourites, which
        // moves the tables to 128.
        EXPECT_EQ(le32(b, 4), 128u); // an empty extension block comes first
        EXPECT_EQ(le32(b, 76), 0u);
        const ChannelStore back = reload(b);
        EXPECT_TRUE(back.mainList == s->mainList);
        EXPECT_EQ(back.favouritesWordCount, 0);
    }
}

// The extension magic is sought at 37 + L, after the text and one byte: with L = 31 that is 68.
TEST(ListFileParse, TextAndExtensionBlockAreFoundAfterTextLength) {
    const ChannelStore s = randomStore(true, 4, 2, 3, 2, 12);
    auto b = serializeListFile(s, fixedTime());
    ListFileContents c;
    ASSERT_EQ(parseExact(b, c), ParseResult::Ok);
    EXPECT_EQ(c.text, "Chanforge 2.1  2024-03-05 07:09");
    EXPECT_EQ(c.textLength, 31u);
    EXPECT_EQ(c.favouritesWordCount, 12);

    // With L = 30 the magic would be at 67, where it is not: no favourites.
    putLe32(b, 32, 30);
    ASSERT_EQ(parseExact(b, c), ParseResult::Ok);
    EXPECT_EQ(c.favouritesWordCount, 0);
    EXPECT_TRUE(c.favourites.empty());
    // The text is cut to 30 bytes. The tables are still found through the header offsets, which do
    // not depend on L.
    EXPECT_EQ(c.text, "Chanforge 2.1  2024-03-05 07:0");
    EXPECT_TRUE(c.tables == *s.mainList);

    // L = 0 gives an empty text, and the file is still valid.
    putLe32(b, 32, 0);
    ASSERT_EQ(parseExact(b, c), ParseResult::Ok);
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.textLength, 0u);
}

// One way of damaging a good file, and the result the parser must give for it.
struct BadFile {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    ParseResult expected;
};

// Each case works on its own copy of the good file.
void runBadFiles(const std::vector<std::uint8_t>& good, const std::vector<BadFile>& cases) {
    for (const auto& c : cases) {
        auto b = good;
        c.damage(b);
        ListFileContents out;
        // A marker that the parser must leave as it is, because a failed parse writes no output.
        out.text = "untouched";
        EXPECT_EQ(parseExact(b, out), c.expected) << c.what;
        EXPECT_EQ(out.text, "untouched") << c.what << ": output changed on failure";
    }
}

TEST(ListFileParse, NewFormatRejections) {
    const auto good = serializeListFile(randomStore(true, 10, 6, 5, 3, 20), fixedTime());
    const std::size_t ext = 68;
    // Makes a damage step that overwrites one 32-bit field.
    auto set32 = [](std::size_t at, std::uint32_t v) {
        return [=](std::vector<std::uint8_t>& b) { putLe32(b, at, v); };
    };
    const std::vector<BadFile> cases{
        {"empty file", [](auto& b) { b.clear(); }, ParseResult::WrongVersion},
        {"three bytes", [](auto& b) { b.resize(3); }, ParseResult::WrongVersion},
        {"unknown magic", [](auto& b) { b[3] = '3'; }, ParseResult::WrongVersion},
        {"magic only", [](auto& b) { b.resize(4); }, ParseResult::WrongSize},
        {"header cut", [](auto& b) { b.resize(35); }, ParseResult::WrongSize},
        {"favourites cut by one byte", [](auto& b) { b.pop_back(); }, ParseResult::WrongSize},
        {"channel table cut", [](auto& b) { b.resize(b.size() - 40 - 1); }, ParseResult::WrongSize},
        {"satellite offset near 2^32", set32(4, 0xFFFFFFF0u), ParseResult::WrongSize},
        {"transponder offset near 2^32", set32(8, 0xFFFFFFFFu), ParseResult::WrongSize},
        {"channel offset near 2^32", set32(12, 0xFFFFFFE0u), ParseResult::WrongSize},
        {"channel offset one past the last that fits",
         [](auto& b) { putLe32(b, 12, static_cast<std::uint32_t>(b.size() - 16 * 32 + 1)); },
         ParseResult::WrongSize},
        {"huge satellite count", set32(16, 0xFFFF), ParseResult::WrongSize},
        {"huge transponder count", set32(20, 0xFFFF), ParseResult::WrongSize},
        {"slot count beyond 16 bits",
         [](auto& b) {
             putLe32(b, 24, 0xFFFF);
             putLe32(b, 28, 0xFFFF);
         },
         ParseResult::WrongVersion},
        {"favourites offset near 2^32", set32(ext + 4, 0xFFFFFFFEu), ParseResult::WrongSize},
        {"favourites count past the end", set32(ext + 8, 0xFFFF), ParseResult::WrongSize},
        {"extension block cut off by the end of the file",
         [](auto& b) {
             // No tables: the magic at 68 is followed by 8 of its 12 bytes.
             for (std::size_t at : {16, 20, 24, 28})
                 putLe32(b, at, 0);
             // 76 bytes: the header with zero counts, the magic at 68, and only two of the three
             // words in the extension block.
             b.resize(ext + 8);
         },
         ParseResult::WrongSize},
    };
    runBadFiles(good, cases);
}

// Counts are 32-bit fields whose values the store keeps in 16 bits: a value
// beyond that range is no list of this format, not a small count.
TEST(ListFileParse, CountsBeyondSixteenBitsAreAWrongVersion) {
    const auto good = serializeListFile(randomStore(true, 10, 6, 5, 3, 20), fixedTime());
    std::vector<BadFile> cases;
    // These are the four header counts and the favourites word count at 76.
    for (std::size_t at : {16, 20, 24, 28, 68 + 8}) {
        cases.push_back({"high bits in a count",
                         [at](auto& b) { putLe32(b, at, le32(b, at) | 0x10000000u); },
                         ParseResult::WrongVersion});
    }
    // 999 is a valid slot count, but with bit 28 set it is still rejected, so the high bits are
    // checked on their own.
    cases.push_back({"999 with bit 28 set", [](auto& b) { putLe32(b, 24, 0x100003E7u); },
                     ParseResult::WrongVersion});
    runBadFiles(good, cases);
}

// Each table lies inside the file, behind the header (and the extension
// block) and apart from the others. Past the end is a cut-off file (wrong
// size, see above); inside the header or on top of another table is not a
// file of this format.
TEST(ListFileParse, TablesLieBehindTheHeaderAndApart) {
    // 50 satellites at 128, 300 transponders at 2128, 15 slots at 5128,
    // 20 favourites words at 5608.
    const auto good = serializeListFile(randomStore(true, 10, 5, 300, 50, 20), fixedTime());
    // The offsets work out as follows: 128 + 50×40 = 2128, 2128 + 300×10 = 5128, and 5128 + 15×32
    // = 5608.
    ASSERT_EQ(le32(good, 8), 2128u);
    ASSERT_EQ(le32(good, 12), 5128u);
    auto set32 = [](std::size_t at, std::uint32_t v) {
        return [=](std::vector<std::uint8_t>& b) { putLe32(b, at, v); };
    };
    const std::vector<BadFile> cases{
        {"51 satellites reach into the transponders", set32(16, 51), ParseResult::WrongVersion},
        {"301 transponders reach into the channels", set32(20, 301), ParseResult::WrongVersion},
        {"satellites at offset 0 (the header)", set32(4, 0), ParseResult::WrongVersion},
        {"satellites starting in the last header byte", set32(4, 35), ParseResult::WrongVersion},
        {"satellites on the extension block", set32(4, 72), ParseResult::WrongVersion},
        {"channels on the transponders", set32(12, 2128), ParseResult::WrongVersion},
        {"transponders ending inside the channels", set32(8, 2129), ParseResult::WrongVersion},
        {"favourites inside the channel table", set32(68 + 4, 5600), ParseResult::WrongVersion},
        {"favourites on the extension block", set32(68 + 4, 70), ParseResult::WrongVersion},
        {"favourites in the header", set32(68 + 4, 0), ParseResult::WrongVersion},
        {"extension block running into the satellites",
         [](auto& b) {
             // With L = 83, the magic is sought at 37 + 83 = 120. Its 12-byte block would then end
             // at 131, past the satellites at 128.
             putLe32(b, 32, 120 - 37); // the block at 120..131, the table at 128
             putLe32(b, 120, 0x01085845);
         },
         ParseResult::WrongVersion},
    };
    runBadFiles(good, cases);

    // Tables may lie in any order and with gaps, as long as they keep apart.
    auto moved = good;
    const std::vector<std::uint8_t> sats(moved.begin() + 128, moved.begin() + 2128);
    moved.insert(moved.end(), 7, 0x00);
    moved.insert(moved.end(), sats.begin(), sats.end());
    // The satellite offset now points at the appended copy, the first byte after the gap.
    putLe32(moved, 4, static_cast<std::uint32_t>(moved.size() - sats.size()));
    ListFileContents c;
    ASSERT_EQ(parseExact(moved, c), ParseResult::Ok);
    EXPECT_EQ(reload(good).mainList->satellites, c.tables.satellites);
}

TEST(ListFileParse, TextEndsWhereTheFirstTableBegins) {
    ChannelStore s = randomStore(true, 2, 1, 1, 1, 0);
    for (std::size_t i = 0; i < kNameUnits; ++i)
        s.mainList->satellites[0].name()[i] = static_cast<std::uint16_t>('a' + i);
    auto b = serializeListFile(s, fixedTime());
    const std::string written = "Chanforge 2.1  2024-03-05 07:09\xFF";
    // 0xFFFFFFDB is 2^32 − 37, so 37 + L wraps to 0 in 32 bits. In each case, the text must stop
    // at 68, where the satellites begin.
    for (std::uint32_t length : {0xFFFFFFFFu, 0xFFFFFFDBu, static_cast<std::uint32_t>(b.size())}) {
        putLe32(b, 32, length);
        ListFileContents c;
        ASSERT_EQ(parseExact(b, c), ParseResult::Ok) << length;
        EXPECT_EQ(c.favouritesWordCount, 0) << length;
        // The text covers bytes 36 to 67: the 31-character stamp and the 0xFF after it.
        EXPECT_EQ(c.text, written) << length; // no satellite name behind it
    }

    ChannelStore old = randomStore(false, 999, 999, 300, 50, 0);
    for (std::size_t i = 0; i < kNameUnits; ++i)
        old.mainList->satellites[0].name()[i] = static_cast<std::uint16_t>(0x4141 + i);
    auto o = serializeListFile(old, fixedTime());
    // Offset 40 holds the old format's text length. Its text starts at 48 and must stop at 80,
    // where the satellites begin.
    putLe32(o, 40, 0xFFFFFFFFu);
    ListFileContents c;
    ASSERT_EQ(parseExact(o, c), ParseResult::Ok);
    EXPECT_EQ(c.text, written);
}

TEST(ListFileParse, OldFormatRejections) {
    const auto good = serializeListFile(randomStore(false, 999, 999, 300, 50, 0), fixedTime());
    auto set32 = [](std::size_t at, std::uint32_t v) {
        return [=](std::vector<std::uint8_t>& b) { putLe32(b, at, v); };
    };
    const std::vector<BadFile> cases{
        {"1997 slots is a wrong version", set32(32, 1997), ParseResult::WrongVersion},
        {"1997 slots in a short file is still a wrong version",
         [](auto& b) {
             putLe32(b, 32, 1997);
             // The slot count is checked before the file size, so even a 100-byte file with 1997
             // slots is a wrong version.
             b.resize(100);
         },
         ParseResult::WrongVersion},
        {"49 satellites", set32(24, 49), ParseResult::WrongVersion},
        {"301 transponders", set32(28, 301), ParseResult::WrongVersion},
        {"1000 per sub-list", set32(36, 1000), ParseResult::WrongVersion},
        {"count with high bits", set32(24, 0x10032), ParseResult::WrongVersion},
        {"second magic wrong", [](auto& b) { b[19] = '3'; }, ParseResult::WrongVersion},
        {"header cut", [](auto& b) { b.resize(47); }, ParseResult::WrongSize},
        {"cut before the counts", [](auto& b) { b.resize(30); }, ParseResult::WrongVersion},
        {"channel table cut", [](auto& b) { b.pop_back(); }, ParseResult::WrongSize},
        {"channel offset near 2^32", set32(12, 0xFFFFFFFFu), ParseResult::WrongSize},
        {"satellite offset past the end", set32(4, 0xFFFFF000u), ParseResult::WrongSize},
        {"transponder offset past the end", set32(8, 6080u + 103896u - 2999u),
         ParseResult::WrongSize},
        {"satellites at offset 0 (the header)", set32(4, 0), ParseResult::WrongVersion},
        {"channels starting in the header", set32(12, 47), ParseResult::WrongVersion},
        {"transponders reaching into the channels", set32(8, 3081), ParseResult::WrongVersion},
        {"satellites on the transponders", set32(4, 3080), ParseResult::WrongVersion},
    };
    runBadFiles(good, cases);
}

TEST(ListFileParse, OldFormatOffsetsAreUsedAsGiven) {
    const ChannelStore s = randomStore(false, 999, 999, 300, 50, 0, 5);
    auto b = serializeListFile(s, fixedTime());
    // Move the satellite table behind the channels; the header says where it is.
    const std::vector<std::uint8_t> sats(b.begin() + 80, b.begin() + 3080);
    b.insert(b.end(), sats.begin(), sats.end());
    std::fill(b.begin() + 80, b.begin() + 3080, 0);
    // The satellite offset now points at the copy at the end of the file.
    putLe32(b, 4, static_cast<std::uint32_t>(b.size() - sats.size()));
    ListFileContents c;
    ASSERT_EQ(parseExact(b, c), ParseResult::Ok);
    EXPECT_TRUE(c.tables.satellites == s.mainList->satellites);
}

class LoadRules : public ::testing::Test {
protected:
    // A loaded main list of 500+300 slots, 300 transponders, 50 satellites,
    // with an update list of the same counts.
    void SetUp() override {
        // 500+300 slots, 300 transponders, 50 satellites and 20 favourites words. The update list
        // has the same counts and is built from another seed.
        store = randomStore(true, 500, 300, 300, 50, 20, 21);
        store.updateList = randomStore(true, 500, 300, 300, 50, 0, 22).mainList;
        store.shown = ShownList::Update;
        store.listModified = true;
        store.numbersUnsorted = true;
    }
    void load(const ChannelStore& from) {
        ListFileContents c;
        ASSERT_EQ(parseExact(serializeListFile(from, fixedTime()), c), ParseResult::Ok);
        loadIntoStore(store, std::move(c));
    }
    ChannelStore store;
};

TEST_F(LoadRules, CountChangeDropsUpdateList) {
    struct Case {
        const char* what;
        std::uint16_t tv, radio, tps, sats;
    };
    const std::vector<Case> cases{{"channel slots", 500, 301, 300, 50},
                                  {"transponders", 500, 300, 299, 50},
                                  {"satellites", 500, 300, 300, 51}};
    for (const auto& c : cases) {
        // SetUp runs again for each case, so every load starts from the full store with its update
        // list.
        SetUp();
        load(randomStore(true, c.tv, c.radio, c.tps, c.sats, 0, 23));
        EXPECT_FALSE(store.updateList.has_value()) << c.what;
        EXPECT_EQ(store.shown, ShownList::Main) << c.what;
    }
}

TEST_F(LoadRules, NewSplitKeepsUpdateList) {
    const auto update = store.updateList;
    // 600+200 keeps the total of 800 slots, with the same transponders and satellites. Only a
    // change in those totals drops the update list.
    load(randomStore(true, 600, 200, 300, 50, 0, 24));
    ASSERT_TRUE(store.updateList.has_value());
    EXPECT_TRUE(store.updateList == update);
    EXPECT_EQ(store.tvSlotCount, 600);
    EXPECT_EQ(store.radioSlotCount, 200);
}

TEST_F(LoadRules, FlagsFavouritesAndDominantSystem) {
    ChannelStore cable = randomStore(true, 500, 300, 300, 50, 0, 25);
    // Every transponder is occupied and set to cable, so the loaded list's dominant system has to
    // come out as Cable.
    for (auto& t : cable.mainList->transponders) {
        t.setVacant(false);
        t.setDeliverySystem(DeliverySystem::Cable);
    }
    load(cable);
    EXPECT_EQ(store.shown, ShownList::Main);
    EXPECT_TRUE(store.listLoaded);
    EXPECT_TRUE(store.newListFormat);
    EXPECT_FALSE(store.numbersUnsorted);
    EXPECT_TRUE(store.listModified); // the Open command clears it, not the load
    // The loaded file has no favourites, so the store's 20 words are replaced by none.
    EXPECT_EQ(store.favouritesWordCount, 0);
    EXPECT_FALSE(store.favourites.has_value());
    EXPECT_EQ(store.dominantSystem, DeliverySystem::Cable);
    EXPECT_TRUE(store.mainList == cable.mainList);

    // Loading an old-format list switches the format flag off and takes its 1998 slots.
    load(randomStore(false, 999, 999, 300, 50, 0, 26));
    EXPECT_FALSE(store.newListFormat);
    EXPECT_EQ(store.channelSlotCount, 1998);
}

} // namespace
} // namespace cf
