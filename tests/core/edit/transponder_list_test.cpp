/*
 * Checks the transponder table, the channels of one transponder and the satellite list, each shown
 * as ListChoice lines: an id plus tab-separated text. newTransponder fills a free slot with
 * presets taken from the store's dominant delivery system. deleteTransponder and
 * deleteUnusedTransponders free slots by setting every word to 0xFFFF, but keep any transponder a
 * non-free channel still uses. Channel lines use the slot for TV and kRadioLineBit plus the radio
 * position for radio, and slotOfChannelLine maps them back. RecordingHost and RecordingPrompter
 * collect the notices, messages and questions that the tests check.
 */
#include "core/edit/transponder_list.h"

#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::smallStore;

TEST(TransponderList, LinesPerDeliverySystemAndBadSatellites) {
    ChannelStore s = smallStore();
    ListTables& t = *s.mainList;
    // Each line holds: the slot number plus one as two digits, satellite name, frequency,
    // polarisation, symbol rate, network id and ts id. Terrestrial blanks the satellite,
    // polarisation and symbol rate, while cable blanks only the satellite and polarisation.
    EXPECT_EQ(transponderLines(s, t),
              (std::vector<ListChoice>{{0, "01\tHotbird 13.0\xB0 O\t11034\tV\t27500\t318\t1500"},
                                       {1, "02\t \t4000\t \t \t1\t2"},
                                       {2, "03\t \t400\t \t6875\t1\t2"}}));
    // Only a transponder without a satellite (index 255) hides its polarisation.
    struct Case {
        const char* what;
        unsigned satelliteIndex;
        const char* line;
    };
    // Index 1 (a vacant slot) and index 3 (past the satellite count) both blank the name but keep
    // "V". Only 255 blanks the polarisation as well.
    for (const Case& c : {Case{"vacant satellite", 1, "01\t \t11034\tV\t27500\t318\t1500"},
                          Case{"beyond the count", 3, "01\t \t11034\tV\t27500\t318\t1500"},
                          Case{"255", 255, "01\t \t11034\t \t27500\t318\t1500"}}) {
        SCOPED_TRACE(c.what);
        t.transponders[0].setSatelliteIndex(c.satelliteIndex);
        EXPECT_EQ(transponderLine(s, t, 0), c.line);
    }
    // A slot outside the table yields an empty line rather than a failure.
    EXPECT_EQ(transponderLine(s, t, 4), "");
}

TEST(TransponderList, NewTransponderPresetsByDominantSystem) {
    struct Case {
        DeliverySystem dominant;
        unsigned frequency, polarisation, symbolRate, satelliteIndex;
    };
    // Presets: satellite gets 12000, polarisation 0, symbol rate 27500 and the first used
    // satellite. Terrestrial and cable get 4000 or 400, polarisation 3, symbol rate 6875 and no
    // satellite (255).
    const Case cases[] = {
        {DeliverySystem::Satellite, 12000, 0, 27500, 0},
        {DeliverySystem::Terrestrial, 4000, 3, 6875, 255},
        {DeliverySystem::Cable, 400, 3, 6875, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dominant));
        ChannelStore s = smallStore();
        s.dominantSystem = c.dominant;
        RecordingPrompter prompter;
        ASSERT_EQ(newTransponder(s, prompter), 3);
        const TransponderRecord& tp = s.mainList->transponders[3];
        EXPECT_FALSE(tp.isVacant());
        EXPECT_EQ(tp.deliverySystem(), c.dominant);
        EXPECT_EQ(tp.frequency(), c.frequency);
        EXPECT_EQ(tp.polarisation(), c.polarisation);
        EXPECT_EQ(tp.symbolRate(), c.symbolRate);
        EXPECT_EQ(tp.satelliteIndex(), c.satelliteIndex);
        EXPECT_EQ(tp.networkId(), 0u);
        EXPECT_EQ(tp.transportStreamId(), 0u);
        EXPECT_EQ(tp.modulationCode(), 7u); // kept from the freed slot
        EXPECT_EQ(tp.w[2] & 0xC000, 0xC000);
        EXPECT_TRUE(prompter.messages.empty());
    }
    // The first used satellite, skipping vacant slots.
    ChannelStore s = smallStore();
    s.mainList->satellites[0].setVacant(true);
    RecordingPrompter prompter;
    ASSERT_EQ(newTransponder(s, prompter), 3);
    // Satellite slots 0 and 1 are now both vacant, so the new transponder takes slot 2.
    EXPECT_EQ(s.mainList->transponders[3].satelliteIndex(), 2u);
    // Full table.
    EXPECT_EQ(newTransponder(s, prompter), -1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].id, 189);
}

TEST(TransponderList, DeleteRefusesTransponderOfAChannel) {
    struct Case {
        const char* what;
        int transponder;
        bool freeChannelOnIt;
        bool deleted;
    };
    const Case cases[] = {
        {"used by a TV and a radio channel", 0, false, false},
        {"used by a TV channel", 2, false, false},
        {"used only by a free slot", 1, true, true},
        {"unused", 1, false, true},
        {"outside the table", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = smallStore();
        if (c.freeChannelOnIt) {
            // Channel 1 now refers to transponder 1 but is marked free, so it must not block the
            // delete.
            s.mainList->channels[1] = test::channel("gone", 1);
            s.mainList->channels[1].setFree(true);
        }
        // A copy of all the tables, to prove that a refusal changes nothing anywhere.
        const ListTables before = *s.mainList;
        RecordingHost host;
        RecordingPrompter prompter;
        EXPECT_EQ(deleteTransponder(s, host, prompter, c.transponder), c.deleted);
        EXPECT_EQ(s.listModified, c.deleted);
        if (c.deleted) {
            // The deleted slot gets all five words set to 0xFFFF, which is how a vacant
            // transponder is stored.
            EXPECT_EQ(s.mainList->transponders[c.transponder].w,
                      (std::array<std::uint16_t, 5>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
            EXPECT_TRUE(prompter.messages.empty());
        } else {
            EXPECT_EQ(*s.mainList, before);
        }
        if (!c.deleted && c.transponder < 4) {
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.messages[0].id, 190);
        }
    }
}

TEST(TransponderList, DeleteUnusedCountsAndAlwaysReports) {
    ChannelStore s = smallStore();
    RecordingHost host;
    RecordingPrompter prompter;
    // Only the terrestrial transponder has no channel. The function returns how many transponders
    // it freed.
    EXPECT_EQ(deleteUnusedTransponders(s, host, prompter), 1); // the terrestrial one
    EXPECT_TRUE(s.mainList->transponders[1].isVacant());
    EXPECT_FALSE(s.mainList->transponders[0].isVacant());
    EXPECT_FALSE(s.mainList->transponders[2].isVacant());
    EXPECT_TRUE(s.listModified);

    s.listModified = false;
    // A second pass finds nothing and leaves the modified flag clear, yet it still reports "0
    // transponders deleted."
    EXPECT_EQ(deleteUnusedTransponders(s, host, prompter), 0);
    EXPECT_FALSE(s.listModified);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, "1 transponders deleted.");
    EXPECT_EQ(prompter.messages[1].text, "0 transponders deleted.");
}

TEST(TransponderChannels, LinesTitleAndBounds) {
    ChannelStore s = smallStore();
    const ListTables& t = *s.mainList;
    // The TV channel's id is its slot, 0. The radio channel's id is kRadioLineBit plus its
    // position 0 in the radio sub-list, and it lives in slot 3.
    EXPECT_EQ(transponderChannelLines(s, t, 0, Lang::English),
              (std::vector<ListChoice>{{0, "TV\tDas Erste"}, {kRadioLineBit, "Radio\tRadio 1"}}));
    // A channel without a transponder (1023) is listed; the freed slots are not.
    s.mainList->channels[2].setTransponderIndex(1023);
    EXPECT_EQ(transponderChannelLines(s, t, 1023, Lang::English),
              (std::vector<ListChoice>{{2, "TV\tKabel"}}));
    // The title gives the slot plus one, the frequency and the polarisation. Slot 1022 lies past
    // the table and shows 0 and "-".
    EXPECT_EQ(transponderChannelsTitle(s, t, 0, Lang::English), "Transponder 1:  11034 V");
    EXPECT_EQ(transponderChannelsTitle(s, t, 1022, Lang::English), "Transponder 1023:  0 -");
    EXPECT_EQ(slotOfChannelLine(s, kRadioLineBit + 1), 4);
    EXPECT_EQ(slotOfChannelLine(s, 2), 2);
    EXPECT_EQ(slotOfChannelLine(s, 3), -1); // beyond the TV sub-list
    EXPECT_EQ(slotOfChannelLine(s, kRadioLineBit + 2), -1);
    EXPECT_EQ(slotOfChannelLine(s, -1), -1);
}

TEST(TransponderChannels, DeleteAsksAndFreesTheSlot) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        ChannelStore s = smallStore();
        s.radioShown = true;
        RecordingHost host;
        RecordingPrompter prompter;
        prompter.answers.push_back(answer);
        const bool yes = answer == Answer::Yes;
        // With the radio list shown, the row notice names row 0, the radio position of the deleted
        // channel. Only a yes answer frees slot 3 to all ones.
        EXPECT_EQ(deleteChannelOfLine(s, host, prompter, kRadioLineBit), yes);
        ASSERT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(prompter.questions[0].id, 180);
        EXPECT_EQ(s.mainList->channels[3] == ChannelRecord::allOnes(), yes);
        EXPECT_EQ(s.listModified, yes);
        const std::vector<std::string> notices =
            yes ? std::vector<std::string>{"rows 0-0", "document"} : std::vector<std::string>{};
        EXPECT_EQ(host.notices, notices);
    }
}

TEST(SatelliteList, LinesOfUsedSatellitesKeepSlotNumbers) {
    ChannelStore s = smallStore();
    // The full 20-character name is kept, and the satellites' slot numbers 01 and 03 survive the
    // gap at slot 2.
    s.mainList->satellites[0] = test::makeSatellite("ABCDEFGHIJKLMNOPQRST", 3550);
    EXPECT_EQ(satelliteLines(s, *s.mainList),
              (std::vector<ListChoice>{{0, "01\tABCDEFGHIJKLMNOPQRST\t5.0\xB0 W\tSPE"},
                                       {2, "03\tHotbird\t13.0\xB0 O\tSPE"}}));
    // Lines stop at satelliteCount, so a count of 0 gives none even though slots hold satellites.
    s.satelliteCount = 0;
    EXPECT_TRUE(satelliteLines(s, *s.mainList).empty());
}

} // namespace
} // namespace cf
