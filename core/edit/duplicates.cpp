/*
 * Finds channels in the shown sub-list that share transponder index, video PID, audio PID and
 * service id. findDuplicates compares keys computed once per row and emits a group head line
 * followed by its matches. duplicateLineFor builds each line from the row's channel and
 * transponder. formatDuplicateLine turns a line into the dialog's tab-separated text, and
 * deleteChannelRow clears a row's slot.
 */
#include "core/edit/duplicates.h"

#include "core/model/text_helpers.h"
#include "core/ui/list_host.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace cf {

namespace {

using Key = std::array<unsigned, 4>;

Key keyOf(const ChannelRecord& ch) {
    return {ch.transponderIndex(), ch.videoPid(), ch.audioPid(), ch.serviceId()};
}

// The shown sub-list length, clipped so that start + row never passes the end of the channel
// vector.
int usableRows(const ChannelStore& store, const ListTables& list) {
    const int start = store.shownSubListStart();
    const int available = std::max(0, static_cast<int>(list.channels.size()) - start);
    return std::min(static_cast<int>(store.shownSubListLength()), available);
}

const ChannelRecord* channelAt(const ChannelStore& store, const ListTables& list, int row) {
    if (row < 0 || row >= usableRows(store, list))
        return nullptr;
    return &list.channels[static_cast<std::size_t>(store.shownSubListStart() + row)];
}

} // namespace

DuplicateLine duplicateLineFor(const ChannelStore& store, int row, bool groupHead) {
    DuplicateLine line;
    line.groupHead = groupHead;
    line.row = row;
    const ListTables* list = store.shownList();
    const ChannelRecord* ch = list ? channelAt(store, *list, row) : nullptr;
    if (ch == nullptr)
        return line;
    line.name = trimRight(decodeName(ch->name(), kNameUnits, store.newListFormat));
    if (const TransponderRecord* tp = transponderOf(store, *list, *ch)) {
        // The satellite number is one-based, so satellite index 0 shows as 01.
        line.satelliteNumber = tp->satelliteIndex() + 1;
        line.frequency = tp->frequency();
    }
    return line;
}

std::vector<DuplicateLine> findDuplicates(const ChannelStore& store) {
    std::vector<DuplicateLine> lines;
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return lines;
    const int n = usableRows(store, *list);
    const auto begin = list->channels.begin() + store.shownSubListStart();
    std::vector<Key> keys(static_cast<std::size_t>(n));
    std::vector<bool> used(static_cast<std::size_t>(n));
    // Keys and free flags are computed once, so the pairwise loop below only compares arrays.
    for (int i = 0; i < n; ++i) {
        used[static_cast<std::size_t>(i)] = !begin[i].isFree();
        keys[static_cast<std::size_t>(i)] = keyOf(begin[i]);
    }
    // Every used row is compared with each later row. If rows 1, 4 and 7 share a key, row 1 heads
    // a group with 4 and 7, then row 4 heads another with 7.
    for (int i = 0; i + 1 < n; ++i) {
        if (!used[static_cast<std::size_t>(i)])
            continue;
        bool first = true;
        for (int j = i + 1; j < n; ++j) {
            if (!used[static_cast<std::size_t>(j)] ||
                keys[static_cast<std::size_t>(j)] != keys[static_cast<std::size_t>(i)])
                continue;
            if (first) {
                lines.push_back(duplicateLineFor(store, i, true));
                first = false;
            }
            lines.push_back(duplicateLineFor(store, j, false));
        }
    }
    return lines;
}

std::string formatDuplicateLine(const DuplicateLine& line) {
    // These placeholders stay when the line has no transponder data.
    char sat[16] = "--";
    char freq[16] = "-----";
    if (line.satelliteNumber)
        std::snprintf(sat, sizeof sat, "%02u", *line.satelliteNumber);
    if (line.frequency)
        std::snprintf(freq, sizeof freq, "%05u", *line.frequency);
    char head[24];
    // A group head at row 4 starts "*\t005\t".
    std::snprintf(head, sizeof head, "%c\t%03d\t", line.groupHead ? '*' : ' ', line.row + 1);
    return std::string(head) + line.name + "\t" + sat + "\t" + freq;
}

bool deleteChannelRow(ChannelStore& store, int row, ListHost& host) {
    ListTables* list = store.shownList();
    if (list == nullptr || row < 0 || row >= usableRows(store, *list))
        return false;
    // The slot is overwritten in place with all ones, so the rows after it keep their positions.
    list->channels[static_cast<std::size_t>(store.shownSubListStart() + row)] =
        ChannelRecord::allOnes();
    store.listModified = true;
    host.rowsChanged(row, row);
    host.documentChanged();
    return true;
}

} // namespace cf
