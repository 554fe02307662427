// Ordering the main list like the update list: channels that match an
// update channel take the update list's order, each main channel taken once,
// the others follow in their order, free slots last; names count unless
// they are ignored.

#include "core/compare/update_list.h"
#include "core/edit/sub_list_order.h"

#include "core/ui/recording_host.h"
#include "support/store_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

using test::Ch;
using test::kFree;

// Channels told apart by their service id; the name is the letter.
Ch c(const char* name, unsigned sid) {
    return Ch{.name = name, .sid = sid};
}

// Both lists need the same table sizes, as an update list must have them.
ChannelStore lists(const std::vector<Ch>& main, const std::vector<Ch>& update,
                   const std::vector<Ch>& mainRadio = {kFree},
                   const std::vector<Ch>& updateRadio = {kFree}) {
    const auto tables = [&](const std::vector<Ch>& tv, const std::vector<Ch>& radio) {
        return test::loadedStore({.tv = test::makeChannels(tv),
                                  .radio = test::makeChannels(radio),
                                  .transponders = {test::makeTransponder({.frequency = 11000})},
                                  .satellites = {test::makeSatellite("Sat", 192)}});
    };
    ChannelStore s = tables(main, mainRadio);
    s.updateList = tables(update, updateRadio).mainList;
    return s;
}

std::string tvNames(const ChannelStore& s) {
    std::string out;
    for (int p = 0; p < s.tvSlotCount; ++p) {
        const ChannelRecord& ch = s.mainList->channels[static_cast<std::size_t>(p)];
        out += ch.isFree() ? "-" : trimRight(decodeName(ch.name(), kNameUnits, false));
    }
    return out;
}

TEST(OrderLikeUpdate, MatchedTakeTheUpdateOrder) {
    struct Case {
        const char* what;
        std::vector<Ch> main, update;
        bool ignoreNames;
        std::string names;
        std::size_t matched;
    };
    const Case cases[] = {
        {"matched in update order, unmatched after them, free slots last",
         {c("A", 1), c("B", 2), kFree, c("C", 3), c("D", 4), c("E", 5)},
         {c("D", 4), c("X", 9), c("B", 2), kFree, c("A", 1), kFree},
         false,
         "DBACE-",
         3},
        {"a renamed channel matches only with names ignored",
         {c("A", 1), c("B", 2), c("C", 3)},
         {c("C", 3), c("b", 2), c("A", 1)},
         false,
         "CAB",
         2},
        {"the same with names ignored",
         {c("A", 1), c("B", 2), c("C", 3)},
         {c("C", 3), c("b", 2), c("A", 1)},
         true,
         "CBA",
         3},
        {"a channel twice in the update list orders two equal main channels, not one twice",
         {c("B", 2), c("A", 1), c("A", 1), kFree},
         {c("A", 1), c("A", 1), c("A", 1), c("B", 2)},
         false,
         "AAB-",
         3},
        {"nothing matches: the order stays, free slots move to the end",
         {kFree, c("A", 1), c("B", 2)},
         {c("X", 8), c("Y", 9), kFree},
         false,
         "AB-",
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ChannelStore s = lists(k.main, k.update);
        const std::vector<int> matched = mainPositionsInUpdateOrder(s, false, k.ignoreNames);
        EXPECT_EQ(matched.size(), k.matched);
        RecordingHost host;
        ASSERT_TRUE(applySubListOrder(s, false, orderWithFirst(s, false, matched), host));
        EXPECT_EQ(tvNames(s), k.names);
    }
}

TEST(OrderLikeUpdate, EachSubListMatchesItsOwn) {
    // The update list's radio sub-list holds a channel equal to the TV channel
    // A: it is no TV match, and no radio channel matches it either.
    ChannelStore s = lists({c("A", 1), c("B", 2)}, {c("B", 2), kFree}, {c("R", 7)}, {c("A", 1)});
    EXPECT_EQ(mainPositionsInUpdateOrder(s, false, false), std::vector<int>{1});
    EXPECT_TRUE(mainPositionsInUpdateOrder(s, true, false).empty());
    s.updateList.reset();
    EXPECT_TRUE(mainPositionsInUpdateOrder(s, false, false).empty());
}

} // namespace
} // namespace cf
