#pragma once
// The string table behind cf::text: one row per id with the English and the
// German text side by side, so a translation is reviewed next to its source.

#include <span>

namespace cf {

struct StringEntry {
    int id;
    const char* english; // nullptr: no text in this language
    const char* german;  // nullptr: no text in this language
};

// All rows, sorted by ascending id, each id once.
std::span<const StringEntry> stringTable();

} // namespace cf
