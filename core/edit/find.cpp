/*
 * Finds channels of the shown sub-list by name text or by transponder frequency, and reads the
 * find dialog's fields. A start function resets FindState to row 0 with the search criteria, and
 * channelMatches tests one record against it. findNext scans with wraparound, selects the hit
 * through the host and stores where the next call resumes. The dialog readers turn the typed text
 * and frequency into values or a message, and the satellite choices fill its drop-down.
 */
#include "core/edit/find.h"

#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <algorithm>
#include <cstdint>

namespace cf {

namespace {

constexpr int kAllText = 60813, kVacantText = 60814, kNotPositive = 60816, kOutOfRange = 60817;

char upper(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The lower-case letters a-z and the bytes 0xE0..0xFE other than 0xF7 move down by 0x20; for
    // example, 0xE4 becomes 0xC4. Other bytes, 0xFF among them, stay as they are.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    return c;
}

} // namespace

std::string upperLatin1(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), upper);
    return text;
}

void startNameSearch(FindState& state, const std::string& text, bool matchCase) {
    state.mode = FindMode::Name;
    state.nextRow = 0;
    state.matchCase = matchCase;
    // The search text is upper-cased once here, so channelMatches only has to upper-case each
    // name.
    state.searchText = matchCase ? text : upperLatin1(text);
}

void startFrequencySearch(FindState& state, unsigned frequency, int satelliteFilter) {
    state.mode = FindMode::Frequency;
    state.nextRow = 0;
    state.frequency = frequency;
    state.satelliteFilter = satelliteFilter;
}

bool channelMatches(const ChannelStore& store, const ListTables& list, const ChannelRecord& ch,
                    const FindState& state) {
    if (ch.isFree())
        return false;
    if (state.mode == FindMode::Name) {
        std::string name = decodeName(ch.name(), kNameUnits, store.newListFormat);
        if (!state.matchCase)
            name = upperLatin1(std::move(name));
        return name.find(state.searchText) != std::string::npos;
    }
    const TransponderRecord* tp = transponderOf(store, list, ch);
    if (tp == nullptr || tp->frequency() != state.frequency)
        return false;
    return state.satelliteFilter == -1 ||
           static_cast<unsigned>(state.satelliteFilter) == tp->satelliteIndex();
}

std::optional<int> findNext(const ChannelStore& store, FindState& state, Prompter& prompter,
                            ListHost& host) {
    const ListTables* list = store.shownList();
    if (list == nullptr || state.nextRow < 0)
        return std::nullopt;
    const int start = store.shownSubListStart();
    // Rows are limited to the slots the table actually has past the sub-list start, and never fall
    // below 0.
    const int rows = std::min<int>(store.shownSubListLength(),
                                   std::max(0, static_cast<int>(list->channels.size()) - start));
    // The row may be left from a longer sub-list shown before.
    const int from = std::min(state.nextRow, rows);
    auto matches = [&](int row) {
        return channelMatches(store, *list, list->channels[static_cast<std::size_t>(start + row)],
                              state);
    };
    std::optional<int> hit;
    for (int row = from; row < rows && !hit; ++row) {
        if (matches(row))
            hit = row;
    }
    // The wrap pass starts again at row 0, so a lone match before nextRow is found on this second
    // pass.
    for (int row = 0; row < rows && !hit; ++row) {
        if (matches(row))
            hit = row;
    }
    if (!hit) {
        state.nextRow = -1;
        host.selectRows({}, 0);
        report(prompter, msg::NoMatch, Icon::Information);
        return std::nullopt;
    }
    // Example: with 10 rows, a hit at row 9 sets nextRow to 0, and a hit at row 4 sets it to 5.
    state.nextRow = *hit + 1 == rows ? 0 : *hit + 1;
    host.selectRows({*hit}, *hit);
    return hit;
}

FrequencyField readFindFrequency(const std::string& text) {
    FrequencyField f;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ')
        --end;
    if (i == end)
        return f;
    std::uint64_t value = 0; // wider than the 32 bits accepted, on every system
    for (std::size_t k = i; k < end; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return f;
        value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
        // A value beyond 32 bits is reported as not a number, like any non-digit. Only spaces are
        // trimmed at the ends, not tabs.
        if (value > 0xFFFFFFFFull)
            return f;
    }
    f.value = static_cast<unsigned>(value);
    // The value is kept even when out of range: "2999" gives OutOfRange with value 2999, while
    // "12750" is Ok.
    f.result = value >= kFindFrequencyMin && value <= kFindFrequencyMax
                   ? FrequencyInput::Ok
                   : FrequencyInput::OutOfRange;
    return f;
}

FindDialogRead readFindDialog(Lang lang, std::string_view textUtf8, const std::string& frequency) {
    FindDialogRead r;
    r.text = utf8ToLatin1(textUtf8);
    // The limit applies to the converted text, not to the UTF-8 input.
    if (r.text.size() > kFindTextLimit) {
        r.failed = FindField::Text;
        r.message = tooLongMessage(lang, static_cast<int>(kFindTextLimit));
        return r;
    }
    const FrequencyField f = readFindFrequency(frequency);
    if (f.result == FrequencyInput::NotANumber) {
        r.failed = FindField::Frequency;
        r.message = {kNotPositive, std::string(cf::text(lang, kNotPositive))};
    } else if (f.result == FrequencyInput::OutOfRange) {
        std::string s(cf::text(lang, kOutOfRange));
        // substitute1 fills the first placeholder with the lower limit; the "%2" placeholder is
        // then replaced by hand with the upper limit.
        s = substitute1(s, std::to_string(kFindFrequencyMin));
        const std::size_t at = s.find("%2");
        if (at != std::string::npos)
            s.replace(at, 2, std::to_string(kFindFrequencyMax));
        r.failed = FindField::Frequency;
        r.message = {kOutOfRange, s};
    }
    // This is set even when the field failed, holding whatever readFindFrequency left in it.
    r.frequency = f.value;
    return r;
}

std::vector<SatelliteChoice> findSatelliteChoices(const ChannelStore& store, Lang lang) {
    std::vector<SatelliteChoice> choices{{-1, std::string(text(lang, kAllText))}};
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return choices;
    // Only slots covered by both the satellite count and the table are offered, so the entry at
    // position i + 1 carries satellite i.
    const int count =
        std::min<int>(store.satelliteCount, static_cast<int>(list->satellites.size()));
    for (int i = 0; i < count; ++i) {
        const SatelliteRecord& sat = list->satellites[static_cast<std::size_t>(i)];
        // Vacant slots are shown numbered from 1 while carrying their 0-based index.
        choices.push_back({i, sat.isVacant() ? formatString(text(lang, kVacantText).data(), i + 1)
                                             : latin1ToUtf8(trimRight(decodeName(
                                                   sat.name(), kNameUnits, store.newListFormat)))});
    }
    return choices;
}

std::size_t satelliteChoiceFor(const std::vector<SatelliteChoice>& choices, int satellite) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].satellite == satellite)
            return i;
    }
    return 0;
}

} // namespace cf
