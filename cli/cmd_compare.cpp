// compare MAIN UPDATE: the channels the editor would mark when UPDATE is
// opened as the update list of MAIN.

#include "cli/verbs.h"
#include "core/compare/update_list.h"

#include <ostream>

namespace cf::cli {

namespace {

// MAIN is read first, then UPDATE is loaded into the same store as its update list; either failure
// returns kExitFailure before anything is printed.
int runCompare(Invocation& inv) {
    auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    DocumentState doc;
    if (failed(readUpdateList(*store, doc, inv.args[1], inv.prompter)))
        return kExitFailure;
    // With --missing the MAIN slots are listed and --ignore-names has no effect; otherwise the
    // differing update slots are listed.
    const bool radio = inv.has("radio");
    const std::vector<int> positions =
        inv.has("missing") ? missingMainSlots(*store, radio)
                           : differingUpdateSlots(*store, radio, inv.has("ignore-names"));
    // Positions are 0-based, so adding 1 prints channel numbers: position 0 is printed as 1. An
    // empty result prints nothing and still exits kExitOk.
    for (int position : positions)
        inv.out << position + 1 << '\n';
    return kExitOk;
}

} // namespace

extern const Command compareCommand{
    .name = "compare",
    .synopsis = "MAIN UPDATE",
    .summary = "channel numbers of UPDATE that differ from every channel of MAIN",
    .options = {{"radio", "", "compare the radio lists instead of the TV lists"},
                {"ignore-names", "", "a channel that differs only in its name counts as equal"},
                {"missing", "",
                 "print the channel numbers of MAIN that UPDATE lacks (names never compared)"}},
    .minArgs = 2,
    .maxArgs = 2,
    .run = runCompare,
};

} // namespace cf::cli
