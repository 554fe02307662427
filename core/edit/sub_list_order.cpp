/*
 * Computes and applies a new order for the TV or radio sub-list of the main list. orderWithFirst
 * builds a permutation of sub-list positions: the requested used positions first, then the other
 * used positions, then the free slots. applySubListOrder checks that an order is such a
 * permutation before copying the records into place. Both clip the sub-list to the positions the
 * main table really holds, so an order from orderWithFirst has exactly the length
 * applySubListOrder demands while the store does not change in between.
 */
#include "core/edit/sub_list_order.h"

#include <algorithm>
#include <cstddef>

namespace cf {

namespace {

// The sub-list positions the main table holds.
int usablePositions(const ChannelStore& store, bool radio) {
    // Without a main list there are no positions, and both callers then return early.
    if (!store.mainList)
        return 0;
    const int start = store.subListStart(radio);
    // Clamped at zero so a start past the table gives no positions instead of a negative count;
    // e.g. 100 channels, start 80, length 40 gives 20.
    const int available = std::max(0, static_cast<int>(store.mainList->channels.size()) - start);
    return std::min(static_cast<int>(store.subListLength(radio)), available);
}

} // namespace

std::vector<int> orderWithFirst(const ChannelStore& store, bool radio,
                                const std::vector<int>& first) {
    std::vector<int> order;
    const int n = usablePositions(store, radio);
    if (n == 0)
        return order;
    const auto& channels = store.mainList->channels;
    const std::size_t start = store.subListStart(radio);
    const auto isFree = [&](int p) {
        return channels[start + static_cast<std::size_t>(p)].isFree();
    };
    // Marks positions already emitted so each appears once; e.g. with n = 5 and first = {3, 3,
    // -1}, position 3 is taken once and the repeat and -1 are skipped.
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    order.reserve(static_cast<std::size_t>(n));
    for (const int p : first) {
        if (p < 0 || p >= n || placed[static_cast<std::size_t>(p)] || isFree(p))
            continue;
        placed[static_cast<std::size_t>(p)] = true;
        order.push_back(p);
    }
    // The remaining used positions keep their current order and the free slots follow; e.g. n = 4,
    // slot 1 free, first = {2} gives {2, 0, 3, 1}.
    for (int p = 0; p < n; ++p) {
        if (!placed[static_cast<std::size_t>(p)] && !isFree(p))
            order.push_back(p);
    }
    for (int p = 0; p < n; ++p) {
        if (isFree(p))
            order.push_back(p);
    }
    return order;
}

bool applySubListOrder(ChannelStore& store, bool radio, const std::vector<int>& order,
                       ListHost& host) {
    const int n = usablePositions(store, radio);
    if (n == 0 || static_cast<int>(order.size()) != n)
        return false;
    // Rejects wrong size, out-of-range and repeated entries before any record moves.
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (const int p : order) {
        if (p < 0 || p >= n || seen[static_cast<std::size_t>(p)])
            return false;
        seen[static_cast<std::size_t>(p)] = true;
    }
    const auto begin = store.mainList->channels.begin() + store.subListStart(radio);
    // The copy is read from because positions are overwritten in place; with order {1, 0},
    // position 1 would otherwise read the record already moved to position 0.
    const std::vector<ChannelRecord> saved(begin, begin + n);
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        const ChannelRecord& from =
            saved[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        changed = changed || !(begin[i] == from);
        begin[i] = from;
    }
    // An order that moves nothing returns true without marking the list modified or notifying the
    // host.
    if (!changed)
        return true;
    store.listModified = true;
    // Rows are reported only when this sub-list is the one on screen; the document is reported
    // changed either way.
    if (store.mainShown() && store.radioShown == radio)
        host.rowsChanged(0, n - 1);
    host.documentChanged();
    return true;
}

} // namespace cf
