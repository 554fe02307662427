#pragma once
// The plain-text form of copied channels, put on the clipboard beside the
// program's own block so that spreadsheets, mail and text editors can take
// them: a header line, then one line per channel with its number, name,
// frequency, polarisation, satellite name and position, separated by tabs.
// UTF-8, lines end in LF. The cells and their header words are those of the
// CSV export.

#include "core/model/channel_store.h"
#include "core/text/catalogue.h"

#include <string>
#include <vector>

namespace cf {

class ListRows;

// The text of the selected rows of the shown sub-list (free slots left
// out); empty when no selected row holds a channel. Tabs and line breaks
// inside a name become spaces, so every channel stays one line of cells.
[[nodiscard]] std::string clipboardText(const ChannelStore& store, const ListRows* rows,
                                        const std::vector<int>& selectedRows, Lang lang);

} // namespace cf
