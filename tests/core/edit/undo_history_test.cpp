// The edit history: every kind of main-list edit is taken back exactly and
// made again, the history is bounded, the modified mark follows the save
// point and a load starts over.

#include "core/base/command_ids.h"
#include "core/edit/block_ops.h"
#include "core/edit/channel_edit.h"
#include "core/edit/clipboard_block.h"
#include "core/edit/duplicates.h"
#include "core/edit/move.h"
#include "core/edit/sort.h"
#include "core/edit/undo_history.h"
#include "core/io/dvb_import.h"
#include "core/ui/quiet_prompter.h"
#include "core/ui/recording_host.h"
#include "core/view/list_rows.h"
#include "core/view/view_options.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace cf {
namespace {

// The parts of the store an edit may change, compared as a whole.
struct StoreState {
    std::optional<ListTables> mainList;
    std::uint16_t counts[5];
    std::optional<FavouritesBlock> favourites;
    bool numbersUnsorted;
    bool listModified;
    bool operator==(const StoreState&) const = default;
};

StoreState stateOf(const ChannelStore& s) {
    return {
        s.mainList,
        {s.channelSlotCount, s.tvSlotCount, s.radioSlotCount, s.transponderCount, s.satelliteCount},
        s.favourites,
        s.numbersUnsorted,
        s.listModified};
}

// One DVB list record: a named channel on a satellite transponder.
std::vector<std::uint8_t> dvbRecord(const std::string& name) {
    std::vector<std::uint8_t> b(64, 0);
    const char magic[] = "DVSO";
    std::copy(magic, magic + 4, b.begin());
    b[4] = 0, b[5] = 7;         // service id
    b[8] = 0x2E, b[9] = 0x3C;   // 11836
    b[10] = 0x6B, b[11] = 0x6C; // 27500
    b[14] = 0xFE, b[15] = 0xFC; // polarisation, satellite
    b[16] = 0xE0, b[17] = 101;  // video PID
    b[19] = 102, b[21] = 101;   // audio, PCR
    b[27] = 1;                  // TV
    std::copy(name.begin(), name.end(), b.begin() + 32);
    return b;
}

struct EditCase {
    const char* kind;
    std::function<void(ChannelStore&, ListHost&, ListRows&)> edit;
    // The list was modified before the step (a download leaves it unmodified,
    // so undoing one must bring the mark back).
    bool modifiedBefore = false;
};

class UndoHistoryTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(UndoHistoryTest, UndoRestoresExactlyAndRedoReapplies) {
    ChannelStore store = test::smallStore();
    store.favouritesWordCount = 12;
    store.favourites = FavouritesBlock{9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
    ListRows rows;
    rows.rebuildList(store, false, true, ViewOptions{});
    RecordingHost host;
    host.rows = &rows;
    UndoHistory history;
    store.listModified = GetParam().modifiedBefore;

    const StoreState before = stateOf(store);
    {
        UndoStep step(history, store, host, 61811, ViewPlace{{0}, 0, 0, {}});
        GetParam().edit(store, host, rows);
    }
    const StoreState after = stateOf(store);
    ASSERT_NE(before, after) << "the edit changed nothing";
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.undoName(), 61811);

    host.notices.clear();
    ASSERT_TRUE(history.undo(store, host, ViewPlace{{2}, 2, 0, {}}));
    EXPECT_EQ(stateOf(store), before);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.canRedo());
    // The view is rebuilt and the selection of before the edit comes back.
    EXPECT_EQ(host.notices.front(), "cancel");
    EXPECT_NE(std::find(host.notices.begin(), host.notices.end(), "replaced"), host.notices.end());
    EXPECT_NE(std::find(host.notices.begin(), host.notices.end(), "select 0 @0"),
              host.notices.end());

    host.notices.clear();
    ASSERT_TRUE(history.redo(store, host, ViewPlace{}));
    EXPECT_EQ(stateOf(store), after);
    EXPECT_NE(std::find(host.notices.begin(), host.notices.end(), "select 2 @2"),
              host.notices.end());
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

INSTANTIATE_TEST_SUITE_P(EditKinds, UndoHistoryTest,
                         ::testing::
                             Values(EditCase{"DeleteBlock",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 QuietPrompter p;
                                                 EXPECT_TRUE(deleteChannels(s, {0}, h, p));
                                             }},
                                    EditCase{"Cut",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 QuietPrompter p;
                                                 EXPECT_TRUE(cutChannels(s, {0, 1}, h, p));
                                             }},
                                    EditCase{"PasteInsert",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 QuietPrompter p;
                                                 const auto block = buildClipboardBlock(s, {2});
                                                 // Room at the end of the TV rows for the rows
                                                 // moving down.
                                                 s.mainList->channels[2] = ChannelRecord::allOnes();
                                                 EXPECT_TRUE(pasteChannels(s, {0}, std::span(block),
                                                                           PasteMode::Insert, h, p)
                                                                 .pasted);
                                             }},
                                    EditCase{"PasteDirect",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 QuietPrompter p;
                                                 const auto block = buildClipboardBlock(s, {0});
                                                 EXPECT_TRUE(pasteChannels(s, {0}, std::span(block),
                                                                           PasteMode::Direct, h, p)
                                                                 .pasted);
                                             }},
                                    EditCase{"DeleteChannel",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 EXPECT_TRUE(deleteChannel(s, 2, h));
                                             }},
                                    EditCase{"Swap",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 EXPECT_TRUE(swapChannels(s, 0, 2, h));
                                             }},
                                    EditCase{"Move",
                                             [](ChannelStore& s, ListHost&, ListRows&) {
                                                 EXPECT_TRUE(moveChannel(s, 0, 2).moved);
                                             }},
                                    EditCase{"SortByFrequency",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 EXPECT_TRUE(sortBlock(s, RowBlock{0, 3},
                                                                       SortByFrequency, h));
                                             }},
                                    EditCase{
                                        "FreeToEnd",
                                        [](ChannelStore& s, ListHost& h, ListRows&) {
                                            EXPECT_TRUE(compactFreeSlots(s, RowBlock{0, 3}, h));
                                        }},
                                    EditCase{"DuplicatesDelete",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 EXPECT_TRUE(deleteChannelRow(s, 0, h));
                                             }},
                                    EditCase{"EditChannel",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 const ChannelRecord saved =
                                                     s.mainList->channels[0];
                                                 test::rename(s.mainList->channels[0], "Neu");
                                                 finishChannelEdit(s, h, 0, 0, saved, true, false);
                                             }},
                                    EditCase{"TransponderEdit",
                                             [](ChannelStore& s, ListHost& h, ListRows&) {
                                                 s.mainList->transponders[0].setFrequency(12188);
                                                 markListModified(s, h);
                                             }},
                                    EditCase{"Favourites",
                                             [](ChannelStore& s, ListHost&, ListRows&) {
                                                 (*s.favourites)[11] = 3;
                                                 s.listModified = true;
                                                 s.touch();
                                             }},
                                    EditCase{"DvbImport",
                                             [](ChannelStore& s, ListHost&, ListRows&) {
                                                 QuietPrompter p;
                                                 const auto data = dvbRecord("Importiert");
                                                 (void)importDvbRecords(s, data, DvbGroups::All, p);
                                                 s.touch();
                                             }},
                                    EditCase{"ListReplacedFromBox",
                                             [](ChannelStore& s, ListHost&, ListRows&) {
                                                 ListTables other = *s.mainList;
                                                 other.channels.assign(other.channels.size(),
                                                                       ChannelRecord::allOnes());
                                                 s.mainList = other;
                                                 s.transponderCount = 4;
                                                 s.listModified = false;
                                                 s.touch();
                                             },
                                             true}),
                         [](const auto& p) { return std::string(p.param.kind); });

TEST(UndoHistory, StepWithoutChangeIsNotKept) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    {
        UndoStep step(history, store, quietHost(), 61811);
        store.radioShown = true; // where the list is shown is not an edit
        store.touch();
    }
    {
        UndoStep step(history, store, quietHost(), 61811);
        store.touch(); // a revision without a difference
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoName(), 0);
}

void editName(ChannelStore& s, UndoHistory& h, const char* name, int stepName = 61815) {
    UndoStep step(h, s, quietHost(), stepName);
    test::rename(s.mainList->channels[0], name);
    s.listModified = true;
    s.touch();
}

TEST(UndoHistory, KeepsTheLastHundredSteps) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    for (int i = 0; i < 105; ++i)
        editName(store, history, ("N" + std::to_string(i)).c_str());
    const ListTables last = *store.mainList;
    int undone = 0;
    while (history.undo(store, quietHost(), {}))
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(UndoHistory::kMaxSteps));
    // The oldest state still kept is the one after the fifth edit.
    ChannelStore expected = test::smallStore();
    test::rename(expected.mainList->channels[0], "N4");
    EXPECT_EQ(store.mainList, expected.mainList);
    while (history.redo(store, quietHost(), {}))
        ;
    EXPECT_EQ(store.mainList, last);
}

TEST(UndoHistory, ModifiedMarkFollowsTheSavePoint) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    editName(store, history, "A");
    editName(store, history, "B");
    store.listModified = false; // saved here, after B
    editName(store, history, "C");
    ASSERT_TRUE(store.listModified);

    struct Move {
        bool undo;
        bool modifiedAfter;
    };
    // Back to B (saved), A, the loaded state, then forward again.
    for (const Move m : {Move{true, false}, Move{true, true}, Move{true, true}, Move{false, true},
                         Move{false, false}, Move{false, true}}) {
        ASSERT_TRUE(m.undo ? history.undo(store, quietHost(), {})
                           : history.redo(store, quietHost(), {}));
        EXPECT_EQ(store.listModified, m.modifiedAfter);
    }

    // An edit after undoing past the save point drops the saved state: no
    // state of the history is the saved one any more.
    ASSERT_TRUE(history.undo(store, quietHost(), {}));
    ASSERT_TRUE(history.undo(store, quietHost(), {}));
    editName(store, history, "D");
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo(store, quietHost(), {}));
    EXPECT_TRUE(store.listModified);
}

TEST(UndoHistory, ClearForgetsEveryStepAndTheLoadedStateIsSaved) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    editName(store, history, "A");
    ASSERT_TRUE(history.undo(store, quietHost(), {}));
    editName(store, history, "B");
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    store.listModified = false; // as a load leaves it
    editName(store, history, "C");
    ASSERT_TRUE(history.undo(store, quietHost(), {}));
    EXPECT_FALSE(store.listModified);
}

TEST(UndoHistory, UnsortedNumbersComeBackWithTheirLabels) {
    ChannelStore store = test::smallStore();
    ListRows rows;
    rows.rebuildList(store, false, true, ViewOptions{});
    rows.setLabel(0, 7);
    rows.setLabel(2, 5);
    store.numbersUnsorted = true;
    RecordingHost host;
    host.rows = &rows;
    UndoHistory history;
    {
        UndoStep step(history, store, host, undostep::Change);
        rows.renumberRows(store);
        store.touch();
    }
    EXPECT_EQ(history.undoName(), undostep::Renumber);
    ASSERT_TRUE(history.undo(store, host, {}));
    EXPECT_TRUE(store.numbersUnsorted);
    EXPECT_EQ((std::vector{rows.label(0), rows.label(1), rows.label(2)}), (std::vector{7, 2, 5}));
}

TEST(UndoHistory, StepNamesOfCommands) {
    struct Case {
        int command;
        int name;
    };
    for (const Case c :
         {Case{cmd::Paste, 61811}, Case{cmd::KeyPaste, 61811}, Case{cmd::Cut, 61810},
          Case{cmd::SortSelection, 61814}, Case{cmd::Open, 0}, Case{cmd::RecentFileFirst + 3, 0},
          Case{cmd::Undo, -1}, Case{cmd::Redo, -1}, Case{cmd::Tv, undostep::Change},
          Case{cmd::LoadFromBox, 61822}})
        EXPECT_EQ(undoStepName(c.command), c.name) << c.command;
}

} // namespace
} // namespace cf
