/*
 * Tests moveChannel and moveChannels, which reorder records within the shown sub-list and return
 * the new row of the moved channel, the range of rows rewritten and whether the order changed. A
 * drop target names the row the moved channels end up directly after, with -1 meaning the top. The
 * local store gives each slot a distinct service id, so the order reads back as original slot
 * numbers; TV occupies slots 0 to 7 and radio 8 to 11, and a move in one sub-list leaves the other
 * as it was. Invalid rows, no shown list, or a drop that cannot change anything leave the store
 * unmodified with lastRow below firstRow.
 */
#include "core/edit/move.h"

#include <gtest/gtest.h>

#include <vector>

namespace cf {
namespace {

// Eight TV and four radio slots; every channel is told apart by its service id.
ChannelStore makeStore() {
    // shown and listLoaded are set because moves act on the shown list; NoShownListNoMove clears
    // shown to test the refusal.
    ChannelStore store;
    store.tvSlotCount = 8;
    store.radioSlotCount = 4;
    store.channelSlotCount = 12;
    ListTables t;
    t.channels.resize(12);
    for (unsigned i = 0; i < 12; ++i)
        t.channels[i].setServiceId(100 + i);
    store.mainList = t;
    store.shown = ShownList::Main;
    store.listLoaded = true;
    return store;
}

// Undoes the offset of 100, so the result lists original slot numbers.
std::vector<unsigned> serviceIds(const ChannelStore& store) {
    std::vector<unsigned> out;
    for (const auto& c : store.mainList->channels)
        out.push_back(c.serviceId() - 100);
    return out;
}

// Moving row 5 after row 2 lands it at row 3, while moving row 2 after row 5 lands it at row 5,
// because the rows in between shift up; firstRow and lastRow span each row rewritten.
TEST(MoveChannel, EndsDirectlyAfterTheTargetRow) {
    struct Case {
        int from, to;
        std::vector<unsigned> order; // TV slots afterwards (original slot numbers)
        int newRow, first, last;
    };
    // The last case already sits after row 4: the order stays, yet the range 4-5 and listModified
    // are still reported, and moved is false only because newRow equals from.
    const Case cases[] = {
        {5, 2, {0, 1, 2, 5, 3, 4, 6, 7}, 3, 2, 5},  {2, 5, {0, 1, 3, 4, 5, 2, 6, 7}, 5, 2, 5},
        {5, -1, {5, 0, 1, 2, 3, 4, 6, 7}, 0, 0, 7}, {0, 7, {1, 2, 3, 4, 5, 6, 7, 0}, 7, 0, 7},
        {7, 0, {0, 7, 1, 2, 3, 4, 5, 6}, 1, 0, 7},  {0, -1, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0, 7},
        {5, 4, {0, 1, 2, 3, 4, 5, 6, 7}, 5, 4, 5}, // onto the row directly above
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore();
        const MoveResult r = moveChannel(store, c.from, c.to);
        std::vector<unsigned> expected = c.order;
        for (unsigned i = 8; i < 12; ++i)
            expected.push_back(i); // the radio slots never move
        EXPECT_EQ(serviceIds(store), expected) << c.from << " -> " << c.to;
        EXPECT_EQ(r.newRow, c.newRow) << c.from << " -> " << c.to;
        EXPECT_EQ(r.firstRow, c.first) << c.from << " -> " << c.to;
        EXPECT_EQ(r.lastRow, c.last) << c.from << " -> " << c.to;
        EXPECT_EQ(r.moved, c.newRow != c.from);
        EXPECT_TRUE(store.listModified);
    }
}

// The rows are taken in row order whatever order they are given in, removed, and inserted as one
// block after the target; newRow is the block's first row. For {6, 1, 3} onto 4, the block 1, 3, 6
// follows channel 4 at rows 3 to 5.
TEST(MoveChannels, TheBlockLandsTogetherInRowOrderAfterTheTarget) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        int to;
        std::vector<unsigned> order; // TV slots afterwards (original slot numbers)
        int newRow, first, last;
        bool moved;
    };
    // When the target is itself a selected row, that row keeps its place and the rest of the block
    // gathers around it: rows {1, 4} onto 4 end at rows 3 and 4, onto 1 at rows 1 and 2.
    const Case cases[] = {
        {"a block down", {1, 2}, 5, {0, 3, 4, 5, 1, 2, 6, 7}, 4, 1, 5, true},
        {"a block up", {5, 6}, 1, {0, 1, 5, 6, 2, 3, 4, 7}, 2, 1, 6, true},
        {"gaps close, the block keeps its order",
         {6, 1, 3},
         4,
         {0, 2, 4, 1, 3, 6, 5, 7},
         3,
         1,
         6,
         true},
        {"below the rows: to the top", {3, 6}, -1, {3, 6, 0, 1, 2, 4, 5, 7}, 0, 0, 7, true},
        {"onto its own last row: gathers there",
         {1, 4},
         4,
         {0, 2, 3, 1, 4, 5, 6, 7},
         3,
         1,
         4,
         true},
        {"onto its own first row: gathers there",
         {1, 4},
         1,
         {0, 1, 4, 2, 3, 5, 6, 7},
         1,
         1,
         4,
         true},
        {"a whole block onto the row above it: no change of order",
         {3, 4},
         2,
         {0, 1, 2, 3, 4, 5, 6, 7},
         3,
         2,
         4,
         false},
        {"duplicate rows count once", {2, 2, 7}, 0, {0, 2, 7, 1, 3, 4, 5, 6}, 1, 0, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = makeStore();
        const MoveResult r = moveChannels(store, c.rows, c.to);
        std::vector<unsigned> expected = c.order;
        for (unsigned i = 8; i < 12; ++i)
            expected.push_back(i);
        EXPECT_EQ(serviceIds(store), expected);
        EXPECT_EQ(r.newRow, c.newRow);
        EXPECT_EQ(r.firstRow, c.first);
        EXPECT_EQ(r.lastRow, c.last);
        EXPECT_EQ(r.moved, c.moved);
        EXPECT_TRUE(store.listModified);
        // Rows outside the refilled range keep their channels.
        for (int row = 0; row < 8; ++row) {
            if (row < r.firstRow || row > r.lastRow)
                EXPECT_EQ(serviceIds(store)[std::size_t(row)], unsigned(row)) << row;
        }
    }
}

// Unlike a whole block dropped onto the row above it, which still sets listModified, these drops
// are refused outright.
TEST(MoveChannels, ADropThatChangesNothingOrBadRowsLeaveTheListAlone) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        int to;
    };
    const Case cases[] = {
        {"onto a row of a whole block", {2, 3, 4}, 3}, {"no rows", {}, 3},
        {"a row beyond the sub-list", {2, 8}, 3},      {"a negative row", {-1, 2}, 3},
        {"a target beyond the sub-list", {2, 3}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = makeStore();
        const auto before = serviceIds(store);
        const MoveResult r = moveChannels(store, c.rows, c.to);
        EXPECT_FALSE(r.moved);
        EXPECT_LT(r.lastRow, r.firstRow);
        EXPECT_EQ(serviceIds(store), before);
        EXPECT_FALSE(store.listModified);
    }
}

TEST(MoveChannel, SameRowOrRowsOutsideTheSubListChangeNothing) {
    struct Case {
        int from, to;
    };
    // Row 8 is the first radio slot, outside the eight TV rows, and -2 lies below the -1 top
    // marker.
    for (const Case& c : {Case{3, 3}, Case{8, 2}, Case{-1, 2}, Case{2, 8}, Case{2, -2}}) {
        ChannelStore store = makeStore();
        const auto before = serviceIds(store);
        const MoveResult r = moveChannel(store, c.from, c.to);
        EXPECT_FALSE(r.moved);
        EXPECT_LT(r.lastRow, r.firstRow);
        EXPECT_EQ(serviceIds(store), before);
        EXPECT_FALSE(store.listModified) << c.from << " -> " << c.to;
    }
}

// With radioShown, rows count from slot 8: radio row 3 is slot 11, and dropping it after row 0
// puts it at slot 9.
TEST(MoveChannel, WorksInTheRadioSubList) {
    ChannelStore store = makeStore();
    store.radioShown = true;
    const MoveResult r = moveChannel(store, 3, 0); // radio rows: slots 8..11
    EXPECT_EQ(r.newRow, 1);
    EXPECT_EQ(serviceIds(store), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10}));
    EXPECT_FALSE(moveChannel(store, 4, 0).moved); // radio has only four rows
}

// From row 6 after row 1 the record lands at row 2, carrying reserved and name words with it.
TEST(MoveChannel, RecordsMoveWhole) {
    ChannelStore store = makeStore();
    auto& ch = store.mainList->channels;
    ch[6] = ChannelRecord::allOnes();
    ch[6].w[25] = 0x1234; // reserved and name words travel with the record
    const ChannelRecord moving = ch[6];
    ASSERT_TRUE(moveChannel(store, 6, 1).moved);
    EXPECT_EQ(ch[2], moving);
}

TEST(MoveChannel, NoShownListNoMove) {
    ChannelStore store = makeStore();
    store.shown = ShownList::None;
    EXPECT_FALSE(moveChannel(store, 5, 2).moved);
    EXPECT_FALSE(store.listModified);
}

} // namespace
} // namespace cf
