#pragma once
// Finding a channel of the shown sub-list by a text in its name or by the
// frequency of its transponder. The search state lives as long as the
// program, so "Find next" continues where the last hit was.

#include "core/edit/field_reading.h"
#include "core/model/channel_store.h"
#include "core/text/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

class ListHost;
class Prompter;

enum class FindMode { Name, Frequency };

struct FindState {
    FindMode mode = FindMode::Name;
    int nextRow = -1;       // where the next search starts; -1: there is nothing to continue
    std::string searchText; // ISO-8859-1; upper-cased unless matchCase
    bool matchCase = false;
    unsigned frequency = 0;
    int satelliteFilter = -1; // satellite index, -1 for all satellites

    bool canFindNext() const { return nextRow != -1; }
};

// What the find dialog offers again the next time it opens.
struct FindDialogMemory {
    std::string text; // ISO-8859-1
    bool matchCase = false;
    unsigned frequency = 12000;
    int satellite = -1;
};

inline constexpr std::size_t kFindTextLimit = 17;
inline constexpr unsigned kFindFrequencyMin = 3000;
inline constexpr unsigned kFindFrequencyMax = 12750;

// Upper case for a search that ignores case: a-z and the lower-case letters
// of ISO-8859-1 (so a German "ä" finds "Ä").
std::string upperLatin1(std::string text);

// Starts a new search from the first row.
void startNameSearch(FindState& state, const std::string& text, bool matchCase);
void startFrequencySearch(FindState& state, unsigned frequency, int satelliteFilter);

// Whether the channel in a slot of the shown list matches. Free slots never
// match; a transponder index out of range never matches a frequency.
bool channelMatches(const ChannelStore& store, const ListTables& list, const ChannelRecord& ch,
                    const FindState& state);

// Searches the shown sub-list from state.nextRow to its end, then once more
// from its top. A hit is selected and scrolled into view through the host,
// and the next search starts after it (wrapping to row 0 after the last row).
// Without a hit nothing is selected, message 114 is shown and nextRow
// becomes -1. Returns the row found.
std::optional<int> findNext(const ChannelStore& store, FindState& state, Prompter& prompter,
                            ListHost& host);

// Reading the frequency field of the find dialog.
enum class FrequencyInput { Ok, NotANumber, OutOfRange };
struct FrequencyField {
    FrequencyInput result = FrequencyInput::NotANumber;
    unsigned value = 0;
};
FrequencyField readFindFrequency(const std::string& text);

// The find dialog read on "Find", in the dialog's order: the name text (at
// most 17 characters), then the frequency field, which is checked in both
// modes. On failure `failed` names the field that gets the focus.
enum class FindField { None, Text, Frequency };
struct FindDialogRead {
    FindField failed = FindField::None;
    FieldMessage message;
    std::string text; // ISO-8859-1
    unsigned frequency = 0;
    bool ok() const { return failed == FindField::None; }
};
FindDialogRead readFindDialog(Lang lang, std::string_view textUtf8, const std::string& frequency);

// An entry of the dialog's satellite drop-down: "All" carrying -1, then one
// per satellite slot of the shown list carrying its index, with the slot's
// name or "<number> <ungenutzt>" for a vacant slot.
struct SatelliteChoice {
    int satellite = -1;
    std::string text; // UTF-8
};
std::vector<SatelliteChoice> findSatelliteChoices(const ChannelStore& store, Lang lang);
// The entry carrying `satellite`; 0 ("All") when no entry carries it.
std::size_t satelliteChoiceFor(const std::vector<SatelliteChoice>& choices, int satellite);

} // namespace cf
