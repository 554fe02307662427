/*
 * Shared by the verbs that talk to the box. boxConnection checks --port and builds the connection,
 * printBoxText runs one exchange on a new CliBoxLink and prints the box's text, and parseNumber
 * reads bounded decimal arguments.
 */
#include "cli/box_verb_support.h"

#include <cctype>
#include <ostream>

namespace cf::cli {

std::optional<BoxConnection> boxConnection(const Invocation& inv, int& exitCode) {
    if (inv.global.port.empty()) {
        exitCode = inv.usageError("--port is needed to reach the box");
        return std::nullopt;
    }
    BoxConnection c;
    c.portName = inv.global.port;
    c.boxType = inv.global.boxType;
    return c;
}

int printBoxText(Invocation& inv, const BoxTextExchange& exchange) {
    int exitCode = kExitFailure;
    const auto connection = boxConnection(inv, exitCode);
    if (!connection)
        return exitCode;
    CliBoxLink box;
    std::string text;
    // Only a result of 1 counts as success. Any other result returns kExitFailure without printing
    // anything.
    if (exchange(box.link, inv.prompter, *connection, text) != 1)
        return kExitFailure;
    inv.out << text;
    if (!text.empty() && text.back() != '\n')
        inv.out << '\n';
    return kExitOk;
}

std::optional<int> parseNumber(const std::string& text, int low, int high) {
    // Allowing at most nine digits keeps v well inside a long before the range check. Signs and
    // spaces are refused, so "-1" gives nothing.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long v = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (v < low || v > high)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace cf::cli
