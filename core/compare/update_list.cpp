/*
 * Compares the update list with the main list and loads it. Every comparison goes through
 * matchRecords, which checks a main record and an update record, each against its own list's
 * tables. channelsMatch exposes one pair, while differingUpdateSlots, mainPositionsInUpdateOrder
 * and isMissingFromUpdate run it over a sub-list that subList clamps to the slots both channel
 * tables hold. The positions they return count from that sub-list's start. readUpdateList reads
 * the file and refuses it through updateFileMismatch unless its counts equal the main list's; only
 * then does takeUpdateTables install its tables.
 */
#include "core/compare/update_list.h"

#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "core/view/list_rows.h"

#include <algorithm>

namespace cf {

namespace {

// The stored count bounds a table, but never past what its vector actually holds.
std::size_t tableSize(std::uint16_t count, std::size_t size) {
    return std::min<std::size_t>(count, size);
}

// Gives nullptr for an index past the stored count or the vector, so an out-of-range index fails
// the match instead of reading past the table. The main list's count bounds both lists because
// readUpdateList accepts only files whose counts equal the main list's.
const TransponderRecord* transponderIn(const ChannelStore& store, const ListTables& list,
                                       const ChannelRecord& ch) {
    const unsigned t = ch.transponderIndex();
    return t < tableSize(store.transponderCount, list.transponders.size()) ? &list.transponders[t]
                                                                           : nullptr;
}

const SatelliteRecord* satelliteIn(const ChannelStore& store, const ListTables& list,
                                   const TransponderRecord& tp) {
    const unsigned s = tp.satelliteIndex();
    return s < tableSize(store.satelliteCount, list.satellites.size()) ? &list.satellites[s]
                                                                       : nullptr;
}

// Both lists decode with store.newListFormat, since a file of the other generation is refused on
// reading.
std::string nameOf(const ChannelStore& store, const ChannelRecord& ch) {
    return decodeName(ch.name(), kNameUnits, store.newListFormat);
}

// The comparison with the names already decoded (nullptr: names not
// compared). All items must agree, so the order only decides how soon a
// pair that differs is given up: the channel's own words first, then the
// names, then the transponders and satellites they lead to.
bool matchRecords(const ChannelStore& store, const ChannelRecord& m, const ChannelRecord& u,
                  const std::string* nameM, const std::string* nameU) {
    if (m.serviceId() != u.serviceId() || m.isFree() != u.isFree() ||
        m.videoPid() != u.videoPid() || m.audioPid() != u.audioPid() || m.pcrPid() != u.pcrPid() ||
        m.teletextPid() != u.teletextPid())
        return false;
    if (nameM != nullptr && nameU != nullptr && *nameM != *nameU)
        return false;
    const TransponderRecord* tm = transponderIn(store, *store.mainList, m);
    const TransponderRecord* tu = transponderIn(store, *store.updateList, u);
    // A channel whose transponder index is out of range in either list matches nothing, not even
    // an identical record.
    if (tm == nullptr || tu == nullptr)
        return false;
    // The frequencies are cast to int so the difference may go negative. For example, 500 against
    // 501 passes, and 500 against 502 fails.
    const int fm = static_cast<int>(tm->frequency());
    const int fu = static_cast<int>(tu->frequency());
    if (fm - fu > 1 || fu - fm > 1 || tm->polarisation() != tu->polarisation() ||
        tm->symbolRate() != tu->symbolRate() || tm->modulationCode() != tu->modulationCode() ||
        tm->networkId() != tu->networkId() || tm->transportStreamId() != tu->transportStreamId())
        return false;
    // A satellite list names a satellite for each transponder; cable and
    // terrestrial transponders carry none, so theirs is not looked at.
    if (tm->isTerrestrialOrCable() && tu->isTerrestrialOrCable())
        return true;
    const SatelliteRecord* sm = satelliteIn(store, *store.mainList, *tm);
    const SatelliteRecord* su = satelliteIn(store, *store.updateList, *tu);
    // Satellites are compared by position, not by index, so the two files may order their
    // satellite tables differently.
    return sm != nullptr && su != nullptr && sm->position() == su->position();
}

// Every public query returns an empty or false result unless both lists are loaded; subList
// dereferences both.
bool bothLists(const ChannelStore& store) {
    return store.mainList.has_value() && store.updateList.has_value();
}

// The slots of one sub-list that both tables hold.
struct SubList {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Example: start 1000, length 500, main table 1200 slots, update table 1400: size is 1200, so the
// length is min(500, 200) = 200. A start at or past the smaller table gives length 0.
SubList subList(const ChannelStore& store, bool radio) {
    const std::size_t start = store.subListStart(radio);
    const std::size_t size =
        std::min(store.mainList->channels.size(), store.updateList->channels.size());
    if (start >= size)
        return {start, 0};
    return {start, std::min<std::size_t>(store.subListLength(radio), size - start)};
}

} // namespace

bool channelsMatch(const ChannelStore& store, const ChannelRecord& m, const ChannelRecord& u,
                   bool compareNames) {
    if (!bothLists(store))
        return false;
    // The nullptr names tell matchRecords to skip its name step.
    if (!compareNames)
        return matchRecords(store, m, u, nullptr, nullptr);
    const std::string nameM = nameOf(store, m);
    const std::string nameU = nameOf(store, u);
    return matchRecords(store, m, u, &nameM, &nameU);
}

namespace {

// The names of the sub-list's slots in both lists, decoded once each rather
// than once per compared pair.
void decodeNames(const ChannelStore& store, const SubList& sub, std::vector<std::string>& main,
                 std::vector<std::string>& update) {
    const auto& mainCh = store.mainList->channels;
    const auto& updateCh = store.updateList->channels;
    main.reserve(sub.length);
    update.reserve(sub.length);
    for (std::size_t i = 0; i < sub.length; ++i) {
        main.push_back(nameOf(store, mainCh[sub.start + i]));
        update.push_back(nameOf(store, updateCh[sub.start + i]));
    }
}

} // namespace

std::vector<int> differingUpdateSlots(const ChannelStore& store, bool radio, bool ignoreNames) {
    std::vector<int> result;
    if (!bothLists(store))
        return result;
    const SubList sub = subList(store, radio);
    const auto& mainCh = store.mainList->channels;
    const auto& updateCh = store.updateList->channels;
    std::vector<std::string> mainNames, updateNames;
    if (!ignoreNames)
        decodeNames(store, sub, mainNames, updateNames);
    // Each used update slot is tried against every main slot of the sub-list, free ones included,
    // until the first match. A free main slot never matches, because the free/used states must
    // agree. The cost is quadratic in the sub-list length, which is why the names are decoded once
    // beforehand.
    for (std::size_t i = 0; i < sub.length; ++i) {
        const ChannelRecord& u = updateCh[sub.start + i];
        if (u.isFree())
            continue;
        bool found = false;
        for (std::size_t j = 0; j < sub.length && !found; ++j)
            found =
                matchRecords(store, mainCh[sub.start + j], u, ignoreNames ? nullptr : &mainNames[j],
                             ignoreNames ? nullptr : &updateNames[i]);
        if (!found)
            result.push_back(static_cast<int>(i));
    }
    return result;
}

std::vector<int> mainPositionsInUpdateOrder(const ChannelStore& store, bool radio,
                                            bool ignoreNames) {
    std::vector<int> result;
    if (!bothLists(store))
        return result;
    const SubList sub = subList(store, radio);
    const auto& mainCh = store.mainList->channels;
    const auto& updateCh = store.updateList->channels;
    std::vector<std::string> mainNames, updateNames;
    if (!ignoreNames)
        decodeNames(store, sub, mainNames, updateNames);
    // A main channel is taken once, so an update list that holds a channel
    // twice orders two equal main channels, not one channel twice.
    std::vector<bool> taken(sub.length, false);
    for (std::size_t i = 0; i < sub.length; ++i) {
        const ChannelRecord& u = updateCh[sub.start + i];
        if (u.isFree())
            continue;
        // Free and already taken main slots are skipped, and the first remaining match wins.
        // Example: update slots 0 and 3 both hold A, and main slots 2 and 5 hold equal copies of
        // A. Slot 0 takes 2 and slot 3 takes 5, giving [2, 5].
        for (std::size_t j = 0; j < sub.length; ++j) {
            if (taken[j] || mainCh[sub.start + j].isFree())
                continue;
            if (matchRecords(store, mainCh[sub.start + j], u, ignoreNames ? nullptr : &mainNames[j],
                             ignoreNames ? nullptr : &updateNames[i])) {
                taken[j] = true;
                result.push_back(static_cast<int>(j));
                break;
            }
        }
    }
    return result;
}

bool isMissingFromUpdate(const ChannelStore& store, int slot) {
    // Negative slots, slots past the table and free slots all give false, so only used main
    // channels are reported.
    if (!bothLists(store) || slot < 0)
        return false;
    const auto& mainCh = store.mainList->channels;
    if (static_cast<std::size_t>(slot) >= mainCh.size() || mainCh[slot].isFree())
        return false;
    // The sub-list is chosen from the absolute slot: slots from tvSlotCount on are radio.
    const bool radio = slot >= store.tvSlotCount;
    const SubList sub = subList(store, radio);
    const ChannelRecord& m = mainCh[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < sub.length; ++i) {
        // Free update slots are tried too, but they never match a used main slot.
        if (matchRecords(store, m, store.updateList->channels[sub.start + i], nullptr, nullptr))
            return false;
    }
    return true;
}

std::vector<int> missingMainSlots(const ChannelStore& store, bool radio) {
    std::vector<int> result;
    if (!bothLists(store))
        return result;
    const SubList sub = subList(store, radio);
    for (std::size_t i = 0; i < sub.length; ++i) {
        // The absolute slot is passed in, but the position inside the sub-list goes into the
        // result.
        if (isMissingFromUpdate(store, static_cast<int>(sub.start + i)))
            result.push_back(static_cast<int>(i));
    }
    return result;
}

void markUpdateDifferences(const ChannelStore& store, const ListRows* rows, bool ignoreNames,
                           ListHost& host) {
    if (!store.updateShown())
        return;
    const std::vector<int> slots = differingUpdateSlots(store, store.radioShown, ignoreNames);
    std::vector<int> selected;
    if (rows == nullptr) {
        selected = slots;
    } else {
        // differs is indexed by sub-list position. A row whose slot is negative or past the
        // sub-list is never selected.
        std::vector<bool> differs(store.shownSubListLength(), false);
        for (int s : slots)
            differs[static_cast<std::size_t>(s)] = true;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const int s = rows->item(row).subListSlot();
            if (s >= 0 && static_cast<std::size_t>(s) < differs.size() &&
                differs[static_cast<std::size_t>(s)])
                selected.push_back(row);
        }
    }
    // The whole list is passed at once, so rows that no longer differ lose their selection. -1
    // stands in for the first row when nothing differs.
    host.selectRows(selected, selected.empty() ? -1 : selected.front());
}

int updateFileMismatch(const ChannelStore& store, const ListFileContents& contents) {
    // Every count must agree. matchRecords bounds both lists' indices by the main list's counts,
    // and slots are compared by position across the lists.
    const bool fits = contents.newFormat == store.newListFormat &&
                      contents.satelliteCount == store.satelliteCount &&
                      contents.transponderCount == store.transponderCount &&
                      contents.tvSlotCount == store.tvSlotCount &&
                      contents.radioSlotCount == store.radioSlotCount;
    return fits ? 0 : msg::WrongFileVersion;
}

void takeUpdateTables(ChannelStore& store, ListTables&& tables) {
    if (!store.updateList) {
        // On the first load the tables are moved in whole.
        store.updateList = std::move(tables);
        return;
    }
    // Copying into the existing vectors keeps their storage.
    ListTables& t = *store.updateList;
    t.channels.assign(tables.channels.begin(), tables.channels.end());
    t.transponders.assign(tables.transponders.begin(), tables.transponders.end());
    t.satellites.assign(tables.satellites.begin(), tables.satellites.end());
}

Outcome readUpdateList(ChannelStore& store, DocumentState& doc, const std::string& path,
                       Prompter& prompter) {
    // Without a main list there is nothing to compare against, so the file is not even read.
    if (!store.mainList)
        return Outcome::Failed;
    ListFileContents contents;
    if (failed(readListFileContents(path, prompter, contents)))
        return Outcome::Failed;
    if (const int id = updateFileMismatch(store, contents); id != 0) {
        prompter.status({});
        report(prompter, id);
        return Outcome::Failed;
    }
    // Only reached after the check, so a refused file leaves any earlier update list and its title
    // in place.
    takeUpdateTables(store, std::move(contents.tables));
    doc.updateListTitle = titleFromPath(path);
    return Outcome::Done;
}

} // namespace cf
