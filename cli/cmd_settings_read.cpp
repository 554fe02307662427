// settings-read OUT: read the system settings block from the box into a .dss file.

#include "cli/verbs.h"
#include "core/settings/settings_block.h"

namespace cf::cli {

namespace {

int runSettingsRead(Invocation& inv) {
    SettingsBlock block;
    const int read = onBox(inv, [&](BoxRun& box) {
        return readSettingsFromBox(block, box.link, box.prompter, box.connection);
    });
    return read == kExitOk ? exitStatus(saveSettingsFile(block, inv.args[0], inv.prompter)) : read;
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
