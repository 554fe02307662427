// settings-write IN: send a .dss file to the box and have it stored.

#include "cli/verbs.h"
#include "core/settings/settings_block.h"

namespace cf::cli {

namespace {

int runSettingsWrite(Invocation& inv) {
    if (inv.global.port.empty())
        return inv.usageError("--port is needed to reach the box");
    // The file is read before the box is contacted: one that cannot be a
    // settings file never reaches it.
    SettingsBlock block;
    if (failed(loadSettingsFile(block, inv.args[0], inv.prompter)))
        return kExitFailure;
    return onBox(inv, [&](BoxRun& box) {
        return writeSettingsToBox(block, box.link, box.prompter, box.connection);
    });
}

} // namespace

extern const Command settings_writeCommand{
    .name = "settings-write",
    .synopsis = "IN.dss",
    .summary = "send the system settings block IN.dss to the box and have it stored",
    .minArgs = 1,
    .maxArgs = 1,
    .run = runSettingsWrite,
};

} // namespace cf::cli
