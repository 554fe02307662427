/*
 * Edits the shown sub-list of the main list through a span that mainSubList clamps to the channel
 * table, so row r is index r of that span. Deletion flags rows in a vector beside the slots, and
 * compactSlots closes the gaps in order, filling the tail with all-ones free records. Pasting
 * parses a clipboard block and checks for free room. For an insert it shifts rows down into that
 * room, then gives each entry a transponder of the main list. Each edit sets listModified and
 * tells the host which rows to refresh, and blockKeyDecision decides whether a key may reach these
 * commands.
 */
#include "core/edit/block_ops.h"

#include "core/base/command_ids.h"
#include "core/edit/merge_transponder.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"

#include <algorithm>
#include <string>
#include <utility>

namespace cf {

namespace {

// The slots of the shown sub-list of the main list, clamped to the table;
// empty unless a list is loaded and the main list is shown.
std::span<ChannelRecord> mainSubList(ChannelStore& store) {
    // An empty span turns every operation into a no-op, so nothing here edits while the update
    // list is shown.
    if (!store.listLoaded || !store.mainShown())
        return {};
    auto& channels = store.mainList->channels;
    const std::size_t start = store.shownSubListStart();
    if (start >= channels.size())
        return {};
    const std::size_t length =
        std::min<std::size_t>(store.shownSubListLength(), channels.size() - start);
    return std::span<ChannelRecord>(channels).subspan(start, length);
}

// The selected rows inside the sub-list, ascending, each once.
std::vector<int> rowsInside(const std::vector<int>& rows, std::size_t length) {
    // Rows outside the span are dropped. Sorting puts the first deleted row at front(), which the
    // refresh range and cutChannels use.
    std::vector<int> inside;
    for (int r : rows) {
        if (r >= 0 && static_cast<std::size_t>(r) < length)
            inside.push_back(r);
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

void listChanged(ChannelStore& store, ListHost& host, int first, int last) {
    store.listModified = true;
    host.rowsChanged(first, last);
    host.documentChanged();
}

// Both texts are joined into one message. Its id is the added-transponders one whenever any
// transponders were added.
void reportMerge(const MergeCounters& merge, Prompter& prompter) {
    if (merge.added == 0 && merge.notCopied == 0)
        return;
    const Lang lang = prompter.language();
    std::string message;
    if (merge.added != 0)
        message += formatString(text(lang, msg::TranspondersAdded).data(), merge.added);
    if (merge.notCopied != 0)
        message += formatString(text(lang, msg::ChannelsNotCopied).data(), merge.notCopied);
    prompter.message(merge.added != 0 ? msg::TranspondersAdded : msg::ChannelsNotCopied, message,
                     Icon::Information);
}

} // namespace

void putDeletionMark(ChannelRecord& slot) {
    slot.w.back() = ChannelRecord::kDeletionMark;
}

bool hasDeletionMark(const ChannelRecord& slot) {
    return slot.w.back() == ChannelRecord::kDeletionMark;
}

// Example: slots [A, B, C, D] with remove [false, true, false] become [A, C, D, all ones]. D is
// kept because the flags stop short of it.
void compactSlots(std::span<ChannelRecord> slots, const std::vector<bool>& remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i < remove.size() && remove[i])
            continue;
        if (kept != i)
            slots[kept] = slots[i];
        ++kept;
    }
    std::fill(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end(),
              ChannelRecord::allOnes());
}

void compactMarkedSlots(std::span<ChannelRecord> slots) {
    std::vector<bool> remove(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        remove[i] = hasDeletionMark(slots[i]);
    compactSlots(slots, remove);
}

bool deleteChannels(ChannelStore& store, const std::vector<int>& selectedRows, ListHost& host,
                    Prompter& prompter) {
    host.cancelGestures();
    const std::span<ChannelRecord> slots = mainSubList(store);
    const std::vector<int> rows = rowsInside(selectedRows, slots.size());
    if (rows.empty())
        return false;
    WaitCursor wait(prompter);
    // The rows to go are flagged beside the slots rather than marked in them,
    // so a slot read from a file that happens to carry the mark stays.
    std::vector<bool> remove(slots.size());
    for (int r : rows)
        remove[static_cast<std::size_t>(r)] = true;
    compactSlots(slots, remove);
    host.selectRows({}, -1);
    // Every row from the first deleted one to the end of the sub-list may have moved, so that
    // whole range is refreshed.
    listChanged(store, host, rows.front(), static_cast<int>(slots.size()) - 1);
    return true;
}

bool cutChannels(ChannelStore& store, const std::vector<int>& selectedRows, ListHost& host,
                 Prompter& prompter) {
    // The rows are filtered the same way deleteChannels does. When it returns true this list is
    // not empty, so front() is valid.
    const std::vector<int> rows = rowsInside(selectedRows, mainSubList(store).size());
    if (!deleteChannels(store, selectedRows, host, prompter))
        return false;
    const int first = rows.front();
    if (first >= 2)
        host.selectRows({first - 1}, first - 1);
    return true;
}

int pasteInsertionRow(const ChannelStore& store, int selectedRow) {
    const std::span<ChannelRecord> slots = mainSubList(const_cast<ChannelStore&>(store));
    // Example: row 0 selected and free gives 0, and row 4 selected gives 5. Selecting the last row
    // gives the sub-list length, which the room check then refuses.
    if (selectedRow == 0 && !slots.empty() && slots[0].isFree())
        return 0;
    return selectedRow + 1;
}

PasteResult pasteChannels(ChannelStore& store, const std::vector<int>& selectedRows,
                          std::optional<std::span<const std::uint8_t>> block, PasteMode mode,
                          ListHost& host, Prompter& prompter) {
    PasteResult result;
    host.cancelGestures();
    const std::span<ChannelRecord> slots = mainSubList(store);
    if (slots.empty())
        return result;
    const std::vector<int> rows = rowsInside(selectedRows, slots.size());
    // The raw selection must hold exactly one row, and that row must lie inside the sub-list.
    if (selectedRows.size() != 1 || rows.size() != 1) {
        report(prompter, msg::SelectOneToPaste);
        return result;
    }
    const std::size_t length = slots.size();
    const auto e = static_cast<std::size_t>(pasteInsertionRow(store, rows.front()));
    // A missing, unparseable or empty block stops here without a message; the selection check has
    // already run by this point.
    if (!block)
        return result;
    const auto entries = parseClipboardBlock(*block);
    if (!entries || entries->empty())
        return result;
    const std::size_t n = entries->size();

    // Room: free slots at the end of the sub-list for an insert, free slots
    // from the insertion row on for a direct paste.
    std::size_t room = 0;
    if (mode == PasteMode::Insert) {
        while (room < length && slots[length - 1 - room].isFree())
            ++room;
    } else {
        while (e + room < length && slots[e + room].isFree())
            ++room;
    }
    // e > length is tested before length - e, so the unsigned subtraction cannot wrap.
    if (room < n || e > length || length - e < n) {
        report(prompter, mode == PasteMode::Insert ? msg::NoRoomAtEndToPaste : msg::NoRoomToPaste);
        return result;
    }

    WaitCursor wait(prompter);
    // Example: length 10, last 3 slots free, n = 2, e = 4. Rows 4..7 move to 6..9, and the entries
    // are written into rows 4 and 5.
    if (mode == PasteMode::Insert) {
        // The last n slots are free; the rows from e on move down over them.
        std::move_backward(slots.begin() + static_cast<std::ptrdiff_t>(e),
                           slots.end() - static_cast<std::ptrdiff_t>(n), slots.end());
    }
    for (std::size_t k = 0; k < n; ++k) {
        const ClipboardEntry& entry = (*entries)[k];
        ChannelRecord& slot = slots[e + k];
        slot = entry.channel;
        // Each entry's transponder and satellite are merged into the main list for the slot, and
        // the counts collected in result.merge are reported after the refresh.
        mergeTransponder(store, *store.mainList, slot, entry.transponder, entry.satellite,
                         result.merge);
    }
    result.pasted = true;
    result.firstRow = static_cast<int>(e);
    result.count = static_cast<int>(n);
    // An insert shifted every row below down to the sub-list's end, while a direct paste changed
    // only the rows it wrote.
    const std::size_t last = mode == PasteMode::Insert ? length - 1 : e + n - 1;
    listChanged(store, host, static_cast<int>(e), static_cast<int>(last));
    reportMerge(result.merge, prompter);
    return result;
}

bool deleteChannel(ChannelStore& store, int row, ListHost& host) {
    const std::span<ChannelRecord> slots = mainSubList(store);
    if (row < 0 || static_cast<std::size_t>(row) >= slots.size())
        return false;
    // The all-ones record is a free slot. Nothing shifts, so only this row is refreshed.
    slots[static_cast<std::size_t>(row)] = ChannelRecord::allOnes();
    listChanged(store, host, row, row);
    return true;
}

bool swapChannels(ChannelStore& store, int rowA, int rowB, ListHost& host) {
    const std::span<ChannelRecord> slots = mainSubList(store);
    const auto inside = [&](int r) { return r >= 0 && static_cast<std::size_t>(r) < slots.size(); };
    if (!inside(rowA) || !inside(rowB) || rowA == rowB)
        return false;
    std::swap(slots[static_cast<std::size_t>(rowA)], slots[static_cast<std::size_t>(rowB)]);
    store.listModified = true;
    // The two rows are refreshed one by one rather than the range between them, since nothing else
    // moved.
    host.rowsChanged(rowA, rowA);
    host.rowsChanged(rowB, rowB);
    host.documentChanged();
    return true;
}

KeyDecision blockKeyDecision(int keyCommand, const ChannelStore& store, bool listViewExists) {
    struct Key {
        int key, command, unsortedMessage;
    };
    static constexpr Key kKeys[] = {
        {cmd::KeyDelete, cmd::Delete, msg::DeleteNeedsSortedNumbers},
        {cmd::KeyCut, cmd::Cut, msg::CutNeedsSortedNumbers},
        {cmd::KeyPaste, cmd::Paste, msg::PasteNeedsSortedNumbers},
        {cmd::KeyPasteDirect, cmd::PasteDirect, msg::PasteNeedsSortedNumbers},
    };
    // No key acts without a loaded list, without a list view, or while the update list is shown.
    if (!store.listLoaded || !listViewExists || !store.mainShown())
        return {};
    for (const Key& k : kKeys) {
        // With unsorted numbers, a key shows its message instead of running its command; Paste and
        // PasteDirect share one message. A key not in the table does nothing.
        if (k.key == keyCommand)
            return store.numbersUnsorted ? KeyDecision{0, k.unsortedMessage}
                                         : KeyDecision{k.command, 0};
    }
    return {};
}

} // namespace cf
