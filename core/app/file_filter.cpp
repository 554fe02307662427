/*
 * Turns a bar-separated filter string into FileFilter entries and back into dialog filter text.
 * split cuts at a separator and keeps empty pieces, and trimmed strips spaces at both ends.
 * parseFileFilter walks the pieces in description/pattern pairs, and dialogNameFilters rebuilds
 * one "Description (patterns)" entry per parsed filter.
 */
#include "core/app/file_filter.h"

namespace cf {

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto pos = text.find(sep, start);
        // With npos as the count, substr takes the rest of the text, so the last piece and empty
        // pieces between adjacent separators are kept: "a||" gives "a", "", "".
        parts.push_back(text.substr(start, pos == std::string_view::npos ? pos : pos - start));
        if (pos == std::string_view::npos)
            return parts;
        start = pos + 1;
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<FileFilter> parseFileFilter(std::string_view text) {
    std::vector<FileFilter> filters;
    const auto parts = split(text, '|');
    // Pairs of description and pattern list; an empty description ends the list.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // A trailing description with no pattern piece after it is ignored, because the loop needs
        // i + 1 in range; "A|*.a|B" yields one filter.
        std::string_view description = trimmed(parts[i]);
        if (description.empty())
            break;
        const auto paren = description.rfind('(');
        // A trailing "(...)" is cut only when the text also ends in ')': "Lists (*.chl)" becomes
        // "Lists", and dialogNameFilters later appends the real pattern list itself.
        if (paren != std::string_view::npos && description.back() == ')')
            description = trimmed(description.substr(0, paren));
        FileFilter f;
        f.description = std::string(description);
        for (std::string_view pattern : split(parts[i + 1], ';')) {
            pattern = trimmed(pattern);
            if (pattern.empty())
                continue;
            f.patterns.emplace_back(pattern == "*.*" ? "*" : pattern);
        }
        // A pair whose patterns are all blank lists every file.
        if (f.patterns.empty())
            f.patterns.emplace_back("*");
        filters.push_back(std::move(f));
    }
    return filters;
}

std::string dialogNameFilters(std::string_view text) {
    std::string out;
    for (const auto& f : parseFileFilter(text)) {
        if (!out.empty())
            out += ";;";
        out += f.description + " (";
        for (std::size_t i = 0; i < f.patterns.size(); ++i) {
            if (i)
                out += ' ';
            out += f.patterns[i];
        }
        out += ')';
    }
    return out;
}

} // namespace cf
