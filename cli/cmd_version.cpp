// version: print the box software version text.

#include "cli/box_verb_support.h"
#include "core/link/box_commands.h"

#include <ostream>

namespace cf::cli {

namespace {

int runVersion(Invocation& inv) {
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    std::string text;
    if (readBoxVersion(box.link, inv.prompter, *connection, text) != 1)
        return kExitFailure;
    // The box's own bytes, as they came.
    inv.out << text;
    if (!text.empty() && text.back() != '\n')
        inv.out << '\n';
    return kExitOk;
}

} // namespace

extern const Command versionCommand{"version", "", "print the box software version text", {}, 0, 0,
                                    runVersion};

} // namespace cf::cli
