// key KEY...: press remote control keys on the box by their numbers.

#include "cli/verbs.h"
#include "core/link/box_commands.h"

namespace cf::cli {

namespace {

// Every argument is checked before the box is contacted, so one bad key number stops the whole
// verb with a usage error and no key is pressed.
int runKey(Invocation& inv) {
    std::vector<int> keys;
    for (const auto& a : inv.args) {
        // parseNumber bounds the value to 0..999, and isRemoteKey then narrows it to the numbers
        // that count as remote control keys.
        const auto key = parseNumber(a, 0, 999);
        if (!key || !isRemoteKey(*key))
            return inv.usageError("'" + a + "' is not a remote control key number");
        keys.push_back(*key);
    }
    // The keys go to pressKeys in the order they were given on the command line.
    return onBox(
        inv, [&](BoxRun& box) { return pressKeys(box.link, box.prompter, box.connection, keys); });
}

} // namespace

extern const Command keyCommand{
    .name = "key",
    .synopsis = "KEY...",
    .summary = "press remote control keys by number (87 OK, 45 Exit, 0-9 digits, ...)",
    .minArgs = 1,
    .maxArgs = -1,
    .run = runKey,
};

} // namespace cf::cli
