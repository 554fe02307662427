/*
 * Tracks the keys typed into a list for type-ahead search and finds the row they lead to.
 * TypeAhead keeps the prefix and the time of the last key; a pause of kPause or more starts a new
 * prefix. type and backspace return a TypeAheadSearch, which typeAheadRow matches against row
 * number labels for all-digit prefixes and against the upper-cased decoded channel names
 * otherwise, searching cyclically from the current row.
 */
#include "core/edit/type_ahead.h"

#include "core/base/strings.h"
#include "core/edit/find.h"
#include "core/model/text_helpers.h"
#include "core/view/list_rows.h"

#include <algorithm>

namespace cf {

namespace {

// Longer than any name: further keys cannot make a match and are dropped.
constexpr std::size_t kPrefixLimit = 2 * kNameUnits;

bool oneLetterRepeated(const std::string& s) {
    return s.size() > 1 && std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool TypeAhead::expired(Clock now) const {
    // A time earlier than the last key also counts as expired, so a clock stepping back cannot
    // keep an old prefix alive.
    return now < last_ || now - last_ >= kPause;
}

bool TypeAhead::active(Clock now) const {
    return !prefix_.empty() && !expired(now);
}

TypeAheadSearch TypeAhead::type(std::string_view utf8, Clock now) {
    // Converted to Latin-1 and upper-cased to match the upper-cased names; a key that converts to
    // nothing changes no state.
    const std::string typed = upperLatin1(utf8ToLatin1(utf8));
    if (typed.empty())
        return {};
    if (expired(now))
        prefix_.clear();
    const bool fresh = prefix_.empty();
    // Keys past kPrefixLimit are dropped, but the time of the key is still recorded.
    if (prefix_.size() + typed.size() <= kPrefixLimit)
        prefix_ += typed;
    last_ = now;
    // The same letter again steps on to the next channel starting with it.
    if (!typeAheadIsNumber(prefix_) && oneLetterRepeated(prefix_))
        return {prefix_.substr(0, 1), true};
    // A fresh prefix searches from the row after the current one; a longer prefix keeps the
    // current row while it still matches.
    return {prefix_, fresh};
}

TypeAheadSearch TypeAhead::backspace(Clock now) {
    if (expired(now)) {
        prefix_.clear();
        return {};
    }
    if (!prefix_.empty())
        prefix_.pop_back();
    last_ = now;
    // Deleting the last key gives an empty search, for which typeAheadRow finds no row.
    if (prefix_.empty())
        return {};
    return {prefix_, false};
}

bool typeAheadIsNumber(const std::string& prefix) {
    return !prefix.empty() &&
           std::all_of(prefix.begin(), prefix.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int typeAheadRow(const ChannelStore& store, const ListRows& rows, const TypeAheadSearch& search,
                 int current) {
    const ListTables* list = store.shownList();
    const int count = rows.rowCount();
    if (list == nullptr || count == 0 || search.prefix.empty())
        return -1;
    const bool number = typeAheadIsNumber(search.prefix);
    // An exact label wins first; e.g. "12" goes to the row labelled 12 even when a row labelled
    // 120 comes earlier. Nine digits keep stoi within int.
    if (number && search.prefix.size() <= 9) { // nine digits fit an int
        // A whole number that labels a row goes there, wherever the search starts.
        const int wanted = std::stoi(search.prefix);
        for (int r = 0; r < count; ++r) {
            if (rows.label(r) == wanted)
                return r;
        }
    }
    const auto matches = [&](int row) {
        // Otherwise a number matches by the decimal text of the label, e.g. "12" matches 125.
        if (number)
            return startsWith(std::to_string(rows.label(row)), search.prefix);
        const int slot = rows.slotOf(store, row);
        if (slot < 0 || static_cast<std::size_t>(slot) >= list->channels.size())
            return false;
        const ChannelRecord& ch = list->channels[static_cast<std::size_t>(slot)];
        if (ch.isFree())
            return false;
        return startsWith(upperLatin1(decodeName(ch.name(), kNameUnits, store.newListFormat)),
                          search.prefix);
    };
    // An invalid current row starts at 0; afterCurrent starts one row on, wrapping, e.g. count 5
    // and current 4 start at 0.
    const int from = current < 0 || current >= count ? 0
                     : search.afterCurrent           ? (current + 1) % count
                                                     : current;
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        if (matches(row))
            return row;
    }
    return -1;
}

} // namespace cf
