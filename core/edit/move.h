#pragma once
// Moving one channel to another row of the shown sub-list (drag and drop, the
// "Move channels" row pick).

#include "core/model/channel_store.h"

namespace cf {

struct MoveResult {
    bool moved = false;
    int firstRow = 0; // rows whose texts must be refilled: firstRow..lastRow
    int lastRow = -1;
    int newRow = -1; // row the moved channel ends up in
};

// Takes the channel of row `fromRow` out and puts it directly after row
// `toRow` (toRow -1: into row 0). Sets listModified; the labels of the rows
// stay where they are.
// Rows outside the shown sub-list, or fromRow == toRow, change nothing.
[[nodiscard]] MoveResult moveChannel(ChannelStore& store, int fromRow, int toRow);

} // namespace cf
