// The update list: when two channels count as the same, the marks in both
// directions, and opening a file as the update list.

#include "core/compare/update_list.h"

#include "../edit/edit_fixture.h"
#include "core/model/sample_list.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "core/view/list_rows.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cf {
namespace {

using test::rename;
using test::smallStore;
using test::storeWithUpdate;

// channelsMatch compares an unchanged main slot with the update slot after one change. Name
// (case-sensitive, and only when compareNames is set), PIDs, service id, polarisation, symbol
// rate, modulation, network and transport stream ids and satellite position must agree, and
// frequencies may differ by at most 1.
TEST(ChannelsMatch, EachComparedItem) {
    using Change = std::function<void(ListTables&)>;
    struct Case {
        const char* what;
        int slot;
        Change change; // on the update tables
        bool compareNames;
        bool match;
    };
    auto ch = [](ListTables& t, int slot) -> ChannelRecord& { return t.channels[slot]; };
    const Case cases[] = {
        {"identical satellite channel", 0, [](ListTables&) {}, true, true},
        {"identical cable channel", 2, [](ListTables&) {}, true, true},
        {"name differs", 0, [&](ListTables& t) { rename(ch(t, 0), "Das Zweite"); }, true, false},
        {"name differs in letter case", 0, [&](ListTables& t) { rename(ch(t, 0), "das erste"); },
         true, false},
        {"name differs, names not compared", 0,
         [&](ListTables& t) { rename(ch(t, 0), "Das Zweite"); }, false, true},
        {"frequency 1 higher", 0, [](ListTables& t) { t.transponders[0].setFrequency(11035); },
         true, true},
        {"frequency 1 lower", 0, [](ListTables& t) { t.transponders[0].setFrequency(11033); }, true,
         true},
        {"frequency 2 higher", 0, [](ListTables& t) { t.transponders[0].setFrequency(11036); },
         true, false},
        {"frequency 2 lower, cable", 2, [](ListTables& t) { t.transponders[2].setFrequency(398); },
         true, false},
        {"polarisation", 0, [](ListTables& t) { t.transponders[0].setPolarisation(0); }, true,
         false},
        {"symbol rate", 0, [](ListTables& t) { t.transponders[0].setSymbolRate(22000); }, true,
         false},
        {"modulation", 2, [](ListTables& t) { t.transponders[2].setModulationCode(4); }, true,
         false},
        {"network id", 0, [](ListTables& t) { t.transponders[0].setNetworkId(1); }, true, false},
        {"transport stream id", 0, [](ListTables& t) { t.transponders[0].setTransportStreamId(1); },
         true, false},
        {"vacant flag and delivery 3 are not compared", 0,
         [](ListTables& t) {
             t.transponders[0].setVacant(true);
             t.transponders[0].setDeliverySystem(DeliverySystem::Satellite3);
         },
         true, true},
        {"other satellite slot at the same position", 0,
         [](ListTables& t) {
             // Satellite slot 1 becomes a copy of slot 2 and the transponder points to it:
             // satellites are compared by position, not by slot index.
             t.satellites[1] = t.satellites[2];
             t.transponders[0].setSatelliteIndex(1);
         },
         true, true},
        {"satellite at another position", 0,
         [](ListTables& t) { t.satellites[2].setPosition(235); }, true, false},
        {"satellite index out of range", 0,
         [](ListTables& t) { t.transponders[0].setSatelliteIndex(3); }, true, false},
        {"cable transponders name no satellite", 2,
         [](ListTables& t) { t.transponders[2].setSatelliteIndex(0); }, true, true},
        {"transponder index out of range", 0,
         [](ListTables& t) { t.channels[0].setTransponderIndex(4); }, true, false},
        {"update slot freed", 0, [](ListTables& t) { t.channels[0].setFree(true); }, true, false},
        {"video pid", 0, [](ListTables& t) { t.channels[0].setVideoPid(1); }, true, false},
        {"audio pid", 0, [](ListTables& t) { t.channels[0].setAudioPid(1); }, true, false},
        {"pcr pid", 0, [](ListTables& t) { t.channels[0].setPcrPid(1); }, true, false},
        {"teletext pid", 0, [](ListTables& t) { t.channels[0].setTeletextPid(1); }, true, false},
        {"service id", 0, [](ListTables& t) { t.channels[0].setServiceId(1); }, true, false},
        {"reserved bits of the transponder word", 0,
         [](ListTables& t) { t.channels[0].w[5] |= 0xFC00; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = storeWithUpdate();
        c.change(*s.updateList);
        const ChannelRecord& m = s.mainList->channels[c.slot];
        EXPECT_EQ(channelsMatch(s, m, s.updateList->channels[c.slot], c.compareNames), c.match);
    }
}

// A list whose transponders are all cable or terrestrial has no satellites
// worth the name: its channels compare equal to an identical file however
// the satellite bytes read.
TEST(ChannelsMatch, CableAndTerrestrialListsNeedNoSatellite) {
    // Each main transponder gets the delivery system and satellite index 255, and every satellite
    // word is set to 0xFFFF. The update list then equals the main list, so nothing may be marked
    // in either sub-list.
    for (DeliverySystem system : {DeliverySystem::Cable, DeliverySystem::Terrestrial}) {
        SCOPED_TRACE(static_cast<int>(system));
        ChannelStore s = smallStore();
        for (auto& t : s.mainList->transponders) {
            t.setDeliverySystem(system);
            t.setSatelliteIndex(255);
        }
        s.mainList->satellites.assign(3, SatelliteRecord{});
        for (auto& sat : s.mainList->satellites)
            sat.w.fill(0xFFFF);
        s.updateList = s.mainList;
        EXPECT_TRUE(differingUpdateSlots(s, false, false).empty());
        EXPECT_TRUE(missingMainSlots(s, false).empty());
        EXPECT_TRUE(missingMainSlots(s, true).empty());
        // The same list on satellite transponders out of range differs everywhere.
        for (auto& t : s.updateList->transponders)
            t.setDeliverySystem(DeliverySystem::Satellite);
        // With satellite delivery, index 255 points past the three satellites, so both occupied TV
        // slots, 0 and 2, differ.
        for (auto& t : s.mainList->transponders)
            t.setDeliverySystem(DeliverySystem::Satellite);
        EXPECT_EQ(differingUpdateSlots(s, false, false), (std::vector<int>{0, 2}));
    }
}

// differingUpdateSlots lists update slots with no matching main channel in the same sub-list, and
// missingMainSlots lists main slots with no matching update channel. Matching does not depend on
// slot position, as the swapped order shows.
TEST(UpdateMarks, BothDirections) {
    using Change = std::function<void(ListTables&)>;
    struct Case {
        const char* what;
        Change change; // on the update tables
        bool ignoreNames;
        std::vector<int> differingTv, missingTv, differingRadio, missingRadio;
    };
    const Case cases[] = {
        {"identical lists", [](ListTables&) {}, false, {}, {}, {}, {}},
        {"changed pid",
         [](ListTables& t) { t.channels[2].setAudioPid(7); },
         false,
         {2},
         {2},
         {},
         {}},
        {"renamed", [](ListTables& t) { rename(t.channels[0], "ARD"); }, false, {0}, {}, {}, {}},
        {"renamed, names ignored",
         [](ListTables& t) { rename(t.channels[0], "ARD"); },
         true,
         {},
         {},
         {},
         {}},
        {"freed in the update list",
         [](ListTables& t) { t.channels[0].setFree(true); },
         false,
         {},
         {0},
         {},
         {}},
        {"new channel in a free slot",
         [](ListTables& t) {
             // A copy of slot 0 with another service id fills the free slot 1: it is new in the
             // update list, while main slot 0 keeps its match in update slot 0.
             t.channels[1] = t.channels[0];
             t.channels[1].setServiceId(9);
         },
         false,
         {1},
         {},
         {},
         {}},
        {"channels in another order",
         [](ListTables& t) { std::swap(t.channels[0], t.channels[1]); },
         false,
         {},
         {},
         {},
         {}},
        {"radio channel changed",
         [](ListTables& t) { t.channels[3].setPcrPid(5); },
         false,
         {},
         {},
         {0},
         {0}},
        {"TV channel moved to the radio list",
         [](ListTables& t) { std::swap(t.channels[0], t.channels[4]); },
         false,
         {},
         {0},
         {1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = storeWithUpdate();
        c.change(*s.updateList);
        // Swapping channels 0 and 4 moves the first TV channel to radio slot 1: the TV side misses
        // it and the radio side marks it as differing, because each sub-list is matched only
        // within itself.
        EXPECT_EQ(differingUpdateSlots(s, false, c.ignoreNames), c.differingTv);
        // missingMainSlots takes no ignoreNames, and the renamed case shows that it leaves names
        // out of the match.
        EXPECT_EQ(missingMainSlots(s, false), c.missingTv);
        // channels[3] is radio slot 0, so changing it shows in both radio results as slot 0.
        EXPECT_EQ(differingUpdateSlots(s, true, c.ignoreNames), c.differingRadio);
        EXPECT_EQ(missingMainSlots(s, true), c.missingRadio);
    }
}

TEST(UpdateMarks, NothingWithoutAnUpdateList) {
    const ChannelStore s = smallStore();
    // Without an update list nothing is missing or differing; with one, slots -1 and 5 lie outside
    // the list and count as not missing.
    EXPECT_FALSE(isMissingFromUpdate(s, 0));
    EXPECT_TRUE(differingUpdateSlots(s, false, false).empty());
    const ChannelStore u = storeWithUpdate();
    EXPECT_FALSE(isMissingFromUpdate(u, -1));
    EXPECT_FALSE(isMissingFromUpdate(u, 5));
}

// The selection follows the rows, which a header sort may have reordered.
TEST(UpdateMarks, MarkingSelectsTheRowsOfTheDifferingSlots) {
    ChannelStore s = storeWithUpdate();
    // Update slots 2 (changed video PID) and 1 (new channel in a free slot) differ from the main
    // list.
    s.updateList->channels[2].setVideoPid(1);
    s.updateList->channels[1] = s.updateList->channels[0];
    s.updateList->channels[1].setServiceId(9);
    ListRows rows;
    RecordingHost host;

    s.shown = ShownList::Main;
    // While the main list is shown the call does nothing, so the first notice below comes from the
    // next call.
    markUpdateDifferences(s, nullptr, false, host);
    EXPECT_TRUE(host.notices.empty()) << "only the shown update list is marked";

    s.shown = ShownList::Update;
    rows.rebuildList(s, false, true, ViewOptions{});
    std::swap(rows.items()[0], rows.items()[2]); // rows now show slots 2, 1, 0
    // With the rows given, the differing slots 1 and 2 are reported as rows 0 and 1 after the
    // swap; without rows the slot numbers themselves are selected, the value after @ being the
    // first of them.
    markUpdateDifferences(s, &rows, false, host);
    markUpdateDifferences(s, nullptr, false, host);
    s.updateList = s.mainList;
    // With identical lists nothing differs, and the selection is empty with -1 after @.
    markUpdateDifferences(s, &rows, false, host);
    EXPECT_EQ(host.notices,
              (std::vector<std::string>{"select 0,1 @0", "select 1,2 @1", "select @-1"}));
}

// Each test gets its own temporary folder, which is removed afterwards; write saves a store there
// through writeListFile and fails the test if writing does not complete.
class UpdateFile : public ::testing::Test {
protected:
    std::string dir_ = test::makeTempFolder("cf_update_");
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    void TearDown() override { test::removeFolder(dir_); }

    std::string write(const char* name, const ChannelStore& store) {
        const std::string path = dir_ + "/" + name;
        RecordingPrompter p;
        EXPECT_TRUE(done(writeListFile(store, path, p)));
        return path;
    }
    static ChannelStore sample() {
        ChannelStore s;
        loadIntoStore(s, makeSampleList());
        return s;
    }
    // Builds an old-format list of the old sizes whose channel slots are all ones except slot 0,
    // which holds one channel.
    static ChannelStore oldFormat() {
        ChannelStore s;
        ListFileContents c;
        c.newFormat = false;
        c.tvSlotCount = c.radioSlotCount = OldListSizes::kSlotsPerSubList;
        c.transponderCount = OldListSizes::kTransponders;
        c.satelliteCount = OldListSizes::kSatellites;
        c.tables.channels.assign(OldListSizes::kChannelSlots, ChannelRecord::allOnes());
        c.tables.transponders.resize(c.transponderCount);
        c.tables.satellites.resize(c.satelliteCount);
        c.tables.channels[0] = test::channel("Alt", 0);
        loadIntoStore(s, std::move(c));
        return s;
    }
};

// readUpdateList accepts a file only when its format and table sizes agree with the main list, and
// edited content is fine. Each refusal keeps the previous update tables and title and reports one
// message. The message ids tell mismatched sizes or format, a short file and a missing file apart.
TEST_F(UpdateFile, ChecksAgainstTheMainList) {
    ChannelStore bigger = sample();
    // The count and the table grow together, so the written file stays consistent and is only one
    // transponder slot larger.
    bigger.transponderCount = static_cast<std::uint16_t>(bigger.transponderCount + 1);
    bigger.mainList->transponders.emplace_back();
    ChannelStore split = sample();
    // The total of slots stays the same; only the split between TV and radio moves by one.
    split.tvSlotCount = static_cast<std::uint16_t>(split.tvSlotCount + 1);
    split.radioSlotCount = static_cast<std::uint16_t>(split.radioSlotCount - 1);
    ChannelStore edited = sample();
    edited.mainList->channels[0].setAudioPid(77);
    const std::string same = write("same.cxf", sample());
    const std::string old = write("old.cxf", oldFormat());
    const std::string oneMore = write("bigger.cxf", bigger);
    const std::string otherSplit = write("split.cxf", split);
    const std::string changed = write("edited.cxf", edited);
    const std::string cut = dir_ + "/cut.cxf";
    std::filesystem::copy_file(same, cut);
    // A copy one byte short of the identical file.
    std::filesystem::resize_file(cut, std::filesystem::file_size(same) - 1);

    struct Case {
        const char* what;
        bool oldMain;
        std::string path;
        int message; // 0: accepted
    };
    const Case cases[] = {
        {"identical file", false, same, 0},
        {"edited file", false, changed, 0},
        {"old-format file for an old-format list", true, old, 0},
        {"one more transponder slot", false, oneMore, 105},
        {"other split of the same slots", false, otherSplit, 105},
        {"old-format file for a new-format list", false, old, 105},
        {"new-format file for an old-format list", true, same, 105},
        {"file cut short", false, cut, 103},
        {"no such file", false, dir_ + "/missing.cxf", 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = c.oldMain ? oldFormat() : sample();
        ListTables previous = *s.mainList;
        // The previous update tables get a changed service id, which tells them apart from any
        // tables a read would bring in.
        previous.channels[0].setServiceId(4321);
        s.updateList = previous;
        DocumentState doc;
        doc.updateListTitle = "before.cxf";
        RecordingPrompter p;
        const Outcome result = readUpdateList(s, doc, c.path, p);
        // The first status is the reading notice in every case, even for a missing file.
        ASSERT_FALSE(p.statuses.empty());
        EXPECT_EQ(p.statuses.front(), "Reading file ...");
        if (c.message == 0) {
            EXPECT_EQ(result, Outcome::Done);
            EXPECT_TRUE(p.messages.empty());
            EXPECT_EQ(doc.updateListTitle, std::filesystem::path(c.path).filename().string());
            ListFileContents expected;
            // The accepted tables must equal what readListFileContents reads from the same file.
            ASSERT_TRUE(done(readListFileContents(c.path, p, expected)));
            EXPECT_EQ(*s.updateList, expected.tables);
        } else {
            EXPECT_EQ(result, Outcome::Failed);
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.messages[0].id, c.message);
            EXPECT_EQ(p.statuses.back(), "") << "status cleared before the message";
            EXPECT_EQ(*s.updateList, previous);
            EXPECT_EQ(doc.updateListTitle, "before.cxf");
        }
        EXPECT_EQ(s.shown, ShownList::Main) << "the caller switches the view";
        // Neither accepting nor refusing an update list marks the main list modified.
        EXPECT_FALSE(s.listModified);
    }
}

// The update tables are made once and reused; a main list of other table
// sizes discards them, a main list of the same sizes keeps them.
TEST_F(UpdateFile, TablesReusedAndDiscarded) {
    ChannelStore edited = sample();
    edited.mainList->channels[3].setVideoPid(66);
    const std::string first = write("first.cxf", sample());
    const std::string second = write("second.cxf", edited);
    ChannelStore s = sample();
    DocumentState doc;
    RecordingPrompter p;
    ASSERT_TRUE(done(readUpdateList(s, doc, first, p)));
    const ChannelRecord* storage = s.updateList->channels.data();
    ASSERT_TRUE(done(readUpdateList(s, doc, second, p)));
    EXPECT_EQ(s.updateList->channels.data(), storage);
    EXPECT_EQ(s.updateList->channels[3].videoPid(), 66u);
    EXPECT_EQ(doc.updateListTitle, "second.cxf");

    // Loading a main list of the same sizes keeps the update tables, while one with a transponder
    // fewer discards them.
    loadIntoStore(s, makeSampleList());
    EXPECT_TRUE(s.updateList.has_value());
    ListFileContents other = makeSampleList();
    other.transponderCount = static_cast<std::uint16_t>(other.transponderCount - 1);
    other.tables.transponders.pop_back();
    loadIntoStore(s, std::move(other));
    EXPECT_FALSE(s.updateList.has_value());
}

} // namespace
} // namespace cf
