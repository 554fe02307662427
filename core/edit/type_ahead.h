#pragma once
// Type-ahead in the channel list: keys typed in quick succession make up a
// prefix, and the list jumps to the next channel whose name starts with it
// (letter case ignored, also for the accented letters of ISO-8859-1). A
// prefix of digits only jumps to a channel number instead. The caller hands
// in the time of every key, so the pause that starts a new prefix is decided
// here and tests can give any clock.

#include "core/model/channel_store.h"

#include <chrono>
#include <string>
#include <string_view>

namespace cf {

class ListRows;

// What to look for after a key.
struct TypeAheadSearch {
    std::string prefix; // ISO-8859-1, upper case; empty: nothing to look for
    // A new prefix or the same letter again: the search starts after the
    // current row. An extended prefix starts on the current row, so it stays
    // while it still matches.
    bool afterCurrent = true;
    bool operator==(const TypeAheadSearch&) const = default;
};

class TypeAhead {
public:
    using Clock = std::chrono::milliseconds; // time of a key, from any fixed start
    // A pause this long between two keys starts a new prefix.
    static constexpr Clock kPause{1000};

    // A typed text (UTF-8, one key's worth) at time `now`.
    [[nodiscard]] TypeAheadSearch type(std::string_view utf8, Clock now);
    // Backspace at `now`: the prefix loses its last character. After a pause
    // the prefix is gone and nothing is looked for.
    [[nodiscard]] TypeAheadSearch backspace(Clock now);
    // Whether keys typed at `now` extend the prefix (a space then belongs to
    // it rather than to the list's own keys).
    [[nodiscard]] bool active(Clock now) const;
    void reset() { prefix_.clear(); }

    const std::string& prefix() const { return prefix_; }

private:
    bool expired(Clock now) const;

    std::string prefix_; // ISO-8859-1, upper case
    Clock last_{0};
};

// True when the prefix is made of digits only: it names a channel number.
[[nodiscard]] bool typeAheadIsNumber(const std::string& prefix);

// The row of the shown sub-list the search lands on, -1 for none. A number
// goes to the row labelled with it, else to the next row (wrapping) whose
// label starts with the digits; a text to the next row (wrapping) whose
// channel name starts with it, free slots never matching. Typing one letter
// again and again steps through the channels starting with that letter.
// `current` out of range counts as before the first row.
[[nodiscard]] int typeAheadRow(const ChannelStore& store, const ListRows& rows,
                               const TypeAheadSearch& search, int current);

} // namespace cf
