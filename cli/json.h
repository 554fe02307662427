#pragma once
// The little JSON the CLI prints: strings with escapes and arrays of values.

#include <string>
#include <string_view>
#include <vector>

namespace cf::cli {

// A JSON string literal (quotes included) of UTF-8 text; control characters
// are escaped, other bytes pass unchanged.
std::string jsonString(std::string_view utf8);

// A JSON array of values that are already JSON text.
std::string jsonArray(const std::vector<std::string>& values);
// A JSON array of whole numbers.
std::string jsonArray(const std::vector<int>& numbers);

} // namespace cf::cli
