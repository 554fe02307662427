// download OUT: load the list from the box and save it as a channel list file.

#include "cli/box_verb_support.h"
#include "core/model/list_file.h"

namespace cf::cli {

namespace {

int runDownload(Invocation& inv) {
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    ChannelStore store;
    DocumentState doc;
    TransferOptions options;
    options.connection = *connection;
    if (downloadList(store, doc, box.link, inv.prompter, options) != 1)
        return kExitFailure;
    return writeListFile(store, inv.args[0], inv.prompter) == 1 ? kExitOk : kExitFailure;
}

} // namespace

extern const Command downloadCommand{
    "download", "OUT.cxf",  "load the list from the box and save it to OUT.cxf", {}, 1,
    1,          runDownload};

} // namespace cf::cli
