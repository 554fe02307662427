// convert IN OUT: read a channel list and write it again with the program's
// writer (same format generation, new file text, backup of an existing OUT).

#include "cli/commands.h"
#include "core/model/list_file.h"

namespace cf::cli {

namespace {

int runConvert(Invocation& inv) {
    ChannelStore store;
    if (!readListFile(store, inv.args[0], inv.prompter))
        return kExitFailure;
    return writeListFile(store, inv.args[1], inv.prompter) == 1 ? kExitOk : kExitFailure;
}

} // namespace

extern const Command convertCommand{
    "convert",
    "IN OUT",
    "read IN, write OUT with the list writer (an existing OUT is kept as .bak)",
    {},
    2,
    2,
    runConvert};

} // namespace cf::cli
