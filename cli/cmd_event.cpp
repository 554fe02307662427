// event: print the box's event text for the channel it is tuned to.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

namespace cf::cli {

namespace {

int runEvent(Invocation& inv) { return printBoxText(inv, fetchEventInfo); }

} // namespace

extern const Command eventCommand{
    "event", "", "print the event text of the tuned channel", {}, 0, 0, runEvent};

} // namespace cf::cli
