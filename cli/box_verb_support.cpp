#include "cli/box_verb_support.h"

#include <cctype>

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

std::optional<int> parseNumber(const std::string& text, int low, int high) {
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
