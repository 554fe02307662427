// switch NUMBER: tune the box to channel NUMBER of the TV or radio sub-list.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

namespace cf::cli {

namespace {

int runSwitch(Invocation& inv) {
    const auto number = parseNumber(inv.args[0], 1, 0xFFFF);
    if (!number)
        return inv.usageError("NUMBER is a channel number from 1");
    int tvSlots = 999;
    if (inv.has("tv-slots")) {
        const auto n = parseNumber(inv.value("tv-slots"), 0, 0xFFFF);
        if (!n)
            return inv.usageError("--tv-slots takes a number from 0 to 65535");
        tvSlots = *n;
    }
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    return switchToChannel(box.link, inv.prompter, *connection, *number, inv.has("radio"),
                           tvSlots) == 1
               ? kExitOk
               : kExitFailure;
}

} // namespace

extern const Command switchCommand{
    "switch",
    "NUMBER",
    "tune channel NUMBER of the TV list (of the radio list with --radio)",
    {{"radio", "", "NUMBER is a radio channel (its slot follows the TV slots)"},
     {"tv-slots", "N", "TV slots of the box's list, where the radio slots begin (default 999)"}},
    1,
    1,
    runSwitch};

} // namespace cf::cli
