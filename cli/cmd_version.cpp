// version: print the box software version text.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

namespace cf::cli {

namespace {

int runVersion(Invocation& inv) { return printBoxText(inv, readBoxVersion); }

} // namespace

extern const Command versionCommand{"version", "", "print the box software version text", {}, 0, 0,
                                    runVersion};

} // namespace cf::cli
