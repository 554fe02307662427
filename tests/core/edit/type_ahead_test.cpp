/*
 * Checks type-ahead in a channel list. TypeAhead gathers typed keys into a prefix, using a
 * millisecond clock to decide whether a key extends the prefix or starts a new one, and returns a
 * TypeAheadSearch. typeAheadRow then resolves that search against the ListRows built from the
 * store, starting after the current row. Letters look for a name, wrapping round the list, while a
 * prefix of digits looks for a row's number label. Each case carries the found row forward as the
 * current row, and a -1 leaves the current row where it was.
 */
#include "core/edit/type_ahead.h"

#include "core/view/list_rows.h"
#include "edit_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

using test::Ch;

// Thirty TV rows: named channels in rows 0..11 (row 3 a free slot that still
// carries the name "Sport"), "Kanal 12".."Kanal 29" below them.
ChannelStore typeAheadStore() {
    // Row 3 is free, so a search for "s" skips "Sport" and goes from Sat.1 at row 2 straight to
    // Sport1 at row 4.
    std::vector<Ch> tv{{"Das Erste"}, {"ZDF"},          {"Sat.1"},  {"Sport"},
                       {"Sport1"},    {"\xD6ko Kanal"}, {"sixx"},   {"3sat"},
                       {"Arte"},      {"Super RTL"},    {"ZDFneo"}, {"Welt"}};
    for (int i = 12; i < 30; ++i)
        tv.push_back({"Kanal " + std::to_string(i)});
    ChannelStore store = test::makeStore(tv);
    store.mainList->channels[3].setFree(true);
    return store;
}

// One key: its text ("\b" for Backspace), when it is typed, and the row it
// leads to (-1: nothing matches, the current row stays).
struct Key {
    std::string text;
    // The time is counted from the first key of the case, not from the previous key.
    int ms;
    int row;
};

struct Case {
    const char* what;
    int current;
    std::vector<Key> keys;
};

TEST(TypeAhead, FindsTheNextMatchingChannelAsTheUserTypes) {
    // Each key in the first case comes 2000 ms after the last, so every "s" starts a new search
    // after the current row: 2, 4, 6, 9, then it wraps back to 2. In the under-a-second case, "w"
    // at 999 ms makes "sw", which matches nothing. Backspace at 1900 ms is only 901 ms after "w",
    // so it shortens the prefix back to "s", and row 2 still matches.
    const Case cases[] = {
        {"a letter goes to the next name after the current row, wrapping",
         0,
         {{"s", 0, 2}, {"s", 2000, 4}, {"s", 4000, 6}, {"s", 6000, 9}, {"s", 8000, 2}}},
        {"typing fast extends the prefix; the row stays while it still matches",
         0,
         {{"s", 0, 2}, {"p", 100, 4}, {"o", 200, 4}, {"r", 300, 4}, {"x", 400, -1}}},
        {"the same letter again steps on", 0, {{"s", 0, 2}, {"s", 100, 4}, {"s", 200, 6}}},
        {"case and accents: o-umlaut finds the upper-case name",
         0,
         {{"\xC3\xB6", 0, 5}, {"K", 100, 5}}},
        {"a capital letter finds a lower-case name", 0, {{"S", 0, 2}, {"I", 300, 6}}},
        {"a new prefix starts after the current row", 1, {{"z", 0, 10}, {"z", 3000, 1}}},
        {"a pause of a second starts a new prefix", 0, {{"s", 0, 2}, {"w", 1000, 11}}},
        {"a pause just under a second still extends it, and the next pause counts from there",
         0,
         {{"s", 0, 2}, {"w", 999, -1}, {"\b", 1900, 2}}},
        {"Backspace shortens the prefix for the next key",
         0,
         {{"s", 0, 2}, {"u", 100, 9}, {"\b", 200, 9}, {"i", 300, 6}}},
        {"Backspace after a pause has nothing to shorten",
         0,
         {{"s", 0, 2}, {"\b", 1500, -1}, {"u", 1600, -1}}},
        {"a space belongs to the prefix", 0, {{"s", 0, 2}, {"uper r", 100, 9}}},
        {"digits jump to the channel number", 20, {{"2", 0, 1}, {"5", 100, 24}}},
        {"a repeated digit is a number, not a step", 0, {{"1", 0, 0}, {"1", 100, 10}}},
        {"digits then a letter look for a name", 0, {{"3", 0, 2}, {"s", 100, 7}}},
        {"a number beyond the rows finds nothing", 0, {{"9", 0, 8}, {"9", 100, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = typeAheadStore();
        ListRows rows;
        (void)rows.rebuildList(store, false, true, ViewOptions{});
        TypeAhead typeAhead;
        int current = c.current;
        for (const Key& k : c.keys) {
            const TypeAhead::Clock now{k.ms};
            const TypeAheadSearch search =
                k.text == "\b" ? typeAhead.backspace(now) : typeAhead.type(k.text, now);
            const int row = typeAheadRow(store, rows, search, current);
            EXPECT_EQ(row, k.row) << "after \"" << k.text << "\" at " << k.ms << " ms";
            if (row >= 0)
                current = row;
        }
    }
}

// After a header sort the labels are out of row order: digits go by label.
TEST(TypeAhead, NumbersFollowTheLabelsNotTheRows) {
    ChannelStore store = typeAheadStore();
    ListRows rows;
    (void)rows.rebuildList(store, false, true, ViewOptions{});
    // After this, row 20 carries label 7, row 6 label 21, row 2 label 250 and row 24 label 26.
    rows.setLabel(20, 7);
    rows.setLabel(6, 21);
    rows.setLabel(2, 250);
    rows.setLabel(24, 26);
    TypeAhead typeAhead;
    EXPECT_EQ(typeAheadRow(store, rows, typeAhead.type("7", TypeAhead::Clock{0}), 0), 20);
    // The 5000 ms pause starts a new prefix, "2", which finds row 1, still labelled 2. "1" at 5100
    // ms extends it to "21", which finds row 6.
    EXPECT_EQ(typeAheadRow(store, rows, typeAhead.type("2", TypeAhead::Clock{5000}), 0), 1);
    EXPECT_EQ(typeAheadRow(store, rows, typeAhead.type("1", TypeAhead::Clock{5100}), 1), 6);
    // No row is labelled 25: the first label starting with it is taken.
    EXPECT_EQ(typeAheadRow(store, rows, typeAhead.type("25", TypeAhead::Clock{9000}), 0), 2);
}

TEST(TypeAhead, NothingToSearchFindsNothing) {
    ChannelStore store = typeAheadStore();
    ListRows rows;
    (void)rows.rebuildList(store, false, true, ViewOptions{});
    TypeAhead typeAhead;
    // Typing nothing gives an empty search, and it does not start the one-second window.
    EXPECT_EQ(typeAhead.type("", TypeAhead::Clock{0}), TypeAheadSearch{});
    EXPECT_EQ(typeAheadRow(store, rows, TypeAheadSearch{}, 0), -1);
    EXPECT_FALSE(typeAhead.active(TypeAhead::Clock{0}));
    (void)typeAhead.type("a", TypeAhead::Clock{0});
    // The window runs for 1000 ms after a key: still active at 999, over at 1000.
    EXPECT_TRUE(typeAhead.active(TypeAhead::Clock{999}));
    EXPECT_FALSE(typeAhead.active(TypeAhead::Clock{1000}));
    // A current row out of range searches from the top.
    EXPECT_EQ(typeAheadRow(store, rows, {"ARTE", true}, 99), 8);
    store.shown = ShownList::None;
    EXPECT_EQ(typeAheadRow(store, rows, {"ARTE", true}, 0), -1);
}

} // namespace
} // namespace cf
