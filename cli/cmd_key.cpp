// key KEY...: press remote control keys on the box by their numbers.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

namespace cf::cli {

namespace {

int runKey(Invocation& inv) {
    std::vector<int> keys;
    for (const auto& a : inv.args) {
        const auto key = parseNumber(a, 0, 999);
        if (!key || !isRemoteKey(*key))
            return inv.usageError("'" + a + "' is not a remote control key number");
        keys.push_back(*key);
    }
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    return pressKeys(box.link, inv.prompter, *connection, keys) == 1 ? kExitOk : kExitFailure;
}

} // namespace

extern const Command keyCommand{
    "key", "KEY...", "press remote control keys by number (87 OK, 45 Exit, 0-9 digits, ...)", {}, 1,
    -1,    runKey};

} // namespace cf::cli
