// download OUT: load the list from the box and save it as a channel list file.

#include "cli/verbs.h"

namespace cf::cli {

namespace {

int runDownload(Invocation& inv) {
    ChannelStore store;
    const int loaded = onBox(inv, [&](BoxRun& box) {
        DocumentState doc;
        return downloadList(store, doc, box.link, box.prompter, box.transfer(), quietHost());
    });
    return loaded == kExitOk ? writeList(inv, store, inv.args[0]) : loaded;
}

} // namespace

extern const Command downloadCommand{
    .name = "download",
    .synopsis = "OUT.cxf",
    .summary = "load the list from the box and save it to OUT.cxf",
    .minArgs = 1,
    .maxArgs = 1,
    .run = runDownload,
};

} // namespace cf::cli
