#pragma once
// The little JSON the CLI prints: strings with escapes, nothing more.

#include <string>
#include <string_view>

namespace cf::cli {

// A JSON string literal (quotes included) of UTF-8 text; control characters
// are escaped, other bytes pass unchanged.
std::string jsonString(std::string_view utf8);

} // namespace cf::cli
