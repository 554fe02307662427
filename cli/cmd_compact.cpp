// compact FILE OUT: the editor's "Move free channels to the end of block" on
// a block of rows of the TV or radio sub-list.

#include "cli/list_tools.h"

namespace cf::cli {

extern const Command compactCommand{
    .name = "compact",
    .synopsis = "FILE OUT",
    .summary = "move the free channels of a block of rows to its end, save OUT",
    .options = {{"radio", "", "work on the radio sub-list instead of the TV sub-list"},
                {"first", "ROW", "first row of the block, 0-based (default 0)"},
                {"count", "N", "rows in the block (default: to the end of the sub-list)"}},
    .minArgs = 2,
    .maxArgs = 2,
    .run = [](Invocation& inv) { return rewriteBlock(inv, SortAction::FreeToEnd); },
};

} // namespace cf::cli
