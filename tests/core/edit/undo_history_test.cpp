// The edit history itself: steps without a change are not kept, the history
// is bounded, unsorted number labels come back, and commands name their
// steps. Every command as a step of the workspace: tests/core/app/workspace_test.cpp.

#include "core/base/command_ids.h"
#include "core/edit/undo_history.h"
#include "core/ui/recording_host.h"
#include "core/view/list_rows.h"
#include "core/view/view_options.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace cf {
namespace {

void editName(ChannelStore& s, UndoHistory& h, const char* name) {
    ListSnapshot before = ListSnapshot::of(s);
    test::rename(s.mainList->channels[0], name);
    (void)h.record(s, std::move(before), {}, {}, 61815);
}

TEST(UndoHistory, StepWithoutChangeIsNotKept) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    ListSnapshot before = ListSnapshot::of(store);
    store.radioShown = true; // where the list is shown is not an edit
    EXPECT_FALSE(history.record(store, std::move(before), {}, {}, 61811));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoName(), 0);
}

TEST(UndoHistory, KeepsTheLastHundredSteps) {
    ChannelStore store = test::smallStore();
    UndoHistory history;
    for (int i = 0; i < 105; ++i)
        editName(store, history, ("N" + std::to_string(i)).c_str());
    const ListTables last = *store.mainList;
    int undone = 0;
    while (history.undo(store, quietHost()))
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(UndoHistory::kMaxSteps));
    // The oldest state still kept is the one after the fifth edit.
    ChannelStore expected = test::smallStore();
    test::rename(expected.mainList->channels[0], "N4");
    EXPECT_EQ(store.mainList, expected.mainList);
    while (history.redo(store, quietHost()))
        ;
    EXPECT_EQ(store.mainList, last);
}

// A host that renumbers its rows when the list is replaced, as every front
// end does: the labels of before must come back on top of that.
class RenumberingHost : public RecordingHost {
public:
    ChannelStore* store = nullptr;
    void listReplaced() override {
        RecordingHost::listReplaced();
        rows->rebuildList(*store, store->radioShown, true, ViewOptions{});
    }
};

TEST(UndoHistory, UnsortedNumbersComeBackWithTheirLabels) {
    ChannelStore store = test::smallStore();
    ListRows rows;
    rows.rebuildList(store, false, true, ViewOptions{});
    rows.setLabel(0, 7);
    rows.setLabel(2, 5);
    store.numbersUnsorted = true;
    RenumberingHost host;
    host.rows = &rows;
    host.store = &store;
    UndoHistory history;

    ListSnapshot before = ListSnapshot::of(store);
    const ViewPlace placeBefore{{}, -1, 0, UndoHistory::unsortedLabels(store, &rows)};
    rows.renumberRows(store);
    ASSERT_TRUE(history.record(store, std::move(before), placeBefore, {}, undostep::Change));
    EXPECT_EQ(history.undoName(), undostep::Renumber);

    ASSERT_TRUE(history.undo(store, host));
    EXPECT_TRUE(store.numbersUnsorted);
    EXPECT_EQ((std::vector{rows.label(0), rows.label(1), rows.label(2)}), (std::vector{7, 2, 5}));
    ASSERT_TRUE(history.redo(store, host));
    EXPECT_FALSE(store.numbersUnsorted);
    EXPECT_EQ((std::vector{rows.label(0), rows.label(1), rows.label(2)}), (std::vector{1, 2, 3}));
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
          Case{cmd::LoadFromBox, 61822}, Case{cmd::HeaderSort, undostep::SortByColumn},
          Case{cmd::DragMove, undostep::Move}})
        EXPECT_EQ(undoStepName(c.command), c.name) << c.command;
}

} // namespace
} // namespace cf
