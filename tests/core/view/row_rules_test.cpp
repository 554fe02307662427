/*
 * Tests the row rules of the list view: which context menu and items a row offers, the
 * drag-to-move gesture, scrolling during a drag, the pick mode that completes a move or swap, the
 * commands for double-click and Enter, the row Enter acts on, and how rowContext is built from the
 * store and the rows. mainList and updateList build the RowContext of either list, and the drag
 * test replays gesture strings through press, over, cancel and release.
 */
#include "core/view/row_rules.h"

#include "core/base/command_ids.h"
#include "core/view/list_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cf {
namespace {

// A context for the main list; the flags for unsorted numbers and a free slot default to false.
RowContext mainList(bool unsorted = false, bool free = false) {
    return {.mainShown = true, .updateShown = false, .numbersUnsorted = unsorted, .slotFree = free};
}
RowContext updateList(bool free = false) {
    return {.mainShown = false, .updateShown = true, .numbersUnsorted = false, .slotFree = free};
}

// The main list uses pop-up 0 and the update list pop-up 1. A free slot disables edit, delete and
// the transponder list, unsorted numbers disable move and swap, and the two effects add up.
TEST(RowRules, ContextMenuItems) {
    const int rowItems[] = {cmd::EditChannel,       cmd::NewChannel,   cmd::DeleteChannel,
                            cmd::SwitchToChannel,   cmd::MoveChannels, cmd::SwapChannels,
                            cmd::RowTransponderList};
    struct Case {
        const char* what;
        RowContext c;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {"used slot", mainList(), {}},
        {"free slot",
         mainList(false, true),
         {cmd::EditChannel, cmd::DeleteChannel, cmd::RowTransponderList}},
        {"unsorted numbers", mainList(true), {cmd::MoveChannels, cmd::SwapChannels}},
        {"free slot, unsorted",
         mainList(true, true),
         {cmd::EditChannel, cmd::DeleteChannel, cmd::MoveChannels, cmd::SwapChannels,
          cmd::RowTransponderList}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowMenuPopup(c.c), 0) << c.what;
        std::vector<int> disabled;
        for (int id : rowItems)
            if (!rowMenuItemEnabled(id, c.c))
                disabled.push_back(id);
        std::vector<int> expected = c.disabled;
        std::sort(expected.begin(), expected.end());
        std::sort(disabled.begin(), disabled.end());
        EXPECT_EQ(disabled, expected) << c.what;
    }
    // The update list's pop-up: both Show Differences items, also on a free slot.
    EXPECT_EQ(rowMenuPopup(updateList(true)), 1);
    EXPECT_TRUE(rowMenuItemEnabled(cmd::ShowDifferencesName, updateList(true)));
    EXPECT_TRUE(rowMenuItemEnabled(cmd::ShowDifferencesFrequency, updateList(true)));
}

// A gesture as a string: p<row> press, o<row> over, r<row> release, c cancel.
struct DragCase {
    const char* gesture;
    RowContext c;
    // The state read just before release is called; move is what release returns.
    RowDrag::State stateBeforeRelease;
    std::optional<RowMove> move;
    std::vector<int> selected = {}; // the rows selected at the press
};

// The first over() after the press only records a row, and dragging starts when a later over()
// reports a different one, so "p5 o6 r6" stays Pressed. A single row released on its source gives
// no move, but a multi-row drag still gives one. Cancel, unsorted numbers, the update list or a
// press off the rows keep the drag Idle.
TEST(RowRules, DragStartsOnASecondRowAndDropsAfterTheTarget) {
    using S = RowDrag::State;
    const DragCase cases[] = {
        {"p5 o5 o4 o3 o2 r2", mainList(), S::Dragging, RowMove{5, 2}},
        {"p2 o2 o3 o5 r5", mainList(), S::Dragging, RowMove{2, 5}},
        {"p5 o6 o7 r-1", mainList(), S::Dragging, RowMove{5, -1}}, // below the rows
        {"p5 o6 o5 r5", mainList(), S::Dragging, std::nullopt},    // back on the source
        {"p5 o5 o5 r5", mainList(), S::Pressed, std::nullopt},     // never left the row
        {"p5 o6 r6", mainList(), S::Pressed, std::nullopt}, // the first row seen is not a move
        {"p5 o-1 o6 o7 r7", mainList(), S::Dragging, RowMove{5, 7}}, // off the rows first
        {"p5 o5 o4 c r4", mainList(), S::Idle, std::nullopt},        // button lost
        {"p5 o5 o4 r4", mainList(true), S::Idle, std::nullopt},      // unsorted numbers
        {"p5 o5 o4 r4", updateList(), S::Idle, std::nullopt},        // update list
        {"p-1 o5 o4 r4", mainList(), S::Idle, std::nullopt},         // not on a row
        // A press on one of several selected rows drags them all.
        {"p5 o5 o4 r1", mainList(), S::Dragging, RowMove{5, 1, {2, 5, 7}}, {2, 5, 7}},
        {"p5 o5 o6 r5", mainList(), S::Dragging, RowMove{5, 5, {2, 5, 7}}, {2, 5, 7}},
        {"p5 o5 r5", mainList(), S::Pressed, std::nullopt, {2, 5, 7}}, // a click, no drag
        // A press outside the selection drags the pressed row alone.
        {"p4 o4 o3 r1", mainList(), S::Dragging, RowMove{4, 1}, {2, 5, 7}},
        {"p5 o5 o4 r4", mainList(true), S::Idle, std::nullopt, {2, 5, 7}},
    };
    for (const DragCase& c : cases) {
        RowDrag drag;
        std::optional<RowMove> move;
        RowDrag::State before = S::Idle;
        std::size_t pos = 0;
        const std::string g = c.gesture;
        while (pos < g.size()) {
            const std::size_t end = std::min(g.find(' ', pos), g.size());
            const std::string step = g.substr(pos, end - pos);
            // A step without a number, such as c, gets row 0, which it never uses.
            const int row = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
            switch (step[0]) {
            case 'p':
                drag.press(row, c.selected, c.c);
                break;
            case 'o':
                drag.over(row);
                break;
            case 'c':
                drag.cancel();
                break;
            case 'r':
                before = drag.state();
                move = drag.release(row);
                break;
            }
            // Skips the space; after the last step pos goes past the size and the loop ends.
            pos = end + 1;
        }
        EXPECT_EQ(before, c.stateBeforeRelease) << c.gesture;
        EXPECT_EQ(move, c.move) << c.gesture;
        // Every gesture leaves the drag Idle after release, whatever happened before.
        EXPECT_EQ(drag.state(), S::Idle) << c.gesture;
    }
}

// A row that is the top visible row and not row 0 scrolls up to top-1. Any other row asks for
// row+1, and both the last row and -1 give -1.
TEST(RowRules, DragScrollsOneRowAtTheEdges) {
    struct Case {
        int row, top, count, expected;
    };
    const Case cases[] = {
        {10, 10, 80, 9},  // on the top visible row: one up
        {0, 0, 80, 1},    // row 0 at the top: nothing above, the next row
        {15, 10, 80, 16}, // elsewhere: make the next row visible
        {79, 60, 80, -1}, // the last row has no next one
        {-1, 10, 80, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragScrollRow(c.row, c.top, c.count), c.expected) << c.row << " top " << c.top;
}

// Move keeps a missing target as -1, while Swap needs a real target. A target equal to the source,
// or mode None, gives the default outcome.
TEST(RowRules, PickModeCompletion) {
    using A = RowPickOutcome::Action;
    struct Case {
        RowPickMode mode;
        int source, target;
        RowPickOutcome expected;
    };
    const Case cases[] = {
        {RowPickMode::Move, 5, 2, {A::Move, 5, 2}},
        {RowPickMode::Move, 5, -1, {A::Move, 5, -1}}, // no row: into row 0
        {RowPickMode::Move, 5, 5, {}},
        {RowPickMode::Swap, 5, 2, {A::Swap, 5, 2}},
        {RowPickMode::Swap, 5, -1, {}},
        {RowPickMode::Swap, 5, 5, {}},
        {RowPickMode::None, 5, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowPickOutcome(c.mode, c.source, c.target), c.expected)
            << int(c.mode) << " " << c.source << " -> " << c.target;
}

// A double-click edits on the main list unless the slot is free, and on the update list it shows
// the name differences even on a free slot. Row -1 gives no command.
TEST(RowRules, DoubleClickAndEnterCommands) {
    EXPECT_EQ(rowDoubleClickCommand(3, mainList()), cmd::EditChannel);
    EXPECT_EQ(rowDoubleClickCommand(3, mainList(true)), cmd::EditChannel);
    EXPECT_EQ(rowDoubleClickCommand(3, mainList(false, true)), 0); // free slot
    EXPECT_EQ(rowDoubleClickCommand(3, updateList(true)), cmd::ShowDifferencesName);
    EXPECT_EQ(rowDoubleClickCommand(-1, mainList()), 0);

    struct Case {
        int selected;
        bool control;
        RowContext c;
        int expected;
    };
    // Enter needs exactly one selected row, and with Control it switches to the channel on either
    // list.
    const Case cases[] = {
        {1, false, mainList(), cmd::EditChannel},
        {1, false, mainList(false, true), cmd::EditChannel}, // Enter does not look at the slot
        {1, false, updateList(), cmd::ShowDifferencesName},
        {1, true, mainList(), cmd::SwitchToChannel},
        {1, true, updateList(), cmd::SwitchToChannel},
        {2, false, mainList(), 0},
        {2, true, mainList(), 0},
        {0, false, mainList(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowEnterCommand(c.selected, c.control, c.c), c.expected)
            << c.selected << " control " << c.control << " main " << c.c.mainShown;
}

// Exactly one selected row is the target. With none selected, the focused row is used if it lies
// in 0..count-1, and otherwise the result is -1, as it is for two or more selected rows.
TEST(RowRules, EnterActsOnTheSelectedOrElseTheFocusedRow) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        int focused;
        int expected;
    };
    const Case cases[] = {
        {"one selected, focus elsewhere", {3}, 5, 3},
        {"none selected: the focused row", {}, 0, 0},
        {"none selected, focus on the last row", {}, 9, 9},
        {"none selected, no focus", {}, -1, -1},
        {"focus beyond the rows", {}, 10, -1},
        {"two selected", {2, 4}, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowEnterTarget(c.selected, c.focused, 10), c.expected) << c.what;
}

// rowContext takes the shown list and numbersUnsorted from the store and slotFree from the row's
// slot. Row 1 holds all ones and row 3 lies past the three TV rows, so both count as free.
TEST(RowRules, ContextComesFromTheStoreAndTheRow) {
    ChannelStore store;
    store.tvSlotCount = 3;
    store.radioSlotCount = 1;
    ListTables t;
    t.channels.assign(4, ChannelRecord{});
    t.channels[1] = ChannelRecord::allOnes();
    store.mainList = t;
    store.shown = ShownList::Main;
    store.listLoaded = true;
    store.numbersUnsorted = true;
    ListRows rows;
    rows.rebuildList(store, false, false, ViewOptions{});

    const RowContext used = rowContext(store, rows, 0);
    EXPECT_TRUE(used.mainShown);
    EXPECT_FALSE(used.updateShown);
    EXPECT_TRUE(used.numbersUnsorted);
    EXPECT_FALSE(used.slotFree);
    EXPECT_TRUE(rowContext(store, rows, 1).slotFree);
    EXPECT_TRUE(rowContext(store, rows, 3).slotFree); // no such row

    store.updateList = t;
    store.shown = ShownList::Update;
    const RowContext update = rowContext(store, rows, 0);
    EXPECT_FALSE(update.mainShown);
    EXPECT_TRUE(update.updateShown);
}

} // namespace
} // namespace cf
