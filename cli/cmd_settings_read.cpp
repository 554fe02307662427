// settings-read OUT: read the system settings block from the box into a .dss file.

#include "cli/verbs.h"
#include "core/settings/settings_block.h"

namespace cf::cli {

namespace {

int runSettingsRead(Invocation& inv) {
    return onBox(inv, [&](BoxRun& box) {
        SettingsBlock block;
        if (failed(readSettingsFromBox(block, box.link, inv.prompter, box.connection)))
            return Outcome::Failed;
        return saveSettingsFile(block, inv.args[0], inv.prompter);
    });
}

} // namespace

extern const Command settings_readCommand{
    .name = "settings-read",
    .synopsis = "OUT.dss",
    .summary = "read the box's system settings block into OUT.dss",
    .minArgs = 1,
    .maxArgs = 1,
    .run = runSettingsRead,
};

} // namespace cf::cli
