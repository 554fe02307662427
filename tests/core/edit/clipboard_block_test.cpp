/*
 * Checks how the clipboard block is built from selected rows of the shown sub-list and how it is
 * read back. A block starts with a two-byte count, high byte first. One 122-byte entry follows for
 * each valid row, in ascending row order: the 52-byte channel record, 10 bytes of its transponder
 * and 60 bytes of its satellite, with words inside an entry little-endian. Builder and parser are
 * tested together. A round trip must reproduce clipboardEntryFor, and the parser must refuse
 * truncated data while accepting trailing bytes.
 */
#include "core/edit/clipboard_block.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace cf {
namespace {

using namespace blockfixture;

// Reads the little-endian 16-bit word at offset, the byte order used by an entry's fields; offset
// + 1 must lie inside b.
std::uint16_t wordAt(const std::vector<std::uint8_t>& b, std::size_t offset) {
    return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}

// True when count bytes starting at from are all zero. The builder leaves an absent transponder or
// satellite zeroed, so this tells it apart from a present one.
bool allZero(const std::vector<std::uint8_t>& b, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
        if (b[i] != 0)
            return false;
    }
    return true;
}

TEST(ClipboardBlock, ThreeRowsGiveTheBoxLayoutByteForByte) {
    ChannelStore store = makeStore();
    store.mainList->channels[1].setTransponderIndex(1);
    // The rows are given out of order but come out sorted: 4, 1, 2 yields rows 1, 2 and 4, so the
    // block is 2 + 3 * 122 = 368 bytes.
    const std::vector<std::uint8_t> b = buildClipboardBlock(store, {4, 1, 2});
    ASSERT_EQ(b.size(), 368u);
    // The count is stored high byte first, unlike the words inside an entry, so 3 reads as 0x00,
    // 0x03.
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(b[1], 0x03);
    // Entries in ascending row order: B (row 1), C, E.
    const std::size_t e0 = 2, e2 = 2 + 2 * 122;
    EXPECT_EQ(wordAt(b, e0 + 8), 'B') << "service id, word 4, little-endian";
    EXPECT_EQ(wordAt(b, e2 + 8), 'E');
    EXPECT_EQ(wordAt(b, e0 + 10), 1) << "transponder index, word 5";
    // Row 1's transponder (12000 MHz) and its satellite (13.0) follow the record.
    EXPECT_EQ(wordAt(b, e0 + 52), 12000 | (1 << 14));
    EXPECT_EQ(wordAt(b, e0 + 52 + 6), 1) << "network id";
    // The satellite part starts at entry offset 62, right after the 10 transponder bytes.
    EXPECT_EQ(wordAt(b, e0 + 62 + 40), kPos130) << "satellite position, word 20";
    EXPECT_EQ(b[e0 + 62], 'S');
}

TEST(ClipboardBlock, TransponderAndSatelliteOnlyWhereTheyExist) {
    struct Case {
        const char* what;
        ChannelRecord channel;
        bool transponder, satellite;
    };
    // Index 4 is one past the last valid transponder, so the entry must get neither a transponder
    // nor a satellite.
    ChannelRecord outOfRange = channel('X', 3);
    outOfRange.setTransponderIndex(4); // == transponderCount
    const Case cases[] = {
        {"used slot", channel('X', 0), true, true},
        {"free slot", channel('.'), false, false},
        {"cable transponder, satellite 255", channel('X', 2), true, false},
        {"transponder index out of range", outOfRange, false, false},
    };
    // Each case rebuilds the store so only slot 0 varies. A free slot still yields a full 124-byte
    // block; only transponder bytes 54..63 and satellite bytes 64..123 stay zeroed.
    for (const Case& c : cases) {
        ChannelStore store = makeStore();
        store.mainList->channels[0] = c.channel;
        const std::vector<std::uint8_t> b = buildClipboardBlock(store, {0});
        ASSERT_EQ(b.size(), 124u) << c.what;
        EXPECT_EQ(allZero(b, 2 + 52, 10), !c.transponder) << c.what;
        EXPECT_EQ(allZero(b, 2 + 62, 60), !c.satellite) << c.what;
    }
}

TEST(ClipboardBlock, ComesFromTheShownListAndSubList) {
    ChannelStore store = makeStore();
    // The update list copies the main list with slot 6 and transponder 1 changed, so matching
    // either value proves the entry came from the update list.
    ListTables update = *store.mainList;
    update.channels[6] = channel('u', 1);
    update.transponders[1].setFrequency(12600);
    store.updateList = update;
    store.shown = ShownList::Update;
    store.radioShown = true;
    // Radio row 0 is slot 6 because the TV sub-list here holds six slots. The entry carries the
    // update list's transponder frequency, 12600.
    const auto entries = parseClipboardBlock(buildClipboardBlock(store, {0}));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].channel.serviceId(), unsigned('u'));
    EXPECT_EQ((*entries)[0].transponder.frequency(), 12600u);
}

TEST(ClipboardBlock, RowsOutsideTheSubListAreLeftOut) {
    ChannelStore store = makeStore();
    // Rows outside the sub-list are dropped. A selection with no valid row gives an empty vector,
    // not a zero count; 5 is the last TV row, so {5, 6} keeps one entry.
    EXPECT_EQ(buildClipboardBlock(store, {-1, 6, 99}).size(), 0u);
    EXPECT_EQ(buildClipboardBlock(store, {5, 6}).size(), 124u);
    store.shown = ShownList::None;
    EXPECT_EQ(buildClipboardBlock(store, {0}).size(), 0u);
}

TEST(ClipboardBlock, ParsesWhatItBuilt) {
    // The '.' in the name string makes row 1 a free slot, so the round trip covers a free slot
    // too; slot 2 is moved to the cable transponder, which has no satellite.
    ChannelStore store = makeStore("A.CDEF");
    store.mainList->channels[2] = channel('C', 2);
    const std::vector<int> rows = {0, 1, 2, 5};
    const auto entries = parseClipboardBlock(buildClipboardBlock(store, rows));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each parsed entry must equal the entry built directly from the same row of the main
        // list.
        EXPECT_EQ((*entries)[i],
                  clipboardEntryFor(store, *store.mainList, store.mainList->channels[rows[i]]))
            << "row " << rows[i];
    }
}

TEST(ClipboardBlock, ShortBlocksAreRefusedLongerOnesRead) {
    ChannelStore store = makeStore();
    const std::vector<std::uint8_t> two = buildClipboardBlock(store, {0, 1});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int entries; // -1: refused
    };
    // cut(n) keeps the first n bytes of a valid two-entry block of 2 + 2 * 122 = 246 bytes.
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(two.begin(), two.begin() + n);
    };
    // The parser must stop after the announced entries and ignore the 100 filler bytes.
    auto padded = two;
    padded.resize(two.size() + 100, 0xEE);
    // Raising the count's high byte announces far more entries than the 246 bytes hold; the parser
    // must refuse rather than read past the end.
    auto bigCount = two;
    bigCount[0] = 0xFF; // 65281 entries announced, two present
    const Case cases[] = {
        {"empty", {}, -1},
        {"one byte", {0x00}, -1},
        {"count 0", {0x00, 0x00}, 0},
        {"last entry one byte short", cut(two.size() - 1), -1},
        {"one of two entries", cut(2 + 122), -1},
        {"count far beyond the data", bigCount, -1},
        {"exact", two, 2},
        {"rounded up by the clipboard", padded, 2},
    };
    for (const Case& c : cases) {
        const auto parsed = parseClipboardBlock(c.bytes);
        // A negative expected count marks a refused block, which must yield no list at all, not a
        // partial one.
        if (c.entries < 0) {
            EXPECT_FALSE(parsed.has_value()) << c.what;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.what;
            EXPECT_EQ(parsed->size(), static_cast<std::size_t>(c.entries)) << c.what;
        }
    }
}

} // namespace
} // namespace cf
