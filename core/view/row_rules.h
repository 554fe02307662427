#pragma once
// What the list view's gestures on rows do, decided without a window: which
// row context menu is shown and which of its items are enabled, when a row
// drag starts and where it drops, how the move/swap target mode completes,
// and which command a double click or Enter runs. The view only reports
// presses, moves and releases and carries out the answers.

#include <optional>
#include <vector>

namespace cf {

struct ChannelStore;
class ListRows;

// The target mode of "Move channels" / "Swap channels": the next left click in
// the list picks the row the channel goes to or is exchanged with.
enum class RowPickMode { None, Move, Swap };

// What the row rules look at.
struct RowContext {
    bool mainShown = false;
    bool updateShown = false;
    bool numbersUnsorted = false;
    bool slotFree = true; // the row shows no channel (or there is no such row)
};

RowContext rowContext(const ChannelStore& store, const ListRows& rows, int row);

// Pop-up of the row context menu: 0 on the main list, 1 on the update list.
[[nodiscard]] int rowMenuPopup(const RowContext& c);
// Whether a context menu item is enabled: moving and swapping need sorted
// numbers, editing, deleting and the transponder list a used slot.
[[nodiscard]] bool rowMenuItemEnabled(int commandId, const RowContext& c);

// A left press on `row` (-1: no row) may start a row drag: only on the main
// list and while the numbers are sorted.
[[nodiscard]] bool rowDragMayStart(int row, const RowContext& c);

// A move of the channel in row `from` to after row `to` (-1: into row 0);
// with `rows` set, the channels of all those rows move as one block.
struct RowMove {
    int from = -1;
    int to = -1;
    std::vector<int> rows; // empty: the row `from` alone
    bool operator==(const RowMove&) const = default;
};

// The drag of one row or of the selected rows: pressed on a row, it becomes
// a drag as soon as the pointer is over a row other than the first one seen.
// A single row moves when released over another row; a block of rows always
// moves (the move itself leaves the list alone when nothing changes).
class RowDrag {
public:
    enum class State { Idle, Pressed, Dragging };

    // Left press on `row`; arms the drag when rowDragMayStart.
    void press(int row, const RowContext& c);
    // The same, with the rows selected now: a press on one of several
    // selected rows drags them all.
    void press(int row, const std::vector<int>& selected, const RowContext& c);
    // The pointer is over `row` (-1: none) with the left button down.
    void over(int row);
    // Ends the drag without moving anything.
    void cancel();
    // Left release over `row` (-1: below the rows): the move to make, if any.
    [[nodiscard]] std::optional<RowMove> release(int row);

    State state() const { return state_; }
    int source() const { return source_; }
    // The rows dragged as one block (empty for a single row).
    const std::vector<int>& block() const { return block_; }

private:
    State state_ = State::Idle;
    int source_ = -1;
    int firstSeen_ = -1;
    std::vector<int> block_;
};

// While dragging over `row`: the row to scroll into view, one above when the
// pointer is on the top visible row (not row 0), else the next row; -1 when
// there is nothing to scroll to.
[[nodiscard]] int dragScrollRow(int row, int topRow, int rowCount);

// How the move/swap target mode ends with a left press on `target` (-1: no row).
// Nothing happens on the source row itself, and a swap needs a target row.
struct RowPickOutcome {
    enum class Action { None, Move, Swap };
    Action action = Action::None;
    int source = -1;
    int target = -1;
    bool operator==(const RowPickOutcome&) const = default;
};
[[nodiscard]] RowPickOutcome rowPickOutcome(RowPickMode mode, int source, int target);

// The command a left double click on `row` runs, 0 for none: show the
// differences on the update list, edit a used slot of the main list.
[[nodiscard]] int rowDoubleClickCommand(int row, const RowContext& c);
// The command Enter (control false) or Ctrl+Enter runs with `selectedCount`
// rows selected, 0 for none: only with exactly one selected row.
[[nodiscard]] int rowEnterCommand(int selectedCount, bool control, const RowContext& c);
// The row Enter and Ctrl+Enter act on: the one selected row, or with none
// selected the row that has the focus frame (-1 when it is outside
// 0..rowCount-1); -1 with several rows selected.
[[nodiscard]] int rowEnterTarget(const std::vector<int>& selected, int focused, int rowCount);

} // namespace cf
