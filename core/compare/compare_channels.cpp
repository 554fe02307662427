/*
 * Compares channels of a main list with those of an update list, within one sub-list, TV or radio.
 * It finds main-list candidates for an update channel, lays out both channels as rows of text,
 * marks the rows that differ, and copies an update channel into a main-list slot. All access goes
 * through slotAt, which maps a sub-list position to a bounds-checked slot, and through transponder
 * lookups capped by the store's counts. Taking a channel over also merges its transponder into the
 * main list and reports the outcome through the prompter.
 */
#include "core/compare/compare_channels.h"

#include "core/model/text_helpers.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"

#include <algorithm>
#include <cstdlib>

namespace cf {

namespace {

// Two frequencies match when they differ by less than this. For example, 11778 and 11787 match
// (difference 9), but 11778 and 11788 do not.
constexpr int kFrequencyWindow = 10;

// Letter case folded over ISO-8859-1: A-Z and the accented capitals.
std::string foldCase(std::string s) {
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        // 0xD7, the multiplication sign, lies among the capitals and is left alone. Adding 0x20
        // maps, for example, 0xC9 to 0xE9.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
    }
    return s;
}

// The slot at a sub-list position, or nullptr outside the table.
const ChannelRecord* slotAt(const ChannelStore& store, const ListTables& list, bool radio,
                            int position) {
    // The position is checked against the sub-list length first. The slot is then checked against
    // the table actually read, which may hold fewer records than the layout promises.
    if (position < 0 || position >= store.subListLength(radio))
        return nullptr;
    const std::size_t slot = store.subListStart(radio) + static_cast<std::size_t>(position);
    return slot < list.channels.size() ? &list.channels[slot] : nullptr;
}

ChannelRecord* slotAt(const ChannelStore& store, ListTables& list, bool radio, int position) {
    // Runs the const lookup on a list that is itself non-const and hands back a mutable pointer.
    return const_cast<ChannelRecord*>(
        slotAt(store, static_cast<const ListTables&>(list), radio, position));
}

std::size_t transponderCount(const ChannelStore& store, const ListTables& list) {
    // The store's count is capped by the table size, so every index below the result lies within
    // the table.
    return std::min<std::size_t>(store.transponderCount, list.transponders.size());
}

// The channel's transponder; an index out of range reads transponder 0, an
// empty table reads a record of zeros.
TransponderRecord transponderOrFirst(const ChannelStore& store, const ListTables& list,
                                     const ChannelRecord& ch) {
    const std::size_t count = transponderCount(store, list);
    if (count == 0)
        return {};
    const unsigned t = ch.transponderIndex();
    return list.transponders[t < count ? t : 0];
}

std::string number(unsigned v) {
    return std::to_string(v);
}

} // namespace

std::vector<int> compareCandidates(const ChannelStore& store, bool radio, int updatePosition,
                                   CompareSearch search) {
    std::vector<int> result;
    // Both lists must be loaded for there to be anything to compare.
    if (!store.mainList || !store.updateList)
        return result;
    const ChannelRecord* u = slotAt(store, *store.updateList, radio, updatePosition);
    // A free update slot has no channel to look for, so the result is empty.
    if (u == nullptr || u->isFree())
        return result;
    // Names are decoded in the store's list format and compared after case folding, so "ARD" finds
    // "ard".
    const std::string name = foldCase(decodeName(u->name(), kNameUnits, store.newListFormat));
    const TransponderRecord tu = transponderOrFirst(store, *store.updateList, *u);
    for (int i = 0; i < store.subListLength(radio); ++i) {
        const ChannelRecord* m = slotAt(store, *store.mainList, radio, i);
        // Positions rise one by one, so once the main table runs out, every later position is out
        // too and the scan ends.
        if (m == nullptr)
            break;
        if (m->isFree())
            continue;
        bool alike = false;
        if (search == CompareSearch::ByName) {
            alike = foldCase(decodeName(m->name(), kNameUnits, store.newListFormat)) == name;
        } else {
            // Matching by transponder needs the same satellite index and polarisation and a
            // frequency within the window. An out-of-range index compares as transponder 0.
            const TransponderRecord tm = transponderOrFirst(store, *store.mainList, *m);
            alike = tm.satelliteIndex() == tu.satelliteIndex() &&
                    tm.polarisation() == tu.polarisation() &&
                    std::abs(static_cast<int>(tm.frequency()) - static_cast<int>(tu.frequency())) <
                        kFrequencyWindow;
        }
        if (alike) {
            result.push_back(i);
            // At most kMaxCompareCandidates positions are returned, in sub-list order.
            if (result.size() == kMaxCompareCandidates)
                break;
        }
    }
    return result;
}

CompareTexts compareTexts(const ChannelStore& store, const ListTables& list, bool radio,
                          int position, int shownNumber) {
    // Rows whose data is missing stay as empty strings, and a position outside the table leaves
    // every row empty.
    CompareTexts t;
    const ChannelRecord* ch = slotAt(store, list, radio, position);
    if (ch == nullptr)
        return t;
    auto at = [&t](CompareItem item) -> std::string& { return t[static_cast<std::size_t>(item)]; };
    // The shown number comes from the caller and is not derived from the position.
    at(CompareItem::Number) = std::to_string(shownNumber);
    at(CompareItem::Name) = decodeName(ch->name(), kNameUnits, store.newListFormat);
    const unsigned ti = ch->transponderIndex();
    // Unlike the search, an out-of-range transponder index leaves the transponder rows empty
    // instead of showing transponder 0.
    if (ti < transponderCount(store, list)) {
        const TransponderRecord& tp = list.transponders[ti];
        // Satellites are shown counted from 1.
        at(CompareItem::Satellite) = number(tp.satelliteIndex() + 1);
        at(CompareItem::Frequency) = number(tp.frequency());
        at(CompareItem::Polarisation) = polarisationLetter(tp.polarisation());
        at(CompareItem::SymbolRate) = number(tp.symbolRate());
        at(CompareItem::NetworkId) = number(tp.networkId());
        at(CompareItem::TransportStreamId) = number(tp.transportStreamId());
    }
    if (!ch->isFree()) {
        // Radio channels leave the video row empty.
        if (!radio)
            at(CompareItem::VideoPid) = number(ch->videoPid());
        at(CompareItem::AudioPid) = number(ch->audioPid());
        at(CompareItem::PcrPid) = number(ch->pcrPid());
        at(CompareItem::TeletextPid) = number(ch->teletextPid());
        at(CompareItem::ServiceId) = number(ch->serviceId());
    }
    return t;
}

std::array<bool, kCompareItems> differingItems(const CompareTexts& main,
                                               const CompareTexts& update) {
    std::array<bool, kCompareItems> d{};
    for (std::size_t i = 0; i < kCompareItems; ++i)
        d[i] = i != static_cast<std::size_t>(CompareItem::Number) && main[i] != update[i];
    return d;
}

bool takeOverChannel(ChannelStore& store, bool radio, int mainPosition, int updatePosition,
                     bool keepName, Prompter& prompter, ListHost& host) {
    if (!store.mainList || !store.updateList)
        return false;
    ChannelRecord* m = slotAt(store, *store.mainList, radio, mainPosition);
    const ChannelRecord* u = slotAt(store, *store.updateList, radio, updatePosition);
    if (m == nullptr || u == nullptr)
        return false;
    // The old record is used to restore a refused copy, to keep the old name, and to tell whether
    // the slot changed.
    const ChannelRecord saved = *m;
    *m = *u;
    // The slot's channel is brought up to date, not replaced: its favourites stay.
    m->followMark = saved.followMark;
    // With keepName, the kNameUnits name units of the old record are written back over the
    // update's name.
    if (keepName)
        std::copy(saved.name(), saved.name() + kNameUnits, m->name());

    const ListTables& update = *store.updateList;
    const TransponderRecord tp = transponderOrFirst(store, update, *u);
    // The satellite is looked up in the update list by the transponder's index, with satellite 0
    // as the fallback. With no satellites, a default record is passed.
    const std::size_t satCount =
        std::min<std::size_t>(store.satelliteCount, update.satellites.size());
    SatelliteRecord sat;
    if (satCount > 0)
        sat = update.satellites[tp.satelliteIndex() < satCount ? tp.satelliteIndex() : 0];
    MergeCounters counters;
    // The merge fills counters.added with the transponders added to the main list and
    // counters.notCopied with the channels it could not copy. Both drive the messages and the
    // result below.
    mergeTransponder(store, *store.mainList, *m, tp, sat, counters);

    if (counters.added != 0 || counters.notCopied != 0) {
        const Lang lang = prompter.language();
        std::string message;
        // Both texts can be joined into one message. Its id names the refusal whenever there is
        // one.
        if (counters.added != 0)
            message += formatString(text(lang, msg::TranspondersAdded).data(), counters.added);
        if (counters.notCopied != 0) {
            // A refused copy puts the slot's old record back, but any transponders already added
            // stay in the main list.
            message += formatString(text(lang, msg::ChannelsNotCopied).data(), counters.notCopied);
            *m = saved;
        }
        prompter.message(counters.notCopied != 0 ? msg::ChannelsNotCopied : msg::TranspondersAdded,
                         message, Icon::Information);
    }
    // A channel that was not copied leaves the list as it was: no save question for it.
    if (*m != saved || counters.added != 0) {
        // The list counts as changed when the slot now differs or transponders were added, even if
        // the channel itself was refused.
        store.listModified = true;
        host.documentChanged();
    }
    // True only when the channel was copied. Missing lists or positions out of range also give
    // false.
    return counters.notCopied == 0;
}

} // namespace cf
