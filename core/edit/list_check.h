#pragma once
// The list check: problems of the main list that the box or the editor would
// trip over, each with the row that locates it. It reads the store and
// changes nothing; every index it meets is bounded before it is followed.

#include "core/model/channel_store.h"
#include "core/text/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

enum class CheckKind {
    TransponderIndex,  // a channel's transponder index is outside the table
    TransponderVacant, // ... or names a transponder slot not in use
    SatelliteIndex,    // its satellite transponder's satellite index is outside the table
    SatelliteVacant,   // ... or names a satellite slot not in use
    Duplicate,         // the same service as an earlier channel of its sub-list
    EmptyName,         // a used slot without a name
    UnusedTransponder, // a transponder in use that no channel refers to
    FavouriteSlot,     // a favourites entry naming a free slot or no slot at all
    Count,             // a count that disagrees with the tables or the block
};

// The short stable word of a kind, as scripts see it ("transponder-index").
std::string_view checkKindWord(CheckKind kind);

enum class CheckSubList { None, Tv, Radio };

// "tv", "radio"; empty for None.
std::string_view checkSubListWord(CheckSubList subList);

struct CheckFinding {
    CheckKind kind = CheckKind::Count;
    CheckSubList subList = CheckSubList::None;
    std::optional<int> row; // 0-based row of that sub-list; none for table-wide findings
    std::string text;       // UTF-8, in the language asked for
    bool operator==(const CheckFinding&) const = default;
};

// Every finding of the main list (none without one), in this order: counts,
// the channels of the TV then the radio sub-list row by row, transponders no
// channel uses, favourites entries.
std::vector<CheckFinding> checkList(const ChannelStore& store, Lang lang);

// The catalogue's short name of a kind, for the dialog's kind column.
std::string_view checkKindName(Lang lang, CheckKind kind);

} // namespace cf
