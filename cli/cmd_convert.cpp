// convert IN OUT: read a channel list and write it again with the program's
// writer (same format generation, new file text, backup of an existing OUT).

#include "cli/verbs.h"

namespace cf::cli {

extern const Command convertCommand{
    .name = "convert",
    .synopsis = "IN OUT",
    .summary = "read IN, write OUT with the list writer (an existing OUT is kept as .bak)",
    .minArgs = 2,
    .maxArgs = 2,
    .run = [](Invocation& inv) { return rewriteList(inv, [](Workspace&) { return true; }); },
};

} // namespace cf::cli
