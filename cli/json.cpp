/*
 * Builds JSON text by hand. jsonString quotes and escapes one string, and the two jsonArray
 * overloads join values that are already formatted, putting commas between them inside brackets;
 * the int overload first formats each number with std::to_string.
 */
#include "cli/json.h"

#include <cstdio>

namespace cf::cli {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (char ch : utf8) {
        // Working on unsigned bytes keeps bytes of 0x80 and above out of the control-character
        // test, so UTF-8 multibyte sequences pass through unchanged.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string jsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // No comma goes before the first value, so an empty vector gives [] and a single value
        // gives [v].
        if (i != 0)
            out.push_back(',');
        out += values[i];
    }
    out.push_back(']');
    return out;
}

std::string jsonArray(const std::vector<int>& numbers) {
    std::vector<std::string> values;
    values.reserve(numbers.size());
    for (int n : numbers)
        values.push_back(std::to_string(n));
    return jsonArray(values);
}

} // namespace cf::cli
