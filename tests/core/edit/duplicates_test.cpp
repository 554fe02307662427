/*
 * Checks the duplicate search over the shown sub-list. Two channels match when transponder, video
 * PID, audio PID and service id agree. Each channel with later matches heads a group that lists it
 * and every later match. Lines are tab-separated: marker, three-digit row, trimmed name, satellite
 * number and five-digit frequency. The second test checks the value each line carries, and
 * deleting a row by filling it with all-ones bytes, after which the next search still finds the
 * rest of the group.
 */
#include "core/edit/duplicates.h"

#include "core/ui/recording_host.h"
#include "edit_test_support.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::Ch;
using test::kFree;
using test::makeStore;

// Formats every line the search returns, in order, so each case compares plain text.
std::vector<std::string> lines(const ChannelStore& store) {
    std::vector<std::string> out;
    for (const DuplicateLine& l : findDuplicates(store))
        out.push_back(formatDuplicateLine(l));
    return out;
}

TEST(FindDuplicates, GroupsOfTheSameService) {
    // Ch: name, transponder, video PID, audio PID, service id.
    struct Case {
        const char* what;
        std::vector<Ch> tv;
        std::vector<Ch> radio;
        bool radioShown;
        std::vector<std::string> expected;
    };
    // The satellite column shows the transponder's satellite index plus one, so the cable
    // transponder's 255 prints as 256. Transponder index 1023 lies beyond the four-entry table and
    // prints dashes. In the three-equal case, a heads one group and b another, so c is listed
    // twice.
    const std::vector<Case> cases{
        {"names and PCR PID do not count",
         {{"One ", 1, 10, 11, 5}, {"Other", 2}, {"Two", 1, 10, 11, 5}},
         {},
         false,
         {"*\t001\tOne\t01\t12000", " \t003\tTwo\t01\t12000"}},
        {"each field of the key counts",
         {{"A", 1, 10, 11, 5},
          {"tp", 2, 10, 11, 5},
          {"v", 1, 9, 11, 5},
          {"a", 1, 10, 12, 5},
          {"s", 1, 10, 11, 6}},
         {},
         false,
         {}},
        {"a free slot between equal channels is never listed",
         {{"A", 0, 10, 11, 5}, kFree, kFree, {"B", 0, 10, 11, 5}},
         {},
         false,
         {"*\t001\tA\t02\t11000", " \t004\tB\t02\t11000"}},
        {"three equal channels: two groups",
         {{"a", 2, 1, 1, 1}, {"b", 2, 1, 1, 1}, {"x", 1}, {"c", 2, 1, 1, 1}},
         {},
         false,
         {"*\t001\ta\t01\t11000", " \t002\tb\t01\t11000", " \t004\tc\t01\t11000",
          "*\t002\tb\t01\t11000", " \t004\tc\t01\t11000"}},
        {"TV and radio channels are never duplicates of each other",
         {{"tv", 2, 1, 1, 1}},
         {{"radio", 2, 1, 1, 1}, {"r2", 3, 0, 7, 2}, {"r3", 3, 0, 7, 2}},
         true,
         {"*\t002\tr2\t256\t00300", " \t003\tr3\t256\t00300"}},
        {"without a transponder: no satellite or frequency shown",
         {{"A", 1023, 1, 1, 1}, {"B", 1023, 1, 1, 1}},
         {},
         false,
         {"*\t001\tA\t--\t-----", " \t002\tB\t--\t-----"}},
    };
    // Only the shown sub-list is searched: radioShown selects the radio slots, which is why the
    // radio case lists no TV line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = makeStore(c.tv, c.radio);
        store.radioShown = c.radioShown;
        EXPECT_EQ(lines(store), c.expected);
    }
}

TEST(FindDuplicates, CarriedValuesAndDelete) {
    ChannelStore store = makeStore({{"A", 0, 1, 1, 1}, {"B", 0, 1, 1, 1}, {"C", 0, 1, 1, 1}});
    const std::vector<DuplicateLine> found = findDuplicates(store);
    std::vector<int> carried;
    for (const DuplicateLine& l : found)
        carried.push_back(l.carried());
    // A group's first line carries its row plus 65536 and the other lines their row alone: A heads
    // with 0 + 65536, and B heads the second group with 1 + 65536.
    EXPECT_EQ(carried, (std::vector<int>{65536, 1, 2, 65537, 2}));

    RecordingHost host;
    // Deleting row 0 fills the slot with all-ones bytes, marks the list modified and tells the
    // host about the changed row range and the document.
    ASSERT_TRUE(deleteChannelRow(store, 0, host));
    EXPECT_EQ(store.mainList->channels[0], ChannelRecord::allOnes());
    EXPECT_TRUE(store.listModified);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"rows 0-0", "document"}));
    // The rest of the group is still found by the next search.
    EXPECT_EQ(lines(store),
              (std::vector<std::string>{"*\t002\tB\t02\t11000", " \t003\tC\t02\t11000"}));
    // Row 3 lies past the three TV slots and -1 lies before them; both are refused.
    EXPECT_FALSE(deleteChannelRow(store, 3, host));
    EXPECT_FALSE(deleteChannelRow(store, -1, host));
    // A line for a row beyond the table shows only its number.
    EXPECT_EQ(formatDuplicateLine(duplicateLineFor(store, 7, false)), " \t008\t\t--\t-----");
}

} // namespace
} // namespace cf
