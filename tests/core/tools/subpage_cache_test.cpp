// Subpage stepping with wrap-around, the twelve bar entries and the choice
// of a bar entry.

#include "core/tools/subpage_cache.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace cf {
namespace {

SubpageCache cacheWith(std::initializer_list<int> subpages) {
    SubpageCache c;
    for (int s : subpages) {
        TeletextPageRecord r{};
        r[100] = static_cast<std::uint8_t>(s);
        c.store(s, r);
    }
    return c;
}

SubpageCache cacheOfRange(int first, int last) {
    SubpageCache c;
    for (int s = first; s <= last; ++s)
        c.store(s, TeletextPageRecord{});
    return c;
}

// The bar as text: "1 2 [3] 4 . ." ('.' for an empty entry).
std::string barText(const SubpageBarEntries& e) {
    std::string out;
    for (const auto& entry : e) {
        if (!out.empty())
            out += ' ';
        if (entry.subpage < 0)
            out += '.';
        else if (entry.current)
            out += "[" + std::to_string(entry.subpage) + "]";
        else
            out += std::to_string(entry.subpage);
    }
    return out;
}

TEST(SubpageCache, StoresOnlySubpageNumbersAndClearsEverything) {
    SubpageCache c;
    EXPECT_FALSE(c.holdsSubpages());
    c.store(0, TeletextPageRecord{});
    c.store(80, TeletextPageRecord{});
    EXPECT_FALSE(c.holdsSubpages());
    EXPECT_EQ(c.count(), 0);

    c = cacheWith({3, 79});
    EXPECT_TRUE(c.holdsSubpages());
    ASSERT_NE(c.record(79), nullptr);
    EXPECT_EQ((*c.record(79))[100], 79);
    EXPECT_EQ(c.record(4), nullptr);
    c.clear();
    EXPECT_FALSE(c.holdsSubpages());
    EXPECT_FALSE(c.available(3));
    EXPECT_EQ(c.record(3), nullptr);
}

TEST(SubpageCache, StepsWithWrapAround) {
    struct Case {
        std::initializer_list<int> cached;
        int current, next, previous;
    };
    const Case cases[] = {
        {{1, 2, 3}, 2, 3, 1},  {{1, 2, 3}, 3, 1, 2}, // next at the highest wraps to the lowest
        {{1, 5, 9}, 1, 5, -1}, // previous at 1 does nothing, even with higher ones
        {{2, 5, 9}, 2, 5, 9},  // previous below the lowest wraps to the highest
        {{4}, 4, 4, 4},        // the only one wraps to itself
        {{3, 7}, 0, 3, -1},    // no current subpage: the lowest is next
        {{3, 7}, 5, 7, 3},     // current no longer cached
        {{}, 5, -1, -1},       {{1, 79}, 79, 1, 1},
    };
    for (const Case& c : cases) {
        const SubpageCache cache = cacheWith(c.cached);
        EXPECT_EQ(cache.nextSubpage(c.current), c.next) << "current " << c.current;
        EXPECT_EQ(cache.previousSubpage(c.current), c.previous) << "current " << c.current;
    }
}

TEST(SubpageCache, BarShowsAWindowAroundTheCurrentSubpage) {
    struct Case {
        int first, last, current;
        const char* bar;
    };
    const Case cases[] = {
        {1, 4, 2, "1 [2] 3 4 . . . . . . . ."},
        {1, 12, 12, "1 2 3 4 5 6 7 8 9 10 11 [12]"},
        // 20 cached, current the 3rd: the 1st, 2nd, current and 9 above it.
        {1, 20, 3, "1 2 [3] 4 5 6 7 8 9 10 11 12"},
        {1, 20, 10, "5 6 7 8 9 [10] 11 12 13 14 15 16"},
        // Fewer than 6 above: the current moves right.
        {1, 20, 17, "9 10 11 12 13 14 15 16 [17] 18 19 20"},
        {1, 20, 20, "9 10 11 12 13 14 15 16 17 18 19 [20]"},
        {1, 13, 6, "1 2 3 4 5 [6] 7 8 9 10 11 12"},
        {1, 13, 7, "2 3 4 5 6 [7] 8 9 10 11 12 13"},
        // No current subpage among them: the window starts at the lowest.
        {1, 20, 0, "1 2 3 4 5 6 7 8 9 10 11 12"},
        {1, 0, 0, ". . . . . . . . . . . ."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barText(cacheOfRange(c.first, c.last).barEntries(c.current)), c.bar)
            << c.first << ".." << c.last << " current " << c.current;
}

TEST(SubpageCache, BarEntryChoice) {
    SubpageCache cache = cacheWith({1, 2, 3});
    const SubpageBarEntries bar = cache.barEntries(2);
    struct Case {
        int index, subpage;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{1, -1} /* current */,
                          Case{3, -1} /* empty */, Case{-1, -1}, Case{12, -1}})
        EXPECT_EQ(barEntrySubpage(cache, bar, c.index), c.subpage) << "entry " << c.index;
    // A bar drawn before the cache was cleared offers nothing.
    cache.clear();
    EXPECT_EQ(barEntrySubpage(cache, bar, 0), -1);
}

} // namespace
} // namespace cf
