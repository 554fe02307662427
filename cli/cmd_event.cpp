// event: print the box's event text for the channel it is tuned to.

#include "cli/verbs.h"
#include "core/link/box_commands.h"

namespace cf::cli {

extern const Command eventCommand{
    .name = "event",
    .summary = "print the event text of the tuned channel",
    .run = [](Invocation& inv) { return printBoxText(inv, fetchEventInfo); },
};

} // namespace cf::cli
