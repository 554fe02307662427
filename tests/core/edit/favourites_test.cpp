/*
 * Checks the favourites block. Word 0 must be 9, words 1 to 9 hold the entry counts of lists 1 to
 * 9, and the entries that follow are slot numbers: TV slots first, radio slots from tvSlotCount
 * on. unpackFavourites splits each list into a TV part and a radio part, each capped at
 * kFavouriteEntriesMax, and favouriteLines formats one part as a four-digit sub-list row and a
 * name. readFavourites gives an editable FavouritesContent whose add, remove and move calls act on
 * one part of one list. These calls leave the other lists and the trailing words unchanged.
 */
#include "core/edit/favourites.h"

#include "edit_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace cf {
namespace {

using test::Ch;
using test::kFree;

// Collects the display text of each line, dropping the rows.
std::vector<std::string> texts(const std::vector<FavouriteLine>& lines) {
    std::vector<std::string> out;
    for (const FavouriteLine& l : lines)
        out.push_back(l.text);
    return out;
}

// Eight TV slots T0..T7 (T1 free) and five radio slots R0..R4.
ChannelStore favouritesStore(FavouritesBlock block) {
    ChannelStore store =
        test::makeStore({{"T0"}, kFree, {"T2"}, {"T3"}, {"T4"}, {"T5"}, {"T6"}, {"T7"}},
                        {{"R0"}, {"R1"}, {"R2"}, {"R3"}, {"R4"}});
    // The word count is kept equal to the block length so the store describes exactly the words it
    // is given.
    store.favouritesWordCount = static_cast<std::uint16_t>(block.size());
    store.favourites = std::move(block);
    return store;
}

TEST(Favourites, ListsSplitIntoTvAndRadio) {
    // Counts 2, 0 x 7, 1; entries 5, tvSlotCount + 3, 7.
    const ChannelStore store = favouritesStore({9, 2, 0, 0, 0, 0, 0, 0, 0, 1, 5, 8 + 3, 7});
    const FavouriteLists lists = unpackFavourites(store);
    // Slot 5 shows as TV row 0006 and slot 11 as radio row 0004, because radio rows count from
    // slot 8. The list argument is zero-based, so 8 means list 9.
    EXPECT_EQ(texts(favouriteLines(store, lists, 0, false)), std::vector<std::string>{"0006\tT5"});
    EXPECT_EQ(texts(favouriteLines(store, lists, 0, true)), std::vector<std::string>{"0004\tR3"});
    EXPECT_EQ(texts(favouriteLines(store, lists, 8, false)), std::vector<std::string>{"0008\tT7"});
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE(favouriteLines(store, lists, k, false).empty());
    EXPECT_TRUE(favouriteLines(store, lists, 9, false).empty()); // no tenth list

    // allChannelLines lists every used slot of one sub-list; row keeps the slot's own row so a
    // line maps back correctly once free slots are skipped.
    const std::vector<FavouriteLine> all = allChannelLines(store, false);
    EXPECT_EQ(texts(all).front(), "0001\tT0");
    EXPECT_EQ(texts(all)[1], "0003\tT2"); // the free slot is left out
    EXPECT_EQ(all[1].row, 2);
    EXPECT_EQ(allChannelLines(store, true).size(), 5u);
}

TEST(Favourites, DamagedBlocksStayInsideTheirTables) {
    struct Case {
        const char* what;
        FavouritesBlock block;
        std::vector<std::string> list1Tv;
        std::vector<std::string> list1Radio;
    };
    // Entries at or past tvSlotCount fall into the radio part even beyond the five radio slots,
    // and show as '?': slot 13 is radio row 6, slot 4000 radio row 3993. A block too short to hold
    // its nine counts yields no entries.
    const std::vector<Case> cases{
        {"first word not 9: all lists empty", {8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {}, {}},
        {"counts beyond the block are cut",
         {9, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {"0001\tT0", "0003\tT2"},
         {}},
        {"block shorter than its counts", {9, 3}, {}, {}},
        {"entry beyond the table",
         {9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 13, 4000},
         {},
         {"0006\t?", "3993\t?"}},
        {"an end mark stops the list",
         {9, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 9, 2},
         {"0003\tT2"},
         {}},
        {"empty block", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelStore store = favouritesStore(c.block);
        const FavouriteLists lists = unpackFavourites(store);
        EXPECT_EQ(texts(favouriteLines(store, lists, 0, false)), c.list1Tv);
        EXPECT_EQ(texts(favouriteLines(store, lists, 0, true)), c.list1Radio);
    }
}

TEST(Favourites, EachPartKeepsAtMost5000Entries) {
    // Ten words hold the marker 9 and nine zero counts; the 6000 entries are appended after them.
    FavouritesBlock block(10, 0);
    block[0] = 9;
    block[1] = 6000;
    for (int i = 0; i < 6000; ++i)
        block.push_back(static_cast<std::uint16_t>(i % 2 == 0 ? 2 : 9)); // TV and radio alike
    const ChannelStore store = favouritesStore(block);
    const FavouriteLists lists = unpackFavourites(store);
    // The entries alternate TV slot 2 and radio slot 9, so each part gets 3000 and neither reaches
    // the cap.
    EXPECT_EQ(lists.entries[0][0].size(), 3000u);
    EXPECT_EQ(lists.entries[0][1].size(), 3000u);
    // The same 6000 entry words now all belong to list 9 and all name TV slot 3, so the TV part is
    // cut to the cap.
    block[1] = 0;
    block[9] = 6000; // all of them in list 9, TV only
    for (std::size_t i = 10; i < block.size(); ++i)
        block[i] = 3;
    const FavouriteLists big = unpackFavourites(favouritesStore(block));
    EXPECT_EQ(big.entries[8][0].size(), kFavouriteEntriesMax);
}

// The editor's steps on list 1 of the small store: TV slots T0..T7 (T1
// free), radio R0..R4 at slots 8..12. List 1 starts as T5, R3, T7, T2.
TEST(Favourites, EditorStepsOnOnePart) {
    using Entries = std::vector<std::uint16_t>;
    struct Case {
        const char* what;
        std::function<int(FavouritesContent&, const ChannelStore&)> edit;
        int result;   // what the edit returns (moves: the first new index)
        Entries list; // list 1 afterwards
    };
    // Indices given to remove and move count within the chosen part only; with TV part 5, 7, 2,
    // index 2 is slot 2. A move puts the chosen entries before the entry that stood at target and
    // clamps a negative target to the top. The radio entry keeps its place in the whole list while
    // the TV entries fill the other places.
    const std::vector<Case> cases{
        {"add TV rows in their order",
         [](auto& c, auto& s) {
             // Rows are TV sub-list rows. They are appended in the order given, not sorted, and
             // the number of entries added is returned.
             return addFavourites(c, s, 0, false, {4, 0});
         },
         2,
         {5, 11, 7, 2, 4, 0}},
        {"add skips free, present, outside rows",
         [](auto& c, auto& s) {
             // Row 1 is free, row 5 is already listed, -1 and 8 lie outside the eight TV rows, and
             // the second 3 is present by then, so only one entry is added.
             return addFavourites(c, s, 0, false, {1, 5, -1, 8, 3, 3});
         },
         1,
         {5, 11, 7, 2, 3}},
        {"add radio rows",
         [](auto& c, auto& s) {
             // Radio row 3 is slot 11, already listed; rows 0 and 4 become slots 8 and 12.
             return addFavourites(c, s, 0, true, {0, 3, 4});
         },
         2,
         {5, 11, 7, 2, 8, 12}},
        {"add to a list that does not exist",
         [](auto& c, auto& s) { return addFavourites(c, s, 9, false, {0}); },
         0,
         {5, 11, 7, 2}},
        {"remove TV indices, radio entry stays",
         [](auto& c, auto& s) {
             // Indices 7 and -1 lie outside the three-entry TV part and are ignored; indices 2 and
             // 0 remove slots 2 and 5.
             return removeFavourites(c, s, 0, false, {2, 0, 7, -1});
         },
         2,
         {11, 7}},
        {"remove the radio entry",
         [](auto& c, auto& s) { return removeFavourites(c, s, 0, true, {0}); },
         1,
         {5, 7, 2}},
        {"move the last TV entry up",
         [](auto& c, auto& s) { return moveFavourites(c, s, 0, false, {2}, 1).front(); },
         1,
         {5, 11, 2, 7}},
        {"move the first two TV entries to the end",
         [](auto& c, auto& s) {
             // Moving slots 5 and 7 to the end leaves slot 2 first; the result is the new TV-part
             // index of the first moved entry.
             return moveFavourites(c, s, 0, false, {0, 1}, 3).front();
         },
         1,
         {2, 11, 5, 7}},
        {"move down by one: before the index after next",
         [](auto& c, auto& s) { return moveFavourites(c, s, 0, false, {0}, 2).front(); },
         1,
         {7, 11, 5, 2}},
        {"move to the top, target below zero",
         [](auto& c, auto& s) {
             // Both entries go to the top and keep their original order.
             return moveFavourites(c, s, 0, false, {1, 2}, -4).front();
         },
         0,
         {7, 11, 2, 5}},
        {"move nothing valid",
         [](auto& c, auto& s) {
             // With no valid index nothing moves, and the returned list of new indices is empty.
             return static_cast<int>(moveFavourites(c, s, 0, false, {5}, 0).size());
         },
         0,
         {5, 11, 7, 2}},
    };
    const ChannelStore store =
        favouritesStore({9, 4, 1, 0, 0, 0, 0, 0, 0, 0, 5, 8 + 3, 7, 2, 6, 0xFFFF});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy, so no case sees another case's changes.
        FavouritesContent content = *readFavourites(store);
        EXPECT_EQ(c.edit(content, store), c.result);
        EXPECT_EQ(content.lists[0], c.list);
        EXPECT_EQ(content.lists[1], Entries{6});      // other lists untouched
        EXPECT_EQ(content.trailing, Entries{0xFFFF}); // and the words after them
    }
}

TEST(Favourites, EditorLinesAndTheCapOfAPart) {
    ChannelStore store = favouritesStore({9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 8 + 3, 5});
    FavouritesContent content = *readFavourites(store);
    EXPECT_EQ(texts(favouriteLines(store, content, 0, false)),
              std::vector<std::string>{"0006\tT5"});
    EXPECT_EQ(texts(favouriteLines(store, content, 0, true)), std::vector<std::string>{"0004\tR3"});
    // A part that holds 5000 entries takes no more.
    content.lists[2].assign(kFavouriteEntriesMax, 0);
    // The TV part is full, so adding returns 0 even for a row not yet listed. The radio part of
    // the same list is capped on its own and still takes one entry.
    EXPECT_EQ(addFavourites(content, store, 2, false, {2}), 0);
    EXPECT_EQ(addFavourites(content, store, 2, true, {0}), 1);
}

} // namespace
} // namespace cf
