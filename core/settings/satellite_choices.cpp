/*
 * Builds the satellite texts and choices for the settings pages and keeps the activated-satellite
 * table of the settings block in step with an edited vector. activatedSatellites reads the table
 * into a vector, activateSatellite and deactivateSatellite change that vector, and storeActivated
 * writes it back. receptionChoices turns the vector into the items of a Reception list, naming
 * each satellite through satelliteText from the shown list.
 */
#include "core/settings/satellite_choices.h"

#include "core/model/text_helpers.h"
#include "core/settings/settings_texts.h"
#include "core/text/message_ids.h"

#include <algorithm>

namespace cf {

namespace {

// Catalogue texts are converted so they can join satellite names, which are ISO-8859-1, in one
// string.
std::string latin1(Lang lang, int id) {
    return utf8ToLatin1(text(lang, id));
}

} // namespace

std::string satelliteText(const ChannelStore& store, int n, SatelliteTextUse use, Lang lang) {
    const ListTables* list = store.listLoaded ? store.shownList() : nullptr;
    const std::string satellite = latin1(lang, msg::SatelliteWord);
    // With no list loaded, every number reads as the word and n + 1, whatever the use.
    if (list == nullptr)
        return satellite + " " + std::to_string(n + 1);
    if (n >= 0 && static_cast<std::size_t>(n) < list->satellites.size() &&
        !list->satellites[static_cast<std::size_t>(n)].isVacant()) {
        const SatelliteRecord& s = list->satellites[static_cast<std::size_t>(n)];
        return decodeName(s.name(), 20, store.newListFormat);
    }
    // A number with no record, or a vacant one: n = 3 gives the word, "4" and the new-satellite
    // text in the activated table, or "4 <" plus the unused text and ">" elsewhere.
    if (use == SatelliteTextUse::Activated)
        return satellite + " " + std::to_string(n + 1) + " " +
               latin1(lang, settings_text::kNewSatellite);
    return std::to_string(n + 1) + " <" + latin1(lang, msg::UnusedWord) + ">";
}

int pagesSatelliteCount(const ChannelStore& store) {
    return store.satelliteCount;
}

std::vector<int> activatedSatellites(std::span<const std::uint8_t> block, int satelliteCount) {
    std::vector<int> out;
    for (std::size_t i = 0; i < kActivatedMaxEntries; ++i) {
        const std::size_t at = kActivatedFirstByte + i;
        // Example: satelliteCount 5 and bytes 3, 0, 0xFF from byte 27 give {3, 0}, because the
        // 0xFF ends the table before the count does.
        if (static_cast<int>(i) >= satelliteCount || at >= block.size() ||
            block[at] == kActivatedEnd)
            break;
        out.push_back(block[at]);
    }
    return out;
}

bool activateSatellite(std::vector<int>& activated, int n) {
    // 255 is refused because it is the end marker, and numbers above it would not fit a byte.
    if (n < 0 || n >= kActivatedEnd || activated.size() >= kActivatedMaxEntries ||
        std::find(activated.begin(), activated.end(), n) != activated.end())
        return false;
    activated.push_back(n);
    return true;
}

bool deactivateSatellite(std::vector<int>& activated, int n) {
    const auto it = std::find(activated.begin(), activated.end(), n);
    if (n < 0 || it == activated.end())
        return false;
    activated.erase(it);
    return true;
}

void storeActivated(std::span<std::uint8_t> block, const std::vector<int>& activated,
                    int satelliteCount) {
    if (block.size() <= kActivatedFirstByte)
        return;
    const std::size_t room = std::min(kActivatedMaxEntries, block.size() > kActivatedFirstByte
                                                                ? block.size() - kActivatedFirstByte
                                                                : std::size_t{0});
    // Only the first satelliteCount places are cleared to 0xFF. With a 512-byte block and 50
    // satellites that is bytes 27..76, and byte 77 keeps its value unless a 51st number is written
    // there.
    const std::size_t fill = std::min(room, static_cast<std::size_t>(std::max(satelliteCount, 0)));
    std::fill_n(block.begin() + kActivatedFirstByte, fill, kActivatedEnd);
    const std::size_t n = std::min(room, activated.size());
    for (std::size_t i = 0; i < n; ++i)
        block[kActivatedFirstByte + i] = static_cast<std::uint8_t>(activated[i]);
}

std::vector<ReceptionChoice> receptionChoices(const ChannelStore& store,
                                              const std::vector<int>& activated, Lang lang) {
    std::vector<ReceptionChoice> out;
    // Values 0 and 1 are fixed, so activated satellite n stores n + 2: satellite 3 stores 5.
    out.push_back({0, latin1(lang, msg::UnusedWord)});
    out.push_back({1, latin1(lang, settings_text::kAnySatellite)});
    for (int n : activated)
        out.push_back({n + 2, satelliteText(store, n, SatelliteTextUse::AllOrReception, lang)});
    return out;
}

} // namespace cf
