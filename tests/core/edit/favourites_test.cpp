#include "core/edit/favourites.h"

#include "edit_test_support.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::Ch;
using test::kFree;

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
    store.favouritesWordCount = static_cast<std::uint16_t>(block.size());
    store.favourites = std::move(block);
    return store;
}

TEST(Favourites, ListsSplitIntoTvAndRadio) {
    // Counts 2, 0 x 7, 1; entries 5, tvSlotCount + 3, 7.
    const ChannelStore store = favouritesStore({9, 2, 0, 0, 0, 0, 0, 0, 0, 1, 5, 8 + 3, 7});
    const FavouriteLists lists = unpackFavourites(store);
    EXPECT_EQ(texts(favouriteLines(store, lists, 0, false)), std::vector<std::string>{"0006\tT5"});
    EXPECT_EQ(texts(favouriteLines(store, lists, 0, true)), std::vector<std::string>{"0004\tR3"});
    EXPECT_EQ(texts(favouriteLines(store, lists, 8, false)), std::vector<std::string>{"0008\tT7"});
    for (int k = 1; k < 8; ++k)
        EXPECT_TRUE(favouriteLines(store, lists, k, false).empty());
    EXPECT_TRUE(favouriteLines(store, lists, 9, false).empty()); // no tenth list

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
    FavouritesBlock block(10, 0);
    block[0] = 9;
    block[1] = 6000;
    for (int i = 0; i < 6000; ++i)
        block.push_back(static_cast<std::uint16_t>(i % 2 == 0 ? 2 : 9)); // TV and radio alike
    const ChannelStore store = favouritesStore(block);
    const FavouriteLists lists = unpackFavourites(store);
    EXPECT_EQ(lists.entries[0][0].size(), 3000u);
    EXPECT_EQ(lists.entries[0][1].size(), 3000u);
    block[1] = 0;
    block[9] = 6000; // all of them in list 9, TV only
    for (std::size_t i = 10; i < block.size(); ++i)
        block[i] = 3;
    const FavouriteLists big = unpackFavourites(favouritesStore(block));
    EXPECT_EQ(big.entries[8][0].size(), kFavouriteEntriesMax);
}

} // namespace
} // namespace cf
