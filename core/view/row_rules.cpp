/*
 * Every rule works from a RowContext snapshot made by rowContext: which list is shown, whether the
 * numbers are unsorted and whether the row's slot is free. The menu, pick, double-click and Enter
 * rules are pure functions of that snapshot and their arguments. RowDrag alone keeps state, so its
 * calls must come in order: press arms it, over turns Pressed into Dragging, and release returns
 * the move and resets through cancel.
 */
#include "core/view/row_rules.h"

#include "core/base/command_ids.h"
#include "core/model/channel_store.h"
#include "core/view/list_rows.h"

#include <algorithm>

namespace cf {

RowContext rowContext(const ChannelStore& store, const ListRows& rows, int row) {
    RowContext c;
    c.mainShown = store.mainShown();
    c.updateShown = store.updateShown();
    c.numbersUnsorted = store.numbersUnsorted;
    c.slotFree = rows.slotFree(store, row);
    return c;
}

int rowMenuPopup(const RowContext& c) {
    return c.mainShown ? 0 : 1;
}

bool rowMenuItemEnabled(int commandId, const RowContext& c) {
    if (!c.mainShown)
        return true; // the update list's pop-up has no conditions
    switch (commandId) {
    case cmd::MoveChannels:
    case cmd::SwapChannels:
        return !c.numbersUnsorted;
    case cmd::EditChannel:
    case cmd::DeleteChannel:
    case cmd::RowTransponderList:
        return !c.slotFree;
    default:
        return true;
    }
}

bool rowDragMayStart(int row, const RowContext& c) {
    return row >= 0 && c.mainShown && !c.numbersUnsorted;
}

void RowDrag::press(int row, const RowContext& c) {
    press(row, {}, c);
}

void RowDrag::press(int row, const std::vector<int>& selected, const RowContext& c) {
    if (!rowDragMayStart(row, c)) {
        cancel();
        return;
    }
    state_ = State::Pressed;
    source_ = row;
    firstSeen_ = -1;
    block_.clear();
    // A block is kept only when the press lands on one of at least two selected rows; a press
    // outside the selection drags that row alone.
    if (selected.size() > 1 && std::find(selected.begin(), selected.end(), row) != selected.end())
        block_ = selected;
}

void RowDrag::over(int row) {
    if (state_ != State::Pressed || row < 0)
        return;
    // The first row reported is the reference; e.g. over(4), over(4), over(5) switches to Dragging
    // only on over(5).
    if (firstSeen_ < 0)
        firstSeen_ = row;
    else if (row != firstSeen_)
        state_ = State::Dragging;
}

void RowDrag::cancel() {
    state_ = State::Idle;
    block_.clear();
}

std::optional<RowMove> RowDrag::release(int row) {
    const bool dragging = state_ == State::Dragging;
    // The block is taken before cancel clears it; cancel leaves source_ alone, so both still feed
    // the returned move.
    std::vector<int> block = std::move(block_);
    cancel();
    // A single row released on itself is no move, but a block moves even then.
    if (!dragging || (block.empty() && row == source_))
        return std::nullopt;
    return RowMove{source_, row, std::move(block)};
}

int dragScrollRow(int row, int topRow, int rowCount) {
    if (row < 0)
        return -1;
    // E.g. row 7 with topRow 7 gives 6; row 0 with topRow 0 gives 1 when rowCount exceeds 1.
    if (row == topRow && row > 0)
        return row - 1;
    return row + 1 < rowCount ? row + 1 : -1;
}

RowPickOutcome rowPickOutcome(RowPickMode mode, int source, int target) {
    using Action = RowPickOutcome::Action;
    if (mode == RowPickMode::None || target == source)
        return {};
    // Move is returned even for target -1; only swap rejects it below.
    if (mode == RowPickMode::Move)
        return {Action::Move, source, target};
    if (target < 0)
        return {};
    return {Action::Swap, source, target};
}

int rowDoubleClickCommand(int row, const RowContext& c) {
    if (row < 0)
        return 0;
    // Checked before mainShown, so an update-list row gets this command whether its slot is free
    // or not.
    if (c.updateShown)
        return cmd::ShowDifferencesName;
    if (c.mainShown && !c.slotFree)
        return cmd::EditChannel;
    return 0;
}

int rowEnterTarget(const std::vector<int>& selected, int focused, int rowCount) {
    if (selected.size() == 1)
        return selected.front();
    if (!selected.empty() || focused < 0 || focused >= rowCount)
        return -1;
    return focused;
}

int rowEnterCommand(int selectedCount, bool control, const RowContext& c) {
    if (selectedCount != 1)
        return 0;
    if (control)
        return cmd::SwitchToChannel;
    return c.mainShown ? cmd::EditChannel : cmd::ShowDifferencesName;
}

} // namespace cf
