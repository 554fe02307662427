// upload IN: send a channel list file to the box and have the box store it.

#include "cli/box_verb_support.h"
#include "core/model/list_file.h"

namespace cf::cli {

namespace {

int runUpload(Invocation& inv) {
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    ChannelStore store;
    if (readListFile(store, inv.args[0], inv.prompter) != 1)
        return kExitFailure;
    CliBoxLink box;
    TransferOptions options;
    options.connection = *connection;
    // Naming the file on the command line is the confirmation.
    options.transferAsk = false;
    return uploadList(store, box.link, inv.prompter, options) == 1 ? kExitOk : kExitFailure;
}

} // namespace

extern const Command uploadCommand{
    "upload", "IN.cxf", "send IN.cxf to the box and have it stored (no question)", {}, 1,
    1,        runUpload};

} // namespace cf::cli
