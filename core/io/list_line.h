#pragma once
// The fixed-column text line of one channel, shared by the printout, the
// text export and the CSV export: which columns go out, their fixed widths,
// and the blanks a terrestrial, cable or satellite-less channel gets.

#include "core/model/channel_store.h"
#include "core/text/catalogue.h"
#include "core/view/list_columns.h"

#include <string>
#include <vector>

namespace cf {

class ListRows;

struct ListLineOptions {
    unsigned mask = 0x7FF; // print selection, bit i = logical column i (bit 0 forced on)
    Lang lang = Lang::English;
    bool hexPid = false;
    bool radioShown = false; // a radio row never shows a video PID
};

// "Nr." followed by the header piece of every selected column (ISO-8859-1).
[[nodiscard]] std::string listHeaderLine(const ListLineOptions& options);
// '-' repeated to the header's length.
[[nodiscard]] std::string listDashLine(const ListLineOptions& options);

// The line of channel table slot `slot` of `list` labelled `number`
// (ISO-8859-1). A slot outside the channel table gives an empty text; a
// transponder index out of range reads transponder 0, a satellite index out
// of range prints the blanks of a channel without satellite.
[[nodiscard]] std::string formatListLine(const ChannelStore& store, const ListTables& list,
                                         const ListLineOptions& options, int slot, int number);

// The cells of the same line, one per selected column, trimmed: what a
// table (CSV) gets instead of fixed widths.
[[nodiscard]] std::vector<std::string> listLineCells(const ChannelStore& store,
                                                     const ListTables& list,
                                                     const ListLineOptions& options, int slot,
                                                     int number);
// The header cells that go with listLineCells, in the same order.
[[nodiscard]] std::vector<std::string> listHeaderCells(const ListLineOptions& options);

// One channel of a printout or an export: the absolute slot and its number.
struct ListLineRow {
    int row = 0;
    int slot = 0;
    int number = 0;
};

// The used slots of the shown sub-list in row order: every row, or only
// `selectedRows` (ascending, rows out of range ignored) when it is not null.
// Without rows of a view (rows null) row i shows sub-list slot i. The number
// is row + 1, or the row's label while numbersUnsorted is set and the label
// is a positive number.
[[nodiscard]] std::vector<ListLineRow> listLineRows(const ChannelStore& store, const ListRows* rows,
                                                    const std::vector<int>* selectedRows);

} // namespace cf
