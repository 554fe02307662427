#pragma once
// Sorting channel records. The order of the slots is the order of the
// channels on the box, so every sort rearranges the records themselves.

#include "core/model/channel_store.h"

#include <optional>
#include <string>
#include <vector>

namespace cf {

class ListHost;
class ListRows;

// One key per sortable list column (the column's logical index).
enum SortKey : int {
    SortByNumber = 0,    // the rows' number labels
    SortByName = 1,      // name, then the common order
    SortBySatellite = 2, // the common order (satellite first)
    SortBySatName = 3,   // the same as SortBySatellite
    SortByFrequency = 4, // frequency, then the common order
};

// True for the keys a column header click sorts by.
constexpr bool isSortKey(int key) {
    return key >= SortByNumber && key <= SortByFrequency;
}

// What one channel contributes to a comparison, computed once per record so
// that a sort does not decode names over and over.
struct ChannelSortFields {
    bool free = false;
    std::string name;       // decoded, letters A-Z folded to lower case
    unsigned satellite = 0; // satelliteIndex of the transponder
    unsigned frequency = 0; // frequency of the transponder
    unsigned pid = 0;       // videoPid in the TV sub-list, audioPid in the radio sub-list
};

// A channel whose transponder index is out of range has no transponder to
// read: it takes a satellite and a frequency above every real one, so it
// sorts after the channels with a transponder, deterministically.
inline constexpr unsigned kNoSatelliteOrder = 256;
inline constexpr unsigned kNoFrequencyOrder = 1u << 14;

ChannelSortFields sortFieldsOf(const ChannelStore& store, const ListTables& list,
                               const ChannelRecord& ch, bool radio);
// Negative, zero or positive. Free slots sort after every channel; key 0 and
// keys beyond SortByFrequency compare every two channels equal.
int compareSortFields(const ChannelSortFields& a, const ChannelSortFields& b, int key);
int compareChannels(const ChannelStore& store, const ListTables& list, const ChannelRecord& a,
                    const ChannelRecord& b, int key, bool radio);

// A contiguous block of rows.
struct RowBlock {
    int first = 0;
    int count = 0;
    bool operator==(const RowBlock&) const = default;
};
// The block the selected rows form, or nothing when they are not one
// contiguous block (or fewer than one row).
std::optional<RowBlock> selectedBlock(std::vector<int> selectedRows);

// Sorts the records of rows first..first+count-1 of the shown sub-list with
// the key. Rows outside the sub-list or the table change nothing (false).
// Sets listModified when the main list is shown; reports the rows.
bool sortBlock(ChannelStore& store, RowBlock block, int key, ListHost& host);

// Moves the used channels of the block to its top in their order; every free
// slot of the block becomes an all-ones slot at its end. Slots outside the
// block do not move.
bool compactFreeSlots(ChannelStore& store, RowBlock block, ListHost& host);

// The actions of the sort dialog's buttons.
enum class SortAction { ByName, BySatellite, ByFrequency, FreeToEnd };
bool runSortAction(ChannelStore& store, RowBlock block, SortAction action, ListHost& host);

// Sorts the whole shown sub-list by a column key: the rows take their number
// labels along, the records are rearranged into the new row order and each
// row then shows the slot at its own position. With sortNumbers the rows are
// numbered anew; otherwise the numbers are unsorted after any key but 0.
// Returns the new order (row i now holds what row order[i] held), empty when
// nothing was sorted (no list, or rows that do not match the sub-list).
std::vector<int> sortSubListByKey(ChannelStore& store, ListRows& rows, int key, bool sortNumbers,
                                  ListHost& host);

} // namespace cf
