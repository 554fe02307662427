// event: print the box's event text for the channel it is tuned to.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

#include <ostream>

namespace cf::cli {

namespace {

int runEvent(Invocation& inv) {
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    std::string text;
    if (fetchEventInfo(box.link, inv.prompter, *connection, text) != 1)
        return kExitFailure;
    inv.out << text;
    if (!text.empty() && text.back() != '\n')
        inv.out << '\n';
    return kExitOk;
}

} // namespace

extern const Command eventCommand{
    "event", "", "print the event text of the tuned channel", {}, 0, 0, runEvent};

} // namespace cf::cli
