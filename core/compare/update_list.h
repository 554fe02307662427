#pragma once
// The update list: a second channel list file opened beside the main list,
// and the comparison that marks what differs between the two.

#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/model/list_file.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <string>
#include <vector>

namespace cf {

class ListRows;

// Whether main channel m and update channel u are the same channel: both
// transponders in range, names equal (when compareNames), transponder data
// equal (frequencies may differ by 1), satellites at the same position, the
// same free/used state, PIDs and service id equal. Satellite indices and
// positions only count where a transponder is a satellite one: two cable or
// terrestrial transponders have no satellite to compare.
bool channelsMatch(const ChannelStore& store, const ChannelRecord& m, const ChannelRecord& u,
                   bool compareNames);

// Positions in the update list's sub-list (radio or TV) of the used slots
// that no main channel of the same sub-list matches; names are compared
// unless ignoreNames. Empty without both lists.
std::vector<int> differingUpdateSlots(const ChannelStore& store, bool radio, bool ignoreNames);

// The main list's channels in the update list's order: for each used slot of
// the update list's sub-list (radio or TV), in row order, the position in the
// main sub-list of the first main channel that matches it and that no earlier
// update channel took; update channels without such a match add nothing.
// Names are compared unless ignoreNames. Empty without both lists.
[[nodiscard]] std::vector<int> mainPositionsInUpdateOrder(const ChannelStore& store, bool radio,
                                                          bool ignoreNames);

// True when the main channel in absolute slot `slot` is used and no channel of
// the update list's same sub-list matches it, names not compared. False
// without an update list.
bool isMissingFromUpdate(const ChannelStore& store, int slot);
// The positions in the main list's sub-list for which isMissingFromUpdate holds.
std::vector<int> missingMainSlots(const ChannelStore& store, bool radio);

// While the update list is shown: selects exactly the rows whose slots differ
// (rows may show their slots in another order; without rows, row = slot)
// and scrolls the first of them into view.
void markUpdateDifferences(const ChannelStore& store, const ListRows* rows, bool ignoreNames,
                           ListHost& host);

// 0 when the file fits the main list (same generation and table sizes),
// else the message id that refuses it.
int updateFileMismatch(const ChannelStore& store, const ListFileContents& contents);

// Puts checked tables in as the update list, reusing the tables of an
// earlier update list.
void takeUpdateTables(ChannelStore& store, ListTables&& tables);

// Reads path as the update list: the reader's messages, then 105 when it
// does not fit the main list (the status text cleared first). On success the
// update tables hold the file and updateListTitle its name; the shown list
// is left for the caller to switch. Failed: nothing changed.
Outcome readUpdateList(ChannelStore& store, DocumentState& doc, const std::string& path,
                       Prompter& prompter);

} // namespace cf
