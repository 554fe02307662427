/*
 * Checks the main list of a channel store and gathers findings. Each finding holds a kind, a
 * sub-list, an optional row and a text taken from the catalogue in the chosen language. checkList
 * runs a Checker only when a main list exists. The Checker's run records count mismatches first.
 * It then records each channel's transponder and satellite problems and the TV and radio
 * duplicates, and stable-sorts those by sub-list, row and kind. Unused transponders and favourites
 * entries come last. The constructor fixes the slot, transponder and satellite bounds once, and
 * later lookups test against them before indexing. The word and name functions at the end map
 * kinds and sub-lists to fixed words and catalogue texts.
 */
#include "core/edit/list_check.h"

#include "core/edit/duplicates.h"
#include "core/edit/favourites.h"
#include "core/model/text_helpers.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace cf {

namespace {

// Catalogue ids of the finding texts and kind names.
constexpr int kTvChannel = 61701, kRadioChannel = 61702;
constexpr int kTvChannelNamed = 61703, kRadioChannelNamed = 61704;
constexpr int kNoTransponder = 61705, kTransponderOutside = 61706, kTransponderVacant = 61707;
constexpr int kSatelliteOutside = 61708, kSatelliteVacant = 61709;
constexpr int kSameService = 61710, kNoName = 61711, kUnusedTransponder = 61712;
constexpr int kFavouriteFree = 61713, kFavouriteOutside = 61714;
constexpr int kChannelTableSize = 61715, kTransponderTableSize = 61716;
constexpr int kSatelliteTableSize = 61717, kSplitSum = 61718, kFavouritesWords = 61719;
constexpr int kFavouritesEntries = 61720;
// A kind's name id is this plus its position in CheckKind; Duplicate, the fifth kind, reads id
// 61734.
constexpr int kKindNameFirst = 61730; // one per CheckKind, in its order

// Narrows a size to unsigned so that each count reaches the formatter as the same type.
unsigned u(std::size_t n) {
    return static_cast<unsigned>(n);
}

class Checker {
public:
    Checker(const ChannelStore& store, Lang lang)
        : store_(store), list_(*store.mainList), lang_(lang) {
        // Slots beyond either the table or the counts belong to no sub-list.
        slots_ = std::min<std::size_t>(list_.channels.size(),
                                       std::size_t{store.tvSlotCount} + store.radioSlotCount);
        // The smaller of table and count bounds every lookup; a table of 200 transponders with a
        // stored count of 150 allows indexes 0 to 149 only.
        transponders_ = std::min<std::size_t>(list_.transponders.size(), store.transponderCount);
        satellites_ = std::min<std::size_t>(list_.satellites.size(), store.satelliteCount);
    }

    // Count findings come before firstChannelFinding and stay outside the sort, so they always
    // lead the result.
    std::vector<CheckFinding> run() {
        counts();
        const auto firstChannelFinding = static_cast<std::ptrdiff_t>(findings_.size());
        for (std::size_t slot = 0; slot < slots_; ++slot)
            channel(slot);
        // Duplicates of both sub-lists are appended after all per-channel findings; the sort below
        // interleaves them with those findings by row.
        duplicates(false);
        duplicates(true);
        // Channel findings read row by row; within a row in the kinds' order.
        std::stable_sort(findings_.begin() + firstChannelFinding, findings_.end(),
                         [](const CheckFinding& a, const CheckFinding& b) {
                             if (a.subList != b.subList)
                                 return a.subList < b.subList;
                             if (a.row != b.row)
                                 return a.row < b.row;
                             return a.kind < b.kind;
                         });
        // Appended after the sort, so these table-wide and favourites findings keep their own
        // order at the end.
        unusedTransponders();
        favourites();
        return std::move(findings_);
    }

private:
    template <typename... Args> std::string format(int id, Args... args) const {
        return formatString(text(lang_, id).data(), args...);
    }

    CheckSubList subListOf(std::size_t slot) const {
        return slot < store_.tvSlotCount ? CheckSubList::Tv : CheckSubList::Radio;
    }
    // Radio rows restart at 0; with 100 TV slots, slot 105 is radio row 5.
    int rowOf(std::size_t slot) const {
        return static_cast<int>(slot) - (slot < store_.tvSlotCount ? 0 : store_.tvSlotCount);
    }

    // "TV channel 12 (Name)", or without a name "TV channel 12". A free
    // slot's words are no name.
    std::string channelLabel(std::size_t slot) const {
        const bool radio = subListOf(slot) == CheckSubList::Radio;
        // Texts show 1-based numbers, while CheckFinding::row stays 0-based.
        const int number = rowOf(slot) + 1;
        const std::string name = list_.channels[slot].isFree() ? std::string() : nameOf(slot);
        if (name.empty())
            return format(radio ? kRadioChannel : kTvChannel, number);
        return format(radio ? kRadioChannelNamed : kTvChannelNamed, number, name.c_str());
    }
    // Decodes kNameUnits units in the store's list format, trims the right end and converts
    // Latin-1 to UTF-8, so a name of padding alone comes out empty.
    std::string nameOf(std::size_t slot) const {
        return latin1ToUtf8(
            trimRight(decodeName(list_.channels[slot].name(), kNameUnits, store_.newListFormat)));
    }

    void add(CheckKind kind, CheckSubList subList, std::optional<int> row, std::string text) {
        findings_.push_back({kind, subList, row, std::move(text)});
    }
    void addForSlot(CheckKind kind, std::size_t slot, std::string text) {
        add(kind, subListOf(slot), rowOf(slot), std::move(text));
    }

    // Each mismatch gives one table-wide Count finding without a row, in a fixed order: channels,
    // transponders, satellites, the TV plus radio sum, favourites words, favourites entries.
    void counts() {
        if (list_.channels.size() != store_.channelSlotCount)
            add(CheckKind::Count, CheckSubList::None, {},
                format(kChannelTableSize, u(list_.channels.size()), u(store_.channelSlotCount)));
        if (list_.transponders.size() != store_.transponderCount)
            add(CheckKind::Count, CheckSubList::None, {},
                format(kTransponderTableSize, u(list_.transponders.size()),
                       u(store_.transponderCount)));
        if (list_.satellites.size() != store_.satelliteCount)
            add(CheckKind::Count, CheckSubList::None, {},
                format(kSatelliteTableSize, u(list_.satellites.size()), u(store_.satelliteCount)));
        if (unsigned{store_.tvSlotCount} + store_.radioSlotCount != store_.channelSlotCount)
            add(CheckKind::Count, CheckSubList::None, {},
                format(kSplitSum, u(store_.tvSlotCount), u(store_.radioSlotCount),
                       u(store_.channelSlotCount)));
        // A store without a favourites block counts as a block of zero words.
        const std::size_t blockWords = store_.favourites ? store_.favourites->size() : 0;
        if (blockWords != store_.favouritesWordCount)
            add(CheckKind::Count, CheckSubList::None, {},
                format(kFavouritesWords, u(blockWords), u(store_.favouritesWordCount)));
        if (favouritesInterpreted(store_)) {
            // Words 1..9 count the entries that follow word 10; more than the
            // block holds means entries were cut off.
            const FavouritesBlock& block = *store_.favourites;
            std::size_t counted = 0;
            // k < block.size() stops early on a short block, so words past its end are never read.
            for (std::size_t k = 1; k <= kFavouriteLists && k < block.size(); ++k)
                counted += block[k];
            // With the nine lists of words 1..9, a block of 30 words holds 20 entries; a block of
            // 10 words or fewer holds none.
            const std::size_t held =
                block.size() > kFavouriteLists + 1 ? block.size() - (kFavouriteLists + 1) : 0;
            if (counted > held)
                add(CheckKind::Count, CheckSubList::None, {},
                    format(kFavouritesEntries, u(counted), u(held)));
        }
    }

    // Free slots give no findings. The name test stands alone, but the transponder chain stops at
    // its first failure: index out of range, vacant transponder, then the satellite index or a
    // vacant satellite.
    void channel(std::size_t slot) {
        const ChannelRecord& ch = list_.channels[slot];
        if (ch.isFree())
            return;
        if (nameOf(slot).empty())
            addForSlot(CheckKind::EmptyName, slot, format(kNoName, channelLabel(slot).c_str()));
        const unsigned t = ch.transponderIndex();
        // The test runs against the bounded count, so an index that is inside the table but past
        // the stored count is also reported.
        if (t >= transponders_) {
            addForSlot(CheckKind::TransponderIndex, slot,
                       t == ChannelRecord::kNoTransponder
                           ? format(kNoTransponder, channelLabel(slot).c_str())
                           : format(kTransponderOutside, channelLabel(slot).c_str(), t + 1,
                                    u(transponders_)));
            return;
        }
        const TransponderRecord& tp = list_.transponders[t];
        if (tp.isVacant()) {
            addForSlot(CheckKind::TransponderVacant, slot,
                       format(kTransponderVacant, channelLabel(slot).c_str(), t + 1));
            return;
        }
        // Terrestrial and cable transponders name no satellite, so nothing further is checked for
        // them.
        if (tp.isTerrestrialOrCable())
            return;
        const unsigned s = tp.satelliteIndex();
        if (s >= satellites_) {
            addForSlot(CheckKind::SatelliteIndex, slot,
                       format(kSatelliteOutside, channelLabel(slot).c_str(), s + 1, t + 1,
                              u(satellites_)));
        } else if (list_.satellites[s].isVacant()) {
            addForSlot(CheckKind::SatelliteVacant, slot,
                       format(kSatelliteVacant, channelLabel(slot).c_str(), s + 1, t + 1));
        }
    }

    // The duplicates search of the editor, run on each sub-list of the main
    // list: every channel that repeats an earlier one is reported once,
    // against the first channel of its first group.
    void duplicates(bool radio) {
        // findDuplicates works on a store and its shown sub-list, so it gets a local store that
        // carries the counts and the main tables and shows the main list's TV or radio half.
        ChannelStore probe;
        probe.channelSlotCount = store_.channelSlotCount;
        probe.tvSlotCount = store_.tvSlotCount;
        probe.radioSlotCount = store_.radioSlotCount;
        probe.transponderCount = store_.transponderCount;
        probe.satelliteCount = store_.satelliteCount;
        probe.newListFormat = store_.newListFormat;
        probe.mainList = list_;
        probe.shown = ShownList::Main;
        probe.radioShown = radio;
        // findDuplicates reports rows of the sub-list; start turns them back into table slots.
        const std::size_t start = radio ? store_.tvSlotCount : 0;
        std::set<int> reported;
        // -1 until the first group head arrives, so lines before any head are skipped.
        int head = -1;
        for (const DuplicateLine& line : findDuplicates(probe)) {
            if (line.groupHead) {
                head = line.row;
                continue;
            }
            // A row that appears in more than one group is reported only once, against the head of
            // the first group it appears in.
            if (head < 0 || !reported.insert(line.row).second)
                continue;
            const std::size_t slot = start + static_cast<std::size_t>(line.row);
            const std::size_t headSlot = start + static_cast<std::size_t>(head);
            // Rows past the bounded slot count are skipped, because channelLabel indexes the
            // channel table by slot.
            if (slot >= slots_ || headSlot >= slots_)
                continue;
            addForSlot(
                CheckKind::Duplicate, slot,
                format(kSameService, channelLabel(slot).c_str(), channelLabel(headSlot).c_str()));
        }
    }

    // Only used channels within the slot bound count as using a transponder. Each non-vacant
    // transponder that none of them names is reported with its 1-based index, frequency and
    // polarisation letter.
    void unusedTransponders() {
        std::vector<bool> used(transponders_, false);
        for (std::size_t slot = 0; slot < slots_; ++slot) {
            const ChannelRecord& ch = list_.channels[slot];
            if (!ch.isFree() && ch.transponderIndex() < transponders_)
                used[ch.transponderIndex()] = true;
        }
        for (std::size_t t = 0; t < transponders_; ++t) {
            const TransponderRecord& tp = list_.transponders[t];
            if (used[t] || tp.isVacant())
                continue;
            add(CheckKind::UnusedTransponder, CheckSubList::None, {},
                format(kUnusedTransponder, u(t + 1), tp.frequency(),
                       polarisationLetter(tp.polarisation())));
        }
    }

    // Entries are slots of the whole table, TV then radio. An entry at or past the slot bound
    // gives a table-wide finding, and one naming a free slot gives a finding at that slot's row.
    void favourites() {
        if (!favouritesInterpreted(store_))
            return;
        const FavouriteLists lists = unpackFavourites(store_);
        for (int k = 0; k < kFavouriteLists; ++k) {
            for (const auto& part : lists.entries[static_cast<std::size_t>(k)]) {
                for (const std::uint16_t entry : part) {
                    if (entry >= slots_) {
                        add(CheckKind::FavouriteSlot, CheckSubList::None, {},
                            format(kFavouriteOutside, k + 1, unsigned{entry}, u(slots_)));
                    } else if (list_.channels[entry].isFree()) {
                        addForSlot(CheckKind::FavouriteSlot, entry,
                                   format(kFavouriteFree, k + 1, channelLabel(entry).c_str()));
                    }
                }
            }
        }
    }

    // The store and its main tables are held by reference, so a Checker must not outlive the store
    // it was built on.
    const ChannelStore& store_;
    const ListTables& list_;
    Lang lang_;
    std::size_t slots_ = 0;
    std::size_t transponders_ = 0;
    std::size_t satellites_ = 0;
    std::vector<CheckFinding> findings_;
};

} // namespace

// Gives a fixed word for each kind; a value outside the enum gives an empty view.
std::string_view checkKindWord(CheckKind kind) {
    switch (kind) {
    case CheckKind::TransponderIndex:
        return "transponder-index";
    case CheckKind::TransponderVacant:
        return "transponder-vacant";
    case CheckKind::SatelliteIndex:
        return "satellite-index";
    case CheckKind::SatelliteVacant:
        return "satellite-vacant";
    case CheckKind::Duplicate:
        return "duplicate";
    case CheckKind::EmptyName:
        return "empty-name";
    case CheckKind::UnusedTransponder:
        return "unused-transponder";
    case CheckKind::FavouriteSlot:
        return "favourite-slot";
    case CheckKind::Count:
        return "count";
    }
    return {};
}

std::string_view checkSubListWord(CheckSubList subList) {
    switch (subList) {
    case CheckSubList::Tv:
        return "tv";
    case CheckSubList::Radio:
        return "radio";
    case CheckSubList::None:
        break;
    }
    return {};
}

// Relies on the kind names' catalogue ids following kKindNameFirst in CheckKind order.
std::string_view checkKindName(Lang lang, CheckKind kind) {
    return text(lang, kKindNameFirst + static_cast<int>(kind));
}

// A store without a main list has nothing to check and yields no findings.
std::vector<CheckFinding> checkList(const ChannelStore& store, Lang lang) {
    if (!store.mainList)
        return {};
    return Checker(store, lang).run();
}

} // namespace cf
