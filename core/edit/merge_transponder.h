#pragma once
// Gives a channel taken from another list (the clipboard, the update list)
// a transponder of the destination list: its own when it is already there,
// an equal one, or a vacant transponder slot filled with the channel's
// transponder. A channel that finds none becomes a free slot.

#include "core/model/channel_store.h"

namespace cf {

// What a series of merges did, for the message after a paste.
struct MergeCounters {
    int added = 0;     // transponders added to the destination table
    int notCopied = 0; // channels left as free slots
};

// Whether table transponder `t` and outside transponder `c` describe the same
// transponder of `dest`: vacant flags, frequency, polarisation, symbol rate,
// modulation, network and transport stream ids equal, and the satellites
// they name in `dest`'s table (an index not below the satellite count counts
// as 0) at the same position. Delivery system and reserved bits are not
// compared.
bool transpondersMatch(const ChannelStore& store, const ListTables& dest,
                       const TransponderRecord& t, const TransponderRecord& c);

// `slot` has just been written with an outside channel whose transponder is
// `c` and whose satellite is `k`; point its transponder index into `dest`
// (the tables of the main list), adding `c` to a vacant transponder slot of
// `dest` when no transponder matches, or make it free when that fails.
// A record whose own index is out of range is compared with transponder 0
// and, when that one is its transponder, points to it.
// Terrestrial and cable transponders need no satellite: for them the
// satellite's position is neither compared nor looked up.
void mergeTransponder(const ChannelStore& store, ListTables& dest, ChannelRecord& slot,
                      const TransponderRecord& c, const SatelliteRecord& k,
                      MergeCounters& counters);

} // namespace cf
