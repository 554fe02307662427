#pragma once
// The block operations on the shown sub-list of the main list: delete that
// closes the gap, paste that inserts or fills free slots, the single-slot
// delete and the swap of two rows. Row r of the shown sub-list is slot
// (sub-list start + r). Each operation reports what it changed through the
// host; messages go through the prompter.
// Moving one channel lives in move.h.

#include "core/edit/clipboard_block.h"
#include "core/edit/merge_transponder.h"
#include "core/model/channel_store.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cf {

// --- The deletion mark and the compaction step ---------------------------

// A slot to be removed carries 0xFFFA in its last name unit; a stored name
// unit only ever holds a byte value.
void putDeletionMark(ChannelRecord& slot);
bool hasDeletionMark(const ChannelRecord& slot);

// Removes the slots flagged in `remove` (index = position in `slots`), moves
// the others up in their order and fills the end with freed slots (all
// ones). A flag vector shorter than `slots` keeps the slots it does not
// cover.
void compactSlots(std::span<ChannelRecord> slots, const std::vector<bool>& remove);
// The same for every slot that carries the deletion mark.
void compactMarkedSlots(std::span<ChannelRecord> slots);

// --- Operations ------------------------------------------------------------

// Deletes the given rows of the shown main sub-list, closing the gap: the
// channels below move up, freed slots collect at the end. No question.
// Ends the gestures first, clears the selection, refreshes the rows from the
// first deleted one down. Returns true when something was deleted.
bool deleteChannels(ChannelStore& store, const std::vector<int>& selectedRows, ListHost& host,
                    Prompter& prompter);

// After the block of the selected rows was put on the clipboard: deletes
// them and, when the first selected row was 2 or more, selects the row
// above it.
bool cutChannels(ChannelStore& store, const std::vector<int>& selectedRows, ListHost& host,
                 Prompter& prompter);

enum class PasteMode { Insert, Direct };

struct PasteResult {
    bool pasted = false;
    int firstRow = -1; // rows written: firstRow .. firstRow + count - 1
    int count = 0;
    MergeCounters merge;
};

// Pastes the clipboard's block (nullopt: the clipboard holds none of the
// shown sub-list's format, which stops silently; a damaged block does the
// same) after the one selected row of the shown main sub-list. Insert moves
// the rows below down into the free slots at the end of the sub-list;
// Direct fills free slots from the insertion row on and moves nothing.
// Shows 113 (not exactly one row), 127 / 112 (no room) and afterwards 197
// and 198 when transponders were added or channels not copied.
PasteResult pasteChannels(ChannelStore& store, const std::vector<int>& selectedRows,
                          std::optional<std::span<const std::uint8_t>> block, PasteMode mode,
                          ListHost& host, Prompter& prompter);

// The row a paste goes to with `selectedRow` selected: the row after it, or
// row 0 when row 0 is selected and free.
int pasteInsertionRow(const ChannelStore& store, int selectedRow);

// "Delete channel": the slot of `row` becomes free (all ones); nothing moves.
bool deleteChannel(ChannelStore& store, int row, ListHost& host);

// Exchanges the slots of two rows of the shown sub-list; a row outside it
// (-1: no row under the pointer) or the same row changes nothing.
bool swapChannels(ChannelStore& store, int rowA, int rowB, ListHost& host);

// --- Keys ------------------------------------------------------------------

// What Del, Ctrl+X, Ctrl+V or Ctrl+B (their key command ids) do: nothing
// (both 0), a message (messageId), or the command to run (command).
struct KeyDecision {
    int command = 0;
    int messageId = 0;
    bool operator==(const KeyDecision&) const = default;
};
KeyDecision blockKeyDecision(int keyCommand, const ChannelStore& store, bool listViewExists);

} // namespace cf
