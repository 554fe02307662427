// switch NUMBER: tune the box to channel NUMBER of the TV or radio sub-list.

#include "cli/verbs.h"
#include "core/link/box_commands.h"
#include "core/model/records.h"

namespace cf::cli {

namespace {

// NUMBER and --tv-slots are both checked before the box is contacted, so either error ends as a
// usage error with no traffic on the link.
int runSwitch(Invocation& inv) {
    const auto number = parseNumber(inv.args[0], 1, 0xFFFF);
    if (!number)
        return inv.usageError("NUMBER is a channel number from 1");
    // Without --tv-slots, the radio slots are taken to begin after OldListSizes::kSlotsPerSubList
    // TV slots.
    int tvSlots = OldListSizes::kSlotsPerSubList;
    if (inv.has("tv-slots")) {
        // Unlike NUMBER, which starts at 1, a TV slot count of 0 is accepted here.
        const auto n = parseNumber(inv.value("tv-slots"), 0, 0xFFFF);
        if (!n)
            return inv.usageError("--tv-slots takes a number from 0 to 65535");
        tvSlots = *n;
    }
    return onBox(inv, [&](BoxRun& box) {
        // --radio is passed as a flag together with tvSlots, so switchToChannel can place a radio
        // NUMBER after the TV slots, as the option text describes.
        return switchToChannel(box.link, box.prompter, box.connection, *number, inv.has("radio"),
                               tvSlots);
    });
}

} // namespace

extern const Command switchCommand{
    .name = "switch",
    .synopsis = "NUMBER",
    .summary = "tune channel NUMBER of the TV list (of the radio list with --radio)",
    .options = {{"radio", "", "NUMBER is a radio channel (its slot follows the TV slots)"},
                {"tv-slots", "N",
                 "TV slots of the box's list, where the radio slots begin (default 999)"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runSwitch,
};

} // namespace cf::cli
