/*
 * Reorders the channel records of the shown sub-list. blockLanding works out where a sorted,
 * duplicate-free block of rows starts after a drop. moveChannels bounds and validates the rows,
 * splits the sub-list's records into the moving block and the rest, inserts the block at its
 * landing row, and writes everything back. It then reports the rows to refill. moveChannel is the
 * same call for one row.
 */
#include "core/edit/move.h"

#include <algorithm>

namespace cf {

BlockLanding blockLanding(const std::vector<int>& rows, int toRow) {
    BlockLanding landing;
    if (rows.empty())
        return landing;
    // The block follows every channel not moved up to and including the target.
    const int notMovedUpToTarget =
        toRow < 0 ? 0
                  : toRow + 1 -
                        static_cast<int>(std::upper_bound(rows.begin(), rows.end(), toRow) -
                                         rows.begin());
    landing.row = notMovedUpToTarget;
    const bool contiguous = rows.back() - rows.front() + 1 == static_cast<int>(rows.size());
    // A contiguous block that lands on its own first row keeps the order; rows {3,4} dropped on 4
    // give 4+1-2 = 3.
    landing.changesOrder = !contiguous || landing.row != rows.front();
    return landing;
}

MoveResult moveChannel(ChannelStore& store, int fromRow, int toRow) {
    return moveChannels(store, {fromRow}, toRow);
}

MoveResult moveChannels(ChannelStore& store, std::vector<int> rows, int toRow) {
    MoveResult result;
    ListTables* list = store.shownList();
    if (list == nullptr || rows.empty())
        return result;
    const int start = store.shownSubListStart();
    const int length = store.shownSubListLength();
    // Never touch slots outside the shown sub-list or the table.
    const int available = std::max(0, static_cast<int>(list->channels.size()) - start);
    const int count = std::min(length, available);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // After sorting and removing duplicates, only the first and last rows need checking; toRow -1
    // is allowed and means the top.
    if (rows.front() < 0 || rows.back() >= count || toRow < -1 || toRow >= count)
        return result;
    const BlockLanding landing = blockLanding(rows, toRow);
    const bool ontoItself = std::binary_search(rows.begin(), rows.end(), toRow);
    // A drop on one of the block's own rows that keeps the order returns before the table or
    // listModified is touched.
    if (!landing.changesOrder && ontoItself)
        return result;

    auto first = list->channels.begin() + start;
    std::vector<ChannelRecord> block;
    std::vector<ChannelRecord> others;
    block.reserve(rows.size());
    others.reserve(static_cast<std::size_t>(count) - rows.size());
    // rows is sorted, so k walks it in step with r; both vectors keep the records in their
    // original order.
    for (int r = 0, k = 0; r < count; ++r) {
        const bool moving =
            k < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(k)] == r;
        (moving ? block : others).push_back(first[r]);
        k += moving ? 1 : 0;
    }
    // landing.row never exceeds others.size(), because it counts only channels that are not moved.
    others.insert(others.begin() + landing.row, block.begin(), block.end());
    std::copy(others.begin(), others.end(), first);

    result.newRow = landing.row;
    result.moved = landing.changesOrder;
    // A drop at the top refills the whole sub-list; otherwise it refills the span from the earlier
    // of first moved row and target to the later of last moved row and target.
    if (toRow == -1) {
        result.firstRow = 0;
        result.lastRow = count - 1;
    } else {
        result.firstRow = std::min(rows.front(), toRow);
        result.lastRow = std::max(rows.back(), toRow);
    }
    store.listModified = true;
    return result;
}

} // namespace cf
