// version: print the box software version text.

#include "cli/verbs.h"
#include "core/link/box_commands.h"

namespace cf::cli {

extern const Command versionCommand{
    .name = "version",
    .summary = "print the box software version text",
    .run = [](Invocation& inv) { return printBoxText(inv, readBoxVersion); },
};

} // namespace cf::cli
