#include "core/edit/move.h"

#include <algorithm>

namespace cf {

MoveResult moveChannel(ChannelStore& store, int fromRow, int toRow) {
    MoveResult result;
    ListTables* list = store.shownList();
    if (list == nullptr || fromRow == toRow)
        return result;
    const int start = store.shownSubListStart();
    const int length = store.shownSubListLength();
    // Never touch slots outside the shown sub-list or the table.
    const int available = std::max(0, static_cast<int>(list->channels.size()) - start);
    const int rows = std::min(length, available);
    if (fromRow < 0 || fromRow >= rows || toRow < -1 || toRow >= rows)
        return result;

    auto first = list->channels.begin() + start;
    const ChannelRecord moving = first[fromRow];
    if (toRow < fromRow) {
        // Rows toRow+1 .. fromRow-1 move down; the channel lands below the target.
        std::move_backward(first + toRow + 1, first + fromRow, first + fromRow + 1);
        first[toRow + 1] = moving;
        result.newRow = toRow + 1;
    } else {
        // Rows fromRow+1 .. toRow move up; the channel takes the target's place.
        std::move(first + fromRow + 1, first + toRow + 1, first + fromRow);
        first[toRow] = moving;
        result.newRow = toRow;
    }
    result.moved = result.newRow != fromRow;
    if (toRow == -1) {
        result.firstRow = 0;
        result.lastRow = rows - 1;
    } else {
        result.firstRow = std::min(fromRow, toRow);
        result.lastRow = std::max(fromRow, toRow);
    }
    store.listModified = true;
    return result;
}

} // namespace cf
