/*
 * Tests checkList, which inspects a ChannelStore and returns findings, each with a kind, a
 * sub-list, an optional row and a text in the requested language. Each damage case starts from
 * cleanCheckStore, applies one change and compares the whole finding list in order, so an extra or
 * a missing finding fails before any field is compared. The expected texts show the fixture's
 * shape: five TV and four radio slots, five transponders of which the fifth is vacant, and three
 * satellites. Further tests pin the order of findings, the German texts, and that counts far above
 * the tables never lead reads past them.
 */
#include "core/edit/list_check.h"

#include "list_check_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace cf {
namespace {

using test::Ch;

using test::cleanCheckStore;
using test::reviveTransponder4;

// Returns the TV row's record by reference, so a case can damage the store in place; radio below
// does the same for radio rows.
ChannelRecord& tv(ChannelStore& s, int row) {
    return test::tvSlot(s, row);
}
ChannelRecord& radio(ChannelStore& s, int row) {
    return test::radioSlot(s, row);
}

// One expected finding. row stays empty for findings about counts or tables rather than one
// channel, and text is compared byte for byte.
struct Expected {
    CheckKind kind;
    CheckSubList subList;
    std::optional<int> row;
    std::string text; // English
};

// Both the clean fixture and a default-constructed store must give no findings at all.
TEST(ListCheck, ACleanListHasNoFindings) {
    EXPECT_TRUE(checkList(cleanCheckStore(), Lang::English).empty());
    ChannelStore none;
    EXPECT_TRUE(checkList(none, Lang::English).empty());
}

TEST(ListCheck, EachDamageIsFoundWithItsRow) {
    constexpr auto Tv = CheckSubList::Tv;
    constexpr auto Radio = CheckSubList::Radio;
    constexpr auto None = CheckSubList::None;
    struct Case {
        const char* what;
        std::function<void(ChannelStore&)> damage;
        std::vector<Expected> expected;
    };
    // Texts number channels, transponders, satellites and favourite lists from 1 while rows and
    // setters are 0-based: setTransponderIndex(7) on radio row 1 is reported as transponder 8 of
    // Radio channel 2.
    const std::vector<Case> cases{
        {"transponder index beyond the table",
         [](ChannelStore& s) { radio(s, 1).setTransponderIndex(7); },
         {{CheckKind::TransponderIndex, Radio, 1,
           "Radio channel 2 (Radio B): transponder 8 is beyond the 5 transponders of the list."}}},
        {"no transponder at all",
         [](ChannelStore& s) { tv(s, 0).setTransponderIndex(ChannelRecord::kNoTransponder); },
         {{CheckKind::TransponderIndex, Tv, 0, "TV channel 1 (One) has no transponder."}}},
        {"vacant transponder",
         [](ChannelStore& s) { tv(s, 1).setTransponderIndex(4); },
         {{CheckKind::TransponderVacant, Tv, 1,
           "TV channel 2 (Two): transponder 5 is not in use."}}},
        {"satellite index beyond the table",
         [](ChannelStore& s) {
             // Reviving the vacant fifth transponder with satellite index 9 moves the fault from
             // the transponder to its satellite: 9 is past the three-entry table and is reported
             // as satellite 10.
             reviveTransponder4(s, 9);
             tv(s, 1).setTransponderIndex(4);
         },
         {{CheckKind::SatelliteIndex, Tv, 1,
           "TV channel 2 (Two): satellite 10 of transponder 5 is beyond the 3 satellites of the "
           "list."}}},
        {"vacant satellite",
         [](ChannelStore& s) {
             // Satellite index 2 is inside the table of three yet reported as not in use, so the
             // third fixture satellite is vacant.
             reviveTransponder4(s, 2);
             radio(s, 3).setTransponderIndex(4);
         },
         {{CheckKind::SatelliteVacant, Radio, 3,
           "Radio channel 4 (Radio D): satellite 3 of transponder 5 is not in use."}}},
        {"a cable transponder needs no satellite",
         [](ChannelStore& s) { s.mainList->transponders[3].setSatelliteIndex(200); },
         {}},
        {"duplicate within the radio list",
         [](ChannelStore& s) { radio(s, 2) = radio(s, 0); },
         {{CheckKind::Duplicate, Radio, 2,
           "Radio channel 3 (Radio A) is the same service as Radio channel 1 (Radio A)."}}},
        {"three equal channels give two findings",
         [](ChannelStore& s) {
             // The name differs from One, yet both copies are reported as the same service as TV
             // channel 1 (One), so names take no part in the service comparison, and each later
             // copy names the first occurrence rather than the copy before it.
             const Ch other{"Other", 0, 100, 101, 1};
             // Row 3 is written before row 2, but the findings still come out by row.
             tv(s, 3) = test::makeChannel(other);
             tv(s, 2) = test::makeChannel(other);
         },
         {{CheckKind::Duplicate, Tv, 2,
           "TV channel 3 (Other) is the same service as TV channel 1 (One)."},
          {CheckKind::Duplicate, Tv, 3,
           "TV channel 4 (Other) is the same service as TV channel 1 (One)."}}},
        {"the same service in TV and radio is no duplicate",
         [](ChannelStore& s) { radio(s, 0) = tv(s, 0); },
         {}},
        {"empty name on a used slot",
         [](ChannelStore& s) { encodeName("   ", tv(s, 3).name(), true); },
         {{CheckKind::EmptyName, Tv, 3, "TV channel 4 has no name."}}},
        {"transponder no channel uses",
         [](ChannelStore& s) { reviveTransponder4(s, 0); },
         {{CheckKind::UnusedTransponder,
           None,
           {},
           "Transponder 5 (12345 H) is used by no channel."}}},
        {"favourite on a free slot",
         [](ChannelStore& s) { (*s.favourites)[12] = 4; },
         {{CheckKind::FavouriteSlot, Tv, 4, "Favourite list 9 names TV channel 5, a free slot."}}},
        {"favourite beyond the channel slots",
         [](ChannelStore& s) { (*s.favourites)[11] = 9; },
         {{CheckKind::FavouriteSlot,
           None,
           {},
           "Favourite list 1 names slot index 9, beyond the 9 channel slots."}}},
        {"favourites not interpreted unless the block says nine lists",
         [](ChannelStore& s) { (*s.favourites) = {8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0}; },
         {}},
        {"favourite counts run past the block",
         [](ChannelStore& s) { (*s.favourites)[1] = 3; },
         {{CheckKind::Count, None, {}, "The favourite lists count 4 entries, the block holds 3."}}},
        {"favourites word count",
         [](ChannelStore& s) { s.favouritesWordCount = 12; },
         {{CheckKind::Count, None, {}, "The favourites block has 13 words, the list counts 12."}}},
        {"channel table longer than its count",
         [](ChannelStore& s) { s.mainList->channels.push_back(ChannelRecord::allOnes()); },
         {{CheckKind::Count, None, {}, "The channel table has 10 slots, the list counts 9."}}},
        {"TV and radio slots do not add up",
         [](ChannelStore& s) {
             s.mainList->channels.push_back(ChannelRecord::allOnes());
             s.channelSlotCount = 10;
         },
         {{CheckKind::Count,
           None,
           {},
           "5 TV and 4 radio slots do not make the 10 channel slots."}}},
        {"transponder count beyond the table",
         [](ChannelStore& s) { s.transponderCount = 6; },
         {{CheckKind::Count, None, {}, "The transponder table has 5 entries, the list counts 6."}}},
        {"satellite count short of the table; indices count against the smaller",
         [](ChannelStore& s) { s.satelliteCount = 1; },
         {{CheckKind::Count, None, {}, "The satellite table has 3 entries, the list counts 1."},
          {CheckKind::SatelliteIndex, Tv, 0,
           "TV channel 1 (One): satellite 2 of transponder 1 is beyond the 1 satellites of the "
           "list."},
          {CheckKind::SatelliteIndex, Radio, 0,
           "Radio channel 1 (Radio A): satellite 2 of transponder 1 is beyond the 1 satellites of "
           "the list."}}},
    };
    // Each case gets a fresh clean store, so damage never carries over, and SCOPED_TRACE tags any
    // failure with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = cleanCheckStore();
        c.damage(s);
        const std::vector<CheckFinding> found = checkList(s, Lang::English);
        // ASSERT_EQ ends the whole test on a size mismatch, before expected could be indexed past
        // its end.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].kind, c.expected[i].kind);
            EXPECT_EQ(found[i].subList, c.expected[i].subList);
            EXPECT_EQ(found[i].row, c.expected[i].row);
            EXPECT_EQ(found[i].text, c.expected[i].text);
        }
    }
}

// The damage is applied out of order; the expected sequence puts count findings first, then
// channel findings by sub-list and row, then favourite findings, even though the favourite finding
// concerns TV row 4.
TEST(ListCheck, FindingsComeInListOrderAndInEitherLanguage) {
    ChannelStore s = cleanCheckStore();
    radio(s, 3).setTransponderIndex(4);    // radio row 3
    encodeName("", tv(s, 1).name(), true); // TV row 1, empty name
    // The same TV row also loses its transponder; its transponder finding comes before its
    // empty-name finding.
    tv(s, 1).setTransponderIndex(ChannelRecord::kNoTransponder);
    s.transponderCount = 6;  // a count
    (*s.favourites)[12] = 4; // TV row 4 through favourites
    const std::vector<CheckFinding> en = checkList(s, Lang::English);
    std::vector<std::pair<CheckKind, std::optional<int>>> order;
    for (const CheckFinding& f : en)
        order.emplace_back(f.kind, f.row);
    EXPECT_EQ(order, (std::vector<std::pair<CheckKind, std::optional<int>>>{
                         {CheckKind::Count, {}},
                         {CheckKind::TransponderIndex, 1},
                         {CheckKind::EmptyName, 1},
                         {CheckKind::TransponderVacant, 3},
                         {CheckKind::FavouriteSlot, 4}}));

    const std::vector<CheckFinding> de = checkList(s, Lang::German);
    ASSERT_EQ(de.size(), en.size());
    // Row 1's name is empty, so its text carries no name in parentheses, unlike the radio text
    // below.
    EXPECT_EQ(de[1].text, "TV-Sender 2 hat keinen Transponder.");
    EXPECT_EQ(de[3].text, "Radiosender 4 (Radio D): Transponder 5 ist nicht belegt.");
    // Every German text must differ from its English counterpart while the kinds match one for
    // one.
    for (std::size_t i = 0; i < de.size(); ++i) {
        EXPECT_EQ(de[i].kind, en[i].kind);
        EXPECT_NE(de[i].text, en[i].text);
    }
}

// Counts are set far above the real table sizes; index checks still report against the real sizes
// of 5 transponders and 9 slots.
TEST(ListCheck, NamesAreUtf8AndCountsBoundEveryIndex) {
    ChannelStore s = cleanCheckStore();
    // The name byte 0xFC is expected back in the text as the UTF-8 bytes C3 BC.
    encodeName("M\xFCnchen", tv(s, 0).name(), true);
    tv(s, 0).setTransponderIndex(1000);
    // Counts far above the tables: nothing beyond a table is read.
    s.tvSlotCount = 900;
    s.radioSlotCount = 900;
    s.channelSlotCount = 1800;
    s.transponderCount = 1000;
    s.satelliteCount = 200;
    (*s.favourites)[11] = 1500;
    const std::vector<CheckFinding> found = checkList(s, Lang::English);
    ASSERT_FALSE(found.empty());
    std::vector<std::string> texts;
    for (const CheckFinding& f : found)
        texts.push_back(f.text);
    // Only presence is checked, because the oversized counts give further findings whose number is
    // not pinned here.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "TV channel 1 (M\xC3\xBCnchen): transponder 1001 is beyond the 5 "
                        "transponders of the list."),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Favourite list 1 names slot index 1500, beyond the 9 channel slots."),
              texts.end());
}

} // namespace
} // namespace cf
