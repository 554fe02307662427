#pragma once
// File-dialog filters are stored in the string table in the classic form
// "Description|*.a;*.b|Other|*.*||". This splits them into description and
// patterns; "*.*" becomes "*" so that files without an extension are listed.

#include <string>
#include <string_view>
#include <vector>

namespace cf {

struct FileFilter {
    std::string description; // without a trailing "(...)" pattern list
    std::vector<std::string> patterns;
};

[[nodiscard]] std::vector<FileFilter> parseFileFilter(std::string_view text);

// "Description (*.a *.b)" entries joined by ";;" (the usual dialog format).
std::string dialogNameFilters(std::string_view text);

} // namespace cf
