/*
 * Sorts the channels of the shown sub-list by name, satellite or frequency, or gathers the free
 * slots at the end. Each channel is reduced to ChannelSortFields: a folded name, satellite index,
 * frequency and a PID. compareSortFields orders these and always puts free slots last. sortBlock
 * and compactFreeSlots rearrange a contiguous block of rows. sortSubListByKey rearranges the whole
 * sub-list and moves the ListRows items with their records, so each row keeps its channel. After
 * any change the host is told which rows changed, and only the main list is marked modified.
 */
#include "core/edit/sort.h"

#include "core/model/text_helpers.h"
#include "core/ui/list_host.h"
#include "core/view/list_rows.h"

#include <algorithm>
#include <numeric>

namespace cf {

namespace {

// "BBC" and "bbc" fold to the same bytes, while Latin-1 letters above 127 keep their case.
std::string foldedName(const ChannelRecord& ch, bool newListFormat) {
    std::string name = decodeName(ch.name(), kNameUnits, newListFormat);
    // Only the letters A-Z ignore their case; every other byte compares by
    // its unsigned value.
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Compares unsigned bytes, and on a common prefix the shorter name sorts first: "abc" before
// "abcd".
int compareNames(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        if (d != 0)
            return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

int diff(unsigned a, unsigned b) {
    return static_cast<int>(a) - static_cast<int>(b);
}

// The tie-break chain that every key ends in: satellite, frequency, PID, then name.
int commonOrder(const ChannelSortFields& a, const ChannelSortFields& b) {
    if (int d = diff(a.satellite, b.satellite))
        return d;
    if (int d = diff(a.frequency, b.frequency))
        return d;
    if (int d = diff(a.pid, b.pid))
        return d;
    return compareNames(a.name, b.name);
}

// The usable rows of the shown sub-list: never beyond the channel table.
int usableRows(const ChannelStore& store, const ListTables& list) {
    const int start = store.shownSubListStart();
    const int available = std::max(0, static_cast<int>(list.channels.size()) - start);
    return std::min(static_cast<int>(store.shownSubListLength()), available);
}

// The block must lie wholly inside the usable rows: with 50 usable rows, first 45 and count 5
// pass, count 6 fails.
bool blockInside(const ChannelStore& store, const ListTables& list, RowBlock block) {
    return block.first >= 0 && block.count >= 1 &&
           block.first + block.count <= usableRows(store, list);
}

void reportBlock(ChannelStore& store, RowBlock block, ListHost& host) {
    // Sorting the update list marks nothing modified.
    if (store.mainShown())
        store.listModified = true;
    host.rowsChanged(block.first, block.first + block.count - 1);
    host.documentChanged();
}

} // namespace

// A free slot carries only its flag. A channel whose transponder is not found gets the
// no-satellite and no-frequency orders. Radio channels sort by audio PID, TV channels by video
// PID.
ChannelSortFields sortFieldsOf(const ChannelStore& store, const ListTables& list,
                               const ChannelRecord& ch, bool radio) {
    ChannelSortFields f;
    f.free = ch.isFree();
    if (f.free)
        return f;
    f.name = foldedName(ch, store.newListFormat);
    if (const TransponderRecord* tp = transponderOf(store, list, ch)) {
        f.satellite = tp->satelliteIndex();
        f.frequency = tp->frequency();
    } else {
        f.satellite = kNoSatelliteOrder;
        f.frequency = kNoFrequencyOrder;
    }
    f.pid = radio ? ch.audioPid() : ch.videoPid();
    return f;
}

// Free slots sort after every used slot and equal each other; an unknown key gives 0, so the
// stable sorts keep the rows as they are.
int compareSortFields(const ChannelSortFields& a, const ChannelSortFields& b, int key) {
    if (a.free)
        return b.free ? 0 : 1;
    if (b.free)
        return -1;
    switch (key) {
    case SortByName:
        if (int d = compareNames(a.name, b.name))
            return d;
        return commonOrder(a, b);
    case SortBySatellite:
    // Sorting by satellite name uses the same satellite-index order as sorting by satellite.
    case SortBySatName:
        return commonOrder(a, b);
    case SortByFrequency:
        if (int d = diff(a.frequency, b.frequency))
            return d;
        return commonOrder(a, b);
    default:
        return 0;
    }
}

// Builds both channels' fields on each call; the sorts below build them once per record instead.
int compareChannels(const ChannelStore& store, const ListTables& list, const ChannelRecord& a,
                    const ChannelRecord& b, int key, bool radio) {
    return compareSortFields(sortFieldsOf(store, list, a, radio),
                             sortFieldsOf(store, list, b, radio), key);
}

// Duplicates are dropped, and the rest must form one contiguous run: {4,2,3,3} gives first 2 and
// count 3, while {2,4} gives none.
std::optional<RowBlock> selectedBlock(std::vector<int> selectedRows) {
    if (selectedRows.empty())
        return std::nullopt;
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    const int first = selectedRows.front();
    const int count = static_cast<int>(selectedRows.size());
    if (first < 0 || selectedRows.back() - first + 1 != count)
        return std::nullopt;
    return RowBlock{first, count};
}

bool sortBlock(ChannelStore& store, RowBlock block, int key, ListHost& host) {
    ListTables* list = store.shownList();
    if (list == nullptr || !blockInside(store, *list, block))
        return false;
    const auto begin = list->channels.begin() + store.shownSubListStart() + block.first;
    // The records are copied out first, so writing them back in sorted order never reads a slot it
    // has already overwritten.
    std::vector<ChannelRecord> records(begin, begin + block.count);
    std::vector<ChannelSortFields> fields;
    fields.reserve(records.size());
    for (const ChannelRecord& ch : records)
        fields.push_back(sortFieldsOf(store, *list, ch, store.radioShown));
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that equal channels keep their order and a sort repeated
    // changes nothing.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return compareSortFields(fields[static_cast<std::size_t>(x)],
                                 fields[static_cast<std::size_t>(y)], key) < 0;
    });
    // order[i] is the old position of the record that now goes to position i.
    for (std::size_t i = 0; i < order.size(); ++i)
        begin[static_cast<std::ptrdiff_t>(i)] = records[static_cast<std::size_t>(order[i])];
    reportBlock(store, block, host);
    return true;
}

bool compactFreeSlots(ChannelStore& store, RowBlock block, ListHost& host) {
    ListTables* list = store.shownList();
    if (list == nullptr || !blockInside(store, *list, block))
        return false;
    const auto begin = list->channels.begin() + store.shownSubListStart() + block.first;
    const auto end = begin + block.count;
    // Decided by isFree alone: a used channel whose last name unit happens to
    // read like a deletion mark stays where it belongs.
    const auto firstFree =
        std::stable_partition(begin, end, [](const ChannelRecord& ch) { return !ch.isFree(); });
    // Each free slot in the tail is rewritten to the all-ones record, whatever it held before.
    std::fill(firstFree, end, ChannelRecord::allOnes());
    reportBlock(store, block, host);
    return true;
}

bool runSortAction(ChannelStore& store, RowBlock block, SortAction action, ListHost& host) {
    switch (action) {
    case SortAction::ByName:
        return sortBlock(store, block, SortByName, host);
    case SortAction::BySatellite:
        return sortBlock(store, block, SortBySatellite, host);
    case SortAction::ByFrequency:
        return sortBlock(store, block, SortByFrequency, host);
    case SortAction::FreeToEnd:
        return compactFreeSlots(store, block, host);
    }
    return false;
}

// Sorts the whole sub-list by the rows as they are shown: each row's item names the slot it shows.
// With SortByNumber the rows' labels decide the order.
std::vector<int> sortSubListByKey(ChannelStore& store, ListRows& rows, int key, bool sortNumbers,
                                  ListHost& host) {
    ListTables* list = store.shownList();
    if (list == nullptr || !isSortKey(key))
        return {};
    const int n = rows.rowCount();
    // Every row must show a distinct slot of the sub-list inside the table,
    // or rearranging the records by the rows would lose some of them.
    if (n == 0 || n != usableRows(store, *list))
        return {};
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int r = 0; r < n; ++r) {
        const int s = rows.item(r).subListSlot();
        // The shown slots must form a permutation of 0..n-1; a slot out of range or shown twice
        // aborts before anything is written.
        if (s < 0 || s >= n || seen[static_cast<std::size_t>(s)])
            return {};
        seen[static_cast<std::size_t>(s)] = true;
    }

    const auto begin = list->channels.begin() + store.shownSubListStart();
    const std::vector<ChannelRecord> saved(begin, begin + n);
    std::vector<ChannelSortFields> fields;
    // fields is indexed by row, not by slot, to match the indices that the sort compares.
    if (key != SortByNumber) {
        fields.reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            fields.push_back(sortFieldsOf(
                store, *list, saved[static_cast<std::size_t>(rows.item(r).subListSlot())],
                store.radioShown));
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        if (key == SortByNumber)
            return rows.label(x) < rows.label(y);
        return compareSortFields(fields[static_cast<std::size_t>(x)],
                                 fields[static_cast<std::size_t>(y)], key) < 0;
    });

    auto& items = rows.items();
    std::vector<std::unique_ptr<RowItem>> sorted(static_cast<std::size_t>(n));
    // Position i receives the record of the row now sorted i-th, and that row's item moves with
    // it, so every row keeps showing its own channel.
    for (int i = 0; i < n; ++i) {
        auto& from = items[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        begin[i] = saved[static_cast<std::size_t>(from->subListSlot())];
        sorted[static_cast<std::size_t>(i)] = std::move(from);
    }
    items = std::move(sorted);
    rows.showSlotsInRowOrder();

    // Either the rows are renumbered, or the store records whether the numbers are now out of
    // order, which is true for every key but SortByNumber.
    if (sortNumbers)
        rows.renumberRows(store);
    else
        store.numbersUnsorted = key != SortByNumber;
    if (store.mainShown())
        store.listModified = true;
    host.rowsChanged(0, n - 1);
    host.documentChanged();
    // Returns the permutation: entry i is the old row now shown at row i.
    return order;
}

} // namespace cf
