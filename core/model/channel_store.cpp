/*
 * Resolves a channel's transponder and a transponder's satellite by index, and uses that chain to
 * decide whether a slot shows a channel. It also finds the delivery system most used by the main
 * list's in-use transponders, and checks whether the favourites block has the form the program
 * interprets.
 */
#include "core/model/channel_store.h"

#include <algorithm>
#include <array>

namespace cf {

const TransponderRecord* transponderOf(const ChannelStore& store, const ListTables& list,
                                       const ChannelRecord& ch) {
    const std::size_t i = ch.transponderIndex();
    // The index must be below both the store's count and the table's real length: entries past the
    // count hold nothing of the list, and indices past the vector's end are never read.
    if (i >= store.transponderCount || i >= list.transponders.size())
        return nullptr;
    return &list.transponders[i];
}

const SatelliteRecord* satelliteOf(const ChannelStore& store, const ListTables& list,
                                   const TransponderRecord& tp) {
    const std::size_t i = tp.satelliteIndex();
    if (i >= store.satelliteCount || i >= list.satellites.size())
        return nullptr;
    return &list.satellites[i];
}

bool showsChannel(const ChannelStore& store, const ListTables& list, const ChannelRecord& ch) {
    if (ch.isFree())
        return false;
    const TransponderRecord* tp = transponderOf(store, list, ch);
    if (tp == nullptr || tp->isVacant())
        return false;
    // Terrestrial or cable transponders name no satellite, so the satellite check is skipped for
    // them.
    if (tp->isTerrestrialOrCable())
        return true;
    const SatelliteRecord* sat = satelliteOf(store, list, *tp);
    return sat != nullptr && !sat->isVacant();
}

DeliverySystem computeDominantSystem(const ChannelStore& store) {
    if (!store.mainList)
        return DeliverySystem::Satellite;
    std::array<unsigned, 4> counts{};
    const auto& tps = store.mainList->transponders;
    // Only the first transponderCount entries are tallied, and only those in use.
    const std::size_t n = std::min<std::size_t>(tps.size(), store.transponderCount);
    for (std::size_t i = 0; i < n; ++i) {
        if (!tps[i].isVacant())
            ++counts[static_cast<unsigned>(tps[i].deliverySystem())];
    }
    // System 3 is satellite too, but the two are not added up: the larger wins.
    counts[0] = std::max(counts[0], counts[3]);
    // Only a strictly larger count replaces best, so ties keep the lower value. For example,
    // counts {4,1,3,4} become 4 for system 0 after the merge with system 3, and system 0 is
    // returned.
    unsigned best = 0;
    for (unsigned s = 1; s <= 2; ++s) {
        if (counts[s] > counts[best])
            best = s;
    }
    return static_cast<DeliverySystem>(best);
}

bool favouritesInterpreted(const ChannelStore& store) {
    // Word 0 is read only when the word count is not 0 and the block exists and is non-empty.
    return store.favouritesWordCount != 0 && store.favourites && !store.favourites->empty() &&
           (*store.favourites)[0] == 9;
}

} // namespace cf
