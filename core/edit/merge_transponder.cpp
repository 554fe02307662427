/*
 * Points a channel that was just written from another list at a transponder of the destination
 * tables. It tries the channel's own index first, then any matching transponder, then a vacant
 * transponder slot that it fills. The transponder and satellite counts are bounded by both the
 * stored count and the table size. A channel that finds no transponder is made free, and the
 * counters record each addition and each channel not copied.
 */
#include "core/edit/merge_transponder.h"

#include <algorithm>
#include <cstddef>

namespace cf {

namespace {

// The smaller of stored count and table size, so indexing dest.transponders below it stays inside
// the table.
std::size_t transponderCount(const ChannelStore& store, const ListTables& dest) {
    return std::min<std::size_t>(store.transponderCount, dest.transponders.size());
}

std::size_t satelliteCount(const ChannelStore& store, const ListTables& dest) {
    return std::min<std::size_t>(store.satelliteCount, dest.satellites.size());
}

// The position of the satellite an index names in dest; an index out of
// range names satellite 0. -1 when the table has no satellite at all.
int positionAt(const ChannelStore& store, const ListTables& dest, unsigned index) {
    const std::size_t count = satelliteCount(store, dest);
    if (count == 0)
        return -1;
    return static_cast<int>(dest.satellites[index < count ? index : 0].position());
}

} // namespace

// Satellites are compared by the position they name in dest, not by index, so indexes 2 and 5
// match when both satellites sit at the same position. When dest has no satellites, both sides
// give -1 and count as equal.
bool transpondersMatch(const ChannelStore& store, const ListTables& dest,
                       const TransponderRecord& t, const TransponderRecord& c) {
    return t.isVacant() == c.isVacant() && t.frequency() == c.frequency() &&
           t.polarisation() == c.polarisation() && t.symbolRate() == c.symbolRate() &&
           t.modulationCode() == c.modulationCode() && t.networkId() == c.networkId() &&
           t.transportStreamId() == c.transportStreamId() &&
           positionAt(store, dest, t.satelliteIndex()) ==
               positionAt(store, dest, c.satelliteIndex());
}

void mergeTransponder(const ChannelStore& store, ListTables& dest, ChannelRecord& slot,
                      const TransponderRecord& c, const SatelliteRecord& k,
                      MergeCounters& counters) {
    // A free slot gets no transponder, and the counters stay unchanged.
    if (slot.isFree())
        return;
    const std::size_t tpCount = transponderCount(store, dest);
    const bool noSatellite = c.isTerrestrialOrCable();

    // The channel's own transponder index first: pasting into the list it
    // was copied from finds its transponder here.
    bool sameWordsOtherSatellite = false;
    if (tpCount > 0) {
        const unsigned t = slot.transponderIndex();
        // An index out of range is tried as transponder 0; with 100 transponders, index 250 is
        // compared with transponder 0.
        const unsigned ownIndex = t < tpCount ? t : 0;
        const TransponderRecord& own = dest.transponders[ownIndex];
        // Uses the record's equality operator here, not the field list of transpondersMatch.
        if (own == c) {
            if (noSatellite ||
                positionAt(store, dest, own.satelliteIndex()) == static_cast<int>(k.position())) {
                // An index out of range would leave the channel without a
                // transponder; it now names the one it was compared with.
                slot.setTransponderIndex(ownIndex);
                return;
            }
            // Equal words but a satellite at another position: the search below is skipped, and
            // the slot is made free.
            sameWordsOtherSatellite = true;
        }
    }

    if (!sameWordsOtherSatellite) {
        for (std::size_t i = 0; i < tpCount; ++i) {
            if (transpondersMatch(store, dest, dest.transponders[i], c)) {
                slot.setTransponderIndex(static_cast<unsigned>(i));
                return;
            }
        }
        // tpCount here, and satCount below, mean that nothing was found.
        std::size_t vacant = tpCount;
        for (std::size_t i = 0; i < tpCount; ++i) {
            if (dest.transponders[i].isVacant()) {
                vacant = i;
                break;
            }
        }
        const std::size_t satCount = satelliteCount(store, dest);
        std::size_t satellite = satCount;
        // Terrestrial and cable transponders skip the satellite search; they need none.
        for (std::size_t j = 0; j < satCount && !noSatellite; ++j) {
            const SatelliteRecord& s = dest.satellites[j];
            if (!s.isVacant() && s.position() == k.position()) {
                satellite = j;
                break;
            }
        }
        // A copy is added only when a vacant transponder slot exists and, for a satellite
        // transponder, dest has a non-vacant satellite at k's position.
        if (vacant < tpCount && (noSatellite || satellite < satCount)) {
            TransponderRecord added = c;
            // The copy's satellite index is rewritten to point into dest's satellite table.
            if (!noSatellite)
                added.setSatelliteIndex(static_cast<unsigned>(satellite));
            // The filled slot is marked in use, whatever vacant flag c carried.
            added.setVacant(false);
            dest.transponders[vacant] = added;
            slot.setTransponderIndex(static_cast<unsigned>(vacant));
            ++counters.added;
            return;
        }
    }
    // Reached when no transponder was found or added: the channel is dropped to a free slot.
    slot.setFree(true);
    ++counters.notCopied;
}

} // namespace cf
