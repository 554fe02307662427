// The compare dialog's rules: candidates by name and by frequency, the
// texts of both sides, and taking an update channel over.

#include "core/compare/compare_channels.h"

#include "../edit/edit_fixture.h"
#include "core/compare/update_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cf {
namespace {

using test::rename;
using test::smallStore;
using test::storeWithUpdate;

// By name, compareCandidates returns in ascending order the main TV slots whose name equals the
// update slot's name regardless of letter case; main slot 0 keeps the fixture's name, and slot 2
// is renamed in each case.
TEST(CompareCandidates, ByNameIgnoresLetterCase) {
    struct Case {
        const char* what;
        const char* updateName;
        const char* main2Name; // main TV slot 2
        std::vector<int> candidates;
    };
    const Case cases[] = {
        {"same name", "Das Erste", "Kabel", {0}},
        {"small letters", "das erste", "Kabel", {0}},
        {"two in capitals", "das erste", "DAS ERSTE", {0, 2}},
        {"accented capitals", "M\xFCnchen", "M\xDCNCHEN", {2}},
        {"other name", "Erste", "Kabel", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = storeWithUpdate();
        rename(s.updateList->channels[0], c.updateName);
        rename(s.mainList->channels[2], c.main2Name);
        // The flag selects radio and the number is the update slot; the accented case matching
        // only slot 2 shows that the case folding reaches letters above ASCII.
        EXPECT_EQ(compareCandidates(s, false, 0, CompareSearch::ByName), c.candidates);
    }
    // A name that differs only in case is still a difference for the marks.
    ChannelStore s = storeWithUpdate();
    rename(s.updateList->channels[0], "das erste");
    // channelsMatch with names compared is case-sensitive, so the pair the name search accepts
    // still counts as differing here.
    EXPECT_FALSE(channelsMatch(s, s.mainList->channels[0], s.updateList->channels[0], true));
}

// With the update channel renamed to match nothing, only the frequency search can find it. It
// needs the same polarisation and satellite index and a frequency difference below 10 either way,
// while symbol rate and ids play no part.
TEST(CompareCandidates, ByFrequency) {
    using Change = std::function<void(TransponderRecord & main, TransponderRecord & update)>;
    struct Case {
        const char* what;
        Change change; // on transponder 0 of both lists
        bool found;
    };
    const Case cases[] = {
        {"9 apart",
         [](TransponderRecord& m, TransponderRecord& u) {
             // Main 11845 against update 11836 differs by 9 and is found; in the next case 11846
             // differs by 10 and is not.
             m.setFrequency(11845);
             u.setFrequency(11836);
         },
         true},
        {"10 apart",
         [](TransponderRecord& m, TransponderRecord& u) {
             m.setFrequency(11846);
             u.setFrequency(11836);
         },
         false},
        {"9 below",
         [](TransponderRecord& m, TransponderRecord& u) {
             // 11827 lies 9 below 11836, so the window works the same in both directions.
             m.setFrequency(11827);
             u.setFrequency(11836);
         },
         true},
        {"other polarisation",
         [](TransponderRecord&, TransponderRecord& u) { u.setPolarisation(0); }, false},
        {"other satellite index",
         [](TransponderRecord&, TransponderRecord& u) { u.setSatelliteIndex(0); }, false},
        {"other symbol rate and ids do not matter",
         [](TransponderRecord&, TransponderRecord& u) {
             u.setSymbolRate(1);
             u.setNetworkId(9);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = storeWithUpdate();
        rename(s.updateList->channels[0], "Anything");
        c.change(s.mainList->transponders[0], s.updateList->transponders[0]);
        EXPECT_EQ(compareCandidates(s, false, 0, CompareSearch::ByFrequency),
                  c.found ? std::vector<int>{0} : std::vector<int>{});
    }
    // An index out of range reads transponder 0; the radio list looks at radio slots.
    ChannelStore s = storeWithUpdate();
    s.updateList->channels[2].setTransponderIndex(1023);
    EXPECT_EQ(compareCandidates(s, false, 2, CompareSearch::ByFrequency), std::vector<int>{0});
    // With the radio flag, slot 0 means the first radio slot, and the answer is main radio slot 0,
    // counted within the radio sub-list.
    EXPECT_EQ(compareCandidates(s, true, 0, CompareSearch::ByFrequency), std::vector<int>{0});
}

TEST(CompareCandidates, NoneForAFreeSlotAndAtMostAThousand) {
    ChannelStore s = storeWithUpdate();
    // Update TV slot 1 is free, so it has no candidates.
    EXPECT_TRUE(compareCandidates(s, false, 1, CompareSearch::ByName).empty());
    // Slot 3 lies past the TV slots, since the update tests treat channels[3] as radio slot 0, so
    // it yields none either.
    EXPECT_TRUE(compareCandidates(s, false, 3, CompareSearch::ByName).empty());

    ChannelStore big = storeWithUpdate();
    // 1200 TV slots all named Same match the update slot; the result stops at
    // kMaxCompareCandidates and keeps the lowest positions, 0 to 999, although the slot asked for
    // is 1100.
    big.tvSlotCount = 1200;
    big.channelSlotCount = 1202;
    big.mainList->channels.assign(1202, test::channel("Same", 0));
    big.updateList = big.mainList;
    const std::vector<int> found = compareCandidates(big, false, 1100, CompareSearch::ByName);
    ASSERT_EQ(found.size(), kMaxCompareCandidates);
    EXPECT_EQ(found.front(), 0);
    EXPECT_EQ(found.back(), 999);
}

TEST(CompareTexts, BothSidesAndTheirDifferences) {
    ChannelStore s = storeWithUpdate();
    s.updateList->channels[0].setAudioPid(2000);
    // The last argument is the number to show: the main side shows 1 and the update side 7,
    // whatever their slots.
    const CompareTexts main = compareTexts(s, *s.mainList, false, 0, 1);
    const CompareTexts update = compareTexts(s, *s.updateList, false, 0, 7);
    EXPECT_EQ(main, (CompareTexts{"1", "Das Erste", "3", "11034", "V", "27500", "318", "1500",
                                  "101", "102", "103", "104", "105"}));
    EXPECT_EQ(update[static_cast<std::size_t>(CompareItem::Number)], "7");
    std::array<bool, kCompareItems> expected{};
    expected[static_cast<std::size_t>(CompareItem::AudioPid)] = true;
    // The numbers differ, 1 against 7, yet only AudioPid is flagged, so the Number item never
    // counts as a difference.
    EXPECT_EQ(differingItems(main, update), expected);

    // Radio: no video PID. A free slot shows its number only; a channel
    // without a transponder no transponder items.
    EXPECT_EQ(compareTexts(s, *s.mainList, true, 0, 1),
              (CompareTexts{"1", "Radio 1", "3", "11034", "V", "27500", "318", "1500", "", "102",
                            "103", "104", "105"}));
    const CompareTexts free = compareTexts(s, *s.mainList, false, 1, 2);
    EXPECT_EQ(free[0], "2");
    EXPECT_EQ(free[static_cast<std::size_t>(CompareItem::Frequency)], "");
    EXPECT_EQ(free[static_cast<std::size_t>(CompareItem::AudioPid)], "");
    // Index 4 is past the main list's transponders, so the transponder items go empty while the
    // channel's own items stay.
    s.mainList->channels[0].setTransponderIndex(4);
    const CompareTexts noTp = compareTexts(s, *s.mainList, false, 0, 1);
    EXPECT_EQ(noTp[static_cast<std::size_t>(CompareItem::Satellite)], "");
    EXPECT_EQ(noTp[static_cast<std::size_t>(CompareItem::ServiceId)], "105");
}

// takeOverChannel copies update slot 0 onto main TV slot 2. The update transponder is either found
// among the main ones or put into a vacant main slot. When neither works, or no main satellite has
// its position, nothing is copied and a message reports it.
TEST(TakeOver, OverwritesThroughTheTransponderMerge) {
    using Change = std::function<void(ChannelStore&)>;
    struct Case {
        const char* what;
        Change change;
        bool keepName;
        bool copied;
        std::vector<int> messages;
        std::string text;
        unsigned transponder; // of main TV slot 2 afterwards
    };
    const Case cases[] = {
        {"transponder already in the main list", [](ChannelStore&) {}, false, true, {}, "", 0},
        {"keeping the main name", [](ChannelStore&) {}, true, true, {}, "", 0},
        {"new transponder in the vacant slot",
         [](ChannelStore& s) { s.updateList->transponders[0].setFrequency(12000); },
         false,
         true,
         {197},
         "1 Transponders added.\n",
         3},
        {"no vacant transponder slot",
         [](ChannelStore& s) {
             s.updateList->transponders[0].setFrequency(12000);
             // Slot 3 is the vacant one, as the case above places the new transponder there; a
             // copy of slot 1 fills it.
             s.mainList->transponders[3] = s.mainList->transponders[1];
         },
         false,
         false,
         {198},
         "1 Channels not copied.\n",
         2},
        {"no main satellite at that position",
         [](ChannelStore& s) {
             s.updateList->transponders[0].setFrequency(12000);
             // The update transponder's satellite moves to a position the main list lacks, so the
             // transponder cannot be merged even though a vacant slot is free.
             s.updateList->satellites[2].setPosition(235);
         },
         true,
         false,
         {198},
         "1 Channels not copied.\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = storeWithUpdate();
        // The update's slot 0 with other PIDs, taken over onto main slot 2.
        ChannelRecord& u = s.updateList->channels[0];
        u.setVideoPid(900);
        u.setServiceId(901);
        c.change(s);
        // These snapshots let a refused take-over be checked for leaving main slot 2 as it was,
        // and every case for leaving the update tables alone.
        const ChannelRecord before = s.mainList->channels[2];
        const ListTables updateBefore = *s.updateList;
        RecordingPrompter p;
        RecordingHost host;
        EXPECT_EQ(takeOverChannel(s, false, 2, 0, c.keepName, p, host), c.copied);

        const ChannelRecord& m = s.mainList->channels[2];
        std::vector<int> ids;
        for (const auto& msg : p.messages)
            ids.push_back(msg.id);
        EXPECT_EQ(ids, c.messages);
        if (!p.messages.empty()) {
            EXPECT_EQ(p.messages[0].text, c.text);
        }
        EXPECT_EQ(*s.updateList, updateBefore);
        EXPECT_EQ(m.transponderIndex(), c.transponder);
        EXPECT_EQ(s.listModified, c.copied);
        if (!c.copied) {
            EXPECT_EQ(m, before);
            // A refusal sends no notice to the host, while a copy sends exactly one, for the
            // document.
            EXPECT_TRUE(host.notices.empty());
            continue;
        }
        EXPECT_EQ(host.notices, std::vector<std::string>{"document"});
        EXPECT_EQ(m.videoPid(), 900u);
        EXPECT_EQ(m.serviceId(), 901u);
        // The PIDs come from the update channel either way; only the name depends on keepName,
        // Kabel being main slot 2's own name.
        EXPECT_EQ(decodeName(m.name(), kNameUnits, false), c.keepName ? "Kabel" : "Das Erste");
    }
}

} // namespace
} // namespace cf
