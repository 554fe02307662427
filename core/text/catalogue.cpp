/*
 * Looks up the program's texts by id in a table searched by binary search, returning the German or
 * English column and an empty view when the id is missing. The formatting helpers then build
 * messages from those texts: printf-style formatting, or replacing "%1" with one argument.
 */
#include "core/text/catalogue.h"

#include "core/text/message_ids.h"
#include "core/text/string_table.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace cf {
namespace {

// The table must be sorted ascending by id for lower_bound to work; the result is nullptr when no
// entry has exactly this id.
const StringEntry* findEntry(int id) {
    const auto table = stringTable();
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const StringEntry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id)
        return nullptr;
    return &*it;
}

const char* rawText(Lang lang, int id) {
    const StringEntry* e = findEntry(id);
    if (e == nullptr)
        return nullptr;
    // Any language other than German gets the English text.
    return lang == Lang::German ? e->german : e->english;
}

} // namespace

std::string_view text(Lang lang, int id) {
    const char* s = rawText(lang, id);
    return s == nullptr ? std::string_view{} : std::string_view{s};
}

bool hasText(Lang lang, int id) {
    return rawText(lang, id) != nullptr;
}

std::string_view columnHeader(Lang lang, int column) {
    if (column < 0 || column >= kColumnHeaderCount)
        return {};
    return text(lang, kColumnHeaderFirst + column);
}

Lang languageFromSetting(std::string_view language1, Lang fallback) {
    // Case matters: only the exact words select a language.
    if (language1 == "English")
        return Lang::English;
    if (language1 == "German")
        return Lang::German;
    return fallback;
}

bool germanTexts(Lang lang) {
    const std::string_view marker = text(lang, msg::LanguageNumber);
    // An empty or missing text 141 counts as not German.
    return !marker.empty() && marker.front() == '1';
}

std::string formatString(const char* fmt, ...) {
    if (fmt == nullptr)
        return {};
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    // This first call only measures the length and uses up args, so the second call needs the
    // copy. For example, "%d" with 42 gives needed 2; the string is resized to 2 and written with
    // room for 3.
    const int needed = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out;
    // A result of zero or a formatting error leaves the string empty.
    if (needed > 0) {
        out.resize(static_cast<std::size_t>(needed));
        // vsnprintf writes the terminator into the string's own spare byte.
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

std::string substitute1(std::string_view pattern, std::string_view arg) {
    // One pass, so a "%1" inside the argument is not replaced again.
    std::string out;
    out.reserve(pattern.size() + arg.size());
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t hit = pattern.find("%1", pos);
        if (hit == std::string_view::npos) {
            out.append(pattern.substr(pos));
            break;
        }
        out.append(pattern.substr(pos, hit - pos));
        out.append(arg);
        // Skips the two characters of "%1". For example, "Save %1?" with "a.lst" gives "Save
        // a.lst?".
        pos = hit + 2;
    }
    return out;
}

} // namespace cf
