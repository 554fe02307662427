/*
 * Tests the sorting code: compareChannels as the order for one sort key, selectedBlock for turning
 * a selection into a contiguous RowBlock of first row and count, sortBlock, runSortAction and
 * compactFreeSlots for reordering a block of the shown sub-list, and sortSubListByKey for a column
 * sort that also moves the row labels of a ListRows view. Each change reports to a RecordingHost,
 * whose notices name the rows redrawn and then the document. Refused calls touch neither the
 * records, the notices nor the listModified and numbersUnsorted flags. A Ch gives name,
 * transponder index, video PID and audio PID, and names() reads "-" for a free slot.
 */
#include "core/edit/sort.h"

#include "core/ui/recording_host.h"
#include "core/view/list_rows.h"
#include "edit_test_support.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::Ch;
using test::kFree;
using test::makeStore;
using test::names;

// Reduces a comparison result to -1, 0 or 1, so cases compare signs only.
int sign(int v) {
    return (v > 0) - (v < 0);
}

// Each case is checked both ways round, so swapping the channels must flip the sign; free slots go
// last under every key tried, even the number key.
TEST(CompareChannels, EveryKeyAndTieBreak) {
    struct Case {
        const char* what;
        Ch a, b;
        int key;
        bool radio;
        int expected; // sign
    };
    // In the fixture, transponder 1's satellite sorts before transponder 0's but its frequency
    // after, so satellite and frequency keys disagree; transponder 3 is cable, index 4 lies past
    // the count and 1023 means none.
    const std::vector<Case> cases{
        {"free after used", kFree, {"A"}, SortByName, false, 1},
        {"used before free", {"A"}, kFree, SortByFrequency, false, -1},
        {"two free slots equal", kFree, kFree, SortBySatellite, false, 0},
        {"free after used, even by number", kFree, {"A"}, SortByNumber, false, 1},
        {"name ignores the case of A-Z", {"b"}, {"A"}, SortByName, false, 1},
        {"same name: satellite decides", {"a", 0}, {"A", 2}, SortByName, false, 1},
        {"letters outside A-Z keep their case", {"\xE9"}, {"\xC9"}, SortByName, false, 1},
        {"shorter name first", {"AB"}, {"ab c"}, SortByName, false, -1},
        {"satellite before frequency", {"Z", 1}, {"A", 0}, SortBySatellite, false, -1},
        {"satellite name key is the same", {"Z", 1}, {"A", 0}, SortBySatName, false, -1},
        {"cable (satellite 255) after satellites", {"A", 3}, {"Z", 0}, SortBySatellite, false, 1},
        {"same satellite: frequency", {"A", 1}, {"Z", 2}, SortBySatellite, false, 1},
        {"frequency first", {"Z", 0}, {"A", 1}, SortByFrequency, false, -1},
        {"same frequency: satellite", {"A", 0}, {"Z", 2}, SortByFrequency, false, 1},
        {"same transponder, TV: video PID",
         {"A", 2, 300, 1},
         {"Z", 2, 200, 9},
         SortBySatellite,
         false,
         1},
        {"same transponder, radio: audio PID",
         {"A", 2, 300, 1},
         {"Z", 2, 200, 9},
         SortBySatellite,
         true,
         -1},
        {"same transponder and PID: name", {"B", 2}, {"a", 2}, SortByFrequency, false, 1},
        {"no transponder sorts last", {"A", 1023}, {"Z", 3}, SortBySatellite, false, 1},
        {"index beyond the count sorts last", {"A", 4}, {"Z", 0}, SortByFrequency, false, 1},
        {"two without transponder: PID", {"A", 1023, 7}, {"B", 500, 5}, SortBySatellite, false, 1},
        {"number key compares channels equal", {"A", 0}, {"Z", 1}, SortByNumber, false, 0},
        {"column without a key", {"A", 0}, {"Z", 1}, 7, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelStore store = makeStore({c.a, c.b});
        const ListTables& list = *store.mainList;
        EXPECT_EQ(
            sign(compareChannels(store, list, list.channels[0], list.channels[1], c.key, c.radio)),
            c.expected);
        EXPECT_EQ(
            sign(compareChannels(store, list, list.channels[1], list.channels[0], c.key, c.radio)),
            -c.expected);
    }
}

// Rows may come in any order as long as they are contiguous; a gap or an empty selection gives no
// block.
TEST(SelectedBlock, ContiguousSelectionsOnly) {
    struct Case {
        std::vector<int> rows;
        std::optional<RowBlock> block;
    };
    const std::vector<Case> cases{
        {{3, 4, 5}, RowBlock{3, 3}}, {{5, 3, 4}, RowBlock{3, 3}},  {{7}, RowBlock{7, 1}},
        {{3, 5}, std::nullopt},      {{0, 1, 3, 4}, std::nullopt}, {{}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selectedBlock(c.rows), c.block);
}

TEST(SortBlock, SortsOnlyTheBlock) {
    struct Case {
        const char* what;
        SortAction action;
        RowBlock block;
        std::vector<std::string> after;
    };
    // Outside rows 1..5 nothing moves; "a" and "A" are equal by name, and
    // "A" (satellite 0) comes before "a" (satellite 1).
    const std::vector<Ch> tv{{"z", 0}, {"b", 2}, {"a", 0}, kFree, {"A", 1}, {"c", 3}, {"y", 0}};
    // Each block {1, 5} covers rows 1 to 5, so "z" and "y" stay put; FreeToEnd moves only the free
    // slot and keeps the used channels in their order.
    const std::vector<Case> cases{
        {"name", SortAction::ByName, {1, 5}, {"z", "A", "a", "b", "c", "-", "y"}},
        {"satellite", SortAction::BySatellite, {1, 5}, {"z", "b", "A", "a", "c", "-", "y"}},
        {"frequency", SortAction::ByFrequency, {1, 5}, {"z", "c", "b", "a", "A", "-", "y"}},
        {"free to the end", SortAction::FreeToEnd, {1, 5}, {"z", "b", "a", "A", "c", "-", "y"}},
        {"whole list by name", SortAction::ByName, {0, 7}, {"A", "a", "b", "c", "y", "z", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = makeStore(tv);
        RecordingHost host;
        ASSERT_TRUE(runSortAction(store, c.block, c.action, host));
        EXPECT_EQ(names(store), c.after);
        EXPECT_TRUE(store.listModified);
        // The first notice names the block's rows inclusively: block {1, 5} gives "rows 1-5".
        const std::string rows = "rows " + std::to_string(c.block.first) + "-" +
                                 std::to_string(c.block.first + c.block.count - 1);
        EXPECT_EQ(host.notices, (std::vector<std::string>{rows, "document"}));
    }
}

TEST(SortBlock, RadioSubListAndUpdateList) {
    ChannelStore store = makeStore({{"tv"}}, {{"r2", 2, 0, 20}, {"r1", 2, 0, 10}});
    store.radioShown = true;
    // The list moves to updateList and the main list is dropped, so the sort must work on the
    // update list and still leave listModified false.
    store.updateList = store.mainList;
    store.mainList.reset();
    store.shown = ShownList::Update;
    RecordingHost host;
    // Both are radio channels on the same transponder, so the satellite key falls through to the
    // audio PID, 10 before 20.
    ASSERT_TRUE(sortBlock(store, {0, 2}, SortBySatellite, host));
    EXPECT_EQ(names(store), (std::vector<std::string>{"r1", "r2"})); // by audio PID
    EXPECT_FALSE(store.listModified); // the update list is never modified
}

TEST(SortBlock, BlocksOutsideTheSubListChangeNothing) {
    const std::vector<Ch> tv{{"b"}, {"a"}, {"c"}};
    // Blocks starting before row 0, running past the three TV rows, empty, or starting at the end
    // are all refused.
    for (RowBlock block : {RowBlock{-1, 2}, RowBlock{2, 2}, RowBlock{0, 0}, RowBlock{3, 1}}) {
        ChannelStore store = makeStore(tv, {{"r"}});
        RecordingHost host;
        EXPECT_FALSE(sortBlock(store, block, SortByName, host));
        EXPECT_FALSE(compactFreeSlots(store, block, host));
        EXPECT_EQ(names(store), (std::vector<std::string>{"b", "a", "c"}));
        EXPECT_TRUE(host.notices.empty());
        EXPECT_FALSE(store.listModified);
    }
    // A table shorter than its counts claim is never read past its end.
    ChannelStore store = makeStore(tv);
    store.tvSlotCount = 10;
    RecordingHost host;
    // A tvSlotCount of 10 makes rows 0 to 9 a valid block by count, but the table holds fewer
    // records, so the sort is refused, while a block inside the table still sorts.
    EXPECT_FALSE(sortBlock(store, {0, 10}, SortByName, host));
    EXPECT_TRUE(sortBlock(store, {0, 3}, SortByName, host));
}

// Used channels close up in order and each free slot in the block becomes the all-ones record,
// which drops leftovers such as the stale PID; a used channel whose last name word equals
// kDeletionMark still counts as used and moves unchanged.
TEST(CompactFreeSlots, UsedChannelsKeepTheirOrderFreeSlotsReadAllOnes) {
    ChannelStore store = makeStore({{"u1"}, kFree, {"u2"}, kFree, {"u3"}});
    // A free slot with leftovers, and a used channel whose last name unit
    // reads like a deletion mark.
    store.mainList->channels[1].w[0] = 0x2000 | 55; // free bit, a stale PID
    store.mainList->channels[1].w[25] = 0x1234;
    store.mainList->channels[2].w[25] = ChannelRecord::kDeletionMark;
    const ChannelRecord u2 = store.mainList->channels[2];
    RecordingHost host;
    ASSERT_TRUE(compactFreeSlots(store, {0, 4}, host));
    EXPECT_EQ(names(store), (std::vector<std::string>{"u1", "u2", "-", "-", "u3"}));
    EXPECT_EQ(store.mainList->channels[1], u2);
    EXPECT_EQ(store.mainList->channels[2], ChannelRecord::allOnes());
    EXPECT_EQ(store.mainList->channels[3], ChannelRecord::allOnes());
}

// Labels of all rows.
std::vector<int> labels(const ListRows& rows) {
    std::vector<int> out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out.push_back(rows.label(i));
    return out;
}

TEST(SortSubListByKey, ColumnSortAndBackByNumbers) {
    struct Case {
        const char* what;
        bool sortNumbers;
        bool update;
        std::vector<int> labelsAfter;
        bool unsortedAfter;
        bool modifiedAfter;
    };
    const std::vector<Case> cases{
        {"numbers follow their channels", false, false, {2, 4, 1, 3}, true, true},
        {"renumbered at once", true, false, {1, 2, 3, 4}, false, true},
        {"update list: nothing modified", false, true, {2, 4, 1, 3}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = makeStore({{"c"}, {"a"}, kFree, {"b"}});
        if (c.update) {
            store.updateList = store.mainList;
            store.shown = ShownList::Update;
        }
        ListRows rows;
        rows.rebuildList(store, false, true, ViewOptions{});
        RecordingHost host;
        const std::vector<int> order =
            sortSubListByKey(store, rows, SortByName, c.sortNumbers, host);
        // For each new position the returned order gives the slot it came from: "a" from 1, "b"
        // from 3, "c" from 0, the free slot from 2.
        EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
        EXPECT_EQ(names(store), (std::vector<std::string>{"a", "b", "c", "-"}));
        // Without renumbering, labels travel with their channels, which leaves them unsorted; with
        // sortNumbers they read 1 to 4 at once.
        EXPECT_EQ(labels(rows), c.labelsAfter);
        for (int r = 0; r < rows.rowCount(); ++r)
            EXPECT_EQ(rows.slotOf(store, r), r); // rows show their own position again
        EXPECT_EQ(store.numbersUnsorted, c.unsortedAfter);
        EXPECT_EQ(store.listModified, c.modifiedAfter);
        EXPECT_EQ(host.notices, (std::vector<std::string>{"rows 0-3", "document"}));

        // By the numbers the channels go back where they were.
        sortSubListByKey(store, rows, SortByNumber, false, host);
        if (!c.sortNumbers) {
            EXPECT_EQ(names(store), (std::vector<std::string>{"c", "a", "-", "b"}));
        }
        EXPECT_EQ(labels(rows), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(store.numbersUnsorted);
    }
}

// A column without a key, rows built for TV while radio is shown, and a table shorter than the
// sub-list are each refused with an empty order.
TEST(SortSubListByKey, RowsThatDoNotMatchTheSubListChangeNothing) {
    ChannelStore store = makeStore({{"c"}, {"a"}, {"b"}}, {{"r"}});
    ListRows rows;
    rows.rebuildList(store, false, true, ViewOptions{});
    RecordingHost host;
    EXPECT_TRUE(sortSubListByKey(store, rows, 5, false, host).empty()); // no key
    store.radioShown = true; // rows of the TV sub-list, radio shown
    EXPECT_TRUE(sortSubListByKey(store, rows, SortByName, false, host).empty());
    store.radioShown = false;
    store.mainList->channels.resize(2); // a table shorter than the sub-list
    EXPECT_TRUE(sortSubListByKey(store, rows, SortByName, false, host).empty());
    EXPECT_TRUE(host.notices.empty());
    EXPECT_FALSE(store.numbersUnsorted || store.listModified);
}

} // namespace
} // namespace cf
