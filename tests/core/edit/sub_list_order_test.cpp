// Putting a sub-list into an order from elsewhere: the named channels first,
// the others after them in their order, free slots last; a bad order is
// refused whole.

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

// TV: A, free, B, C, free; radio: R, S.
ChannelStore orderStore() {
    // The TV sub-list has five slots, two of them free, and the radio sub-list has two channels.
    // This lets each test see free slots move to the end while the other sub-list keeps "A-BC-" or
    // "RS".
    return test::loadedStore({.tv = test::makeChannels({{"A"}, kFree, {"B"}, {"C"}, kFree}),
                              .radio = test::makeChannels({{"R"}, {"S"}}),
                              .transponders = {test::makeTransponder({.frequency = 11000})},
                              .satellites = {test::makeSatellite("Sat", 192)}});
}

// Names are single letters, so the string spells the order of the sub-list slot by slot. A free
// slot adds "-" whatever name it still carries.
std::string namesOf(const ChannelStore& s, bool radio) {
    std::string out;
    for (int p = 0; p < s.subListLength(radio); ++p) {
        const ChannelRecord& ch = s.mainList->channels[s.subListStart(radio) + p];
        // trimRight drops the padding of the fixed-width name field, so each channel adds exactly
        // its letter.
        out += ch.isFree() ? "-" : trimRight(decodeName(ch.name(), kNameUnits, false));
    }
    return out;
}

TEST(SubListOrder, NamedFirstThenTheRestThenFreeSlots) {
    struct Case {
        const char* what;
        bool radio;
        std::vector<int> first;
        std::string names;
    };
    // Trace of the third case, positions {2, 2, 1, -1, 5, 99, 0}: 2 is B and its repeat is
    // dropped, 1 is a free slot, and -1, 5 and 99 lie outside 0..4. That leaves B then A, after
    // which C follows in its old order and the two free slots come last, giving "BAC--".
    const Case cases[] = {
        {"nothing named: free slots go to the end", false, {}, "ABC--"},
        {"named in their order", false, {3, 0}, "CAB--"},
        {"repeats, free slots and positions outside are passed over",
         false,
         {2, 2, 1, -1, 5, 99, 0},
         "BAC--"},
        {"the radio sub-list", true, {1}, "SR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = orderStore();
        RecordingHost host;
        // orderWithFirst turns the partial list of positions into a full order of the sub-list,
        // which applySubListOrder then checks and applies.
        EXPECT_TRUE(applySubListOrder(s, c.radio, orderWithFirst(s, c.radio, c.first), host));
        EXPECT_EQ(namesOf(s, c.radio), c.names);
        // The sub-list that was not reordered must keep its original layout.
        EXPECT_EQ(namesOf(s, !c.radio), c.radio ? "A-BC-" : "RS");
        EXPECT_TRUE(s.listModified);
        // Rows are reported only for the sub-list on show (TV here).
        EXPECT_EQ(host.notices, c.radio ? std::vector<std::string>{"document"}
                                        : (std::vector<std::string>{"rows 0-4", "document"}));
    }
}

TEST(SubListOrder, RefusesAnOrderThatIsNoPermutation) {
    for (const std::vector<int>& order : std::vector<std::vector<int>>{
             {0, 1, 2, 3}, {0, 1, 2, 3, 3}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, -1}}) {
        ChannelStore s = orderStore();
        RecordingHost host;
        EXPECT_FALSE(applySubListOrder(s, false, order, host));
        EXPECT_EQ(namesOf(s, false), "A-BC-");
        EXPECT_FALSE(s.listModified);
        // A refused order must leave the slots, the modified flag and the host notices exactly as
        // they were.
        EXPECT_TRUE(host.notices.empty());
    }
    ChannelStore unchanged = orderStore();
    unchanged.listModified = false;
    RecordingHost host;
    // The identity order is accepted, so the call returns true, but it does not set listModified.
    EXPECT_TRUE(applySubListOrder(unchanged, true, {0, 1}, host));
    EXPECT_FALSE(unchanged.listModified) << "the same order is no change";
}

} // namespace
} // namespace cf
