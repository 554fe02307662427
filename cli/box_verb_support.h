#pragma once
// What the verbs that talk to the box share: the port and link of one run,
// at the box's real timing, and the connection from --port / --box-type.

#include "cli/commands.h"
#include "core/link/box_port.h"
#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/ui/timing.h"

#include <functional>
#include <optional>
#include <string>

namespace cf::cli {

struct CliBoxLink {
    Timing timing;
    BoxPort port;
    BoxLink link{port, timing, {}};
};

// The connection the global options name; without --port prints the usage
// error and leaves exitCode at kExitUsage.
std::optional<BoxConnection> boxConnection(const Invocation& inv, int& exitCode);

// Runs one box exchange that yields the box's own text and prints it as it
// came, with a line break after it when it has none.
using BoxTextExchange =
    std::function<int(BoxLink&, Prompter&, const BoxConnection&, std::string&)>;
int printBoxText(Invocation& inv, const BoxTextExchange& exchange);

// A whole decimal number in [low, high], or nothing.
std::optional<int> parseNumber(const std::string& text, int low, int high);

} // namespace cf::cli
