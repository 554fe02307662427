#pragma once
// Moving channels to another row of the shown sub-list (drag and drop, the
// "Move channels" row pick): one channel, or a block of selected rows that
// lands together in row order.

#include "core/model/channel_store.h"

#include <vector>

namespace cf {

struct MoveResult {
    bool moved = false;
    int firstRow = 0; // rows whose texts must be refilled: firstRow..lastRow
    int lastRow = -1;
    int newRow = -1; // row the (first) moved channel ends up in
};

// Takes the channel of row `fromRow` out and puts it directly after row
// `toRow` (toRow -1: into row 0). Sets listModified; the labels of the rows
// stay where they are.
// Rows outside the shown sub-list, or fromRow == toRow, change nothing.
[[nodiscard]] MoveResult moveChannel(ChannelStore& store, int fromRow, int toRow);

// The same for the channels of several rows at once: they are taken out and
// put, in row order and next to each other, directly after the channel of
// row `toRow` (-1: at the top). Dropped on one of its own rows, the block
// gathers there: it follows the channels not moved that stood above that
// row. Rows outside the sub-list (or none) change nothing; a drop on one of
// the block's rows that leaves every channel where it was changes nothing
// either.
[[nodiscard]] MoveResult moveChannels(ChannelStore& store, std::vector<int> rows, int toRow);

// Where the block of `rows` (ascending, no duplicates) starts after a drop
// on `toRow`, and whether that changes the order at all.
struct BlockLanding {
    int row = -1;
    bool changesOrder = false;
};
[[nodiscard]] BlockLanding blockLanding(const std::vector<int>& rows, int toRow);

} // namespace cf
