// upload IN: send a channel list file to the box and have the box store it.

#include "cli/verbs.h"

namespace cf::cli {

namespace {

int runUpload(Invocation& inv) {
    return onBox(inv, [&](BoxRun& box) {
        const auto store = readList(inv, inv.args[0]);
        return store ? uploadList(*store, box.link, inv.prompter, box.transfer()) : Outcome::Failed;
    });
}

} // namespace

extern const Command uploadCommand{
    .name = "upload",
    .synopsis = "IN.cxf",
    .summary = "send IN.cxf to the box and have it stored (no question)",
    .minArgs = 1,
    .maxArgs = 1,
    .run = runUpload,
};

} // namespace cf::cli
