#pragma once
// A small main list for the editing tests: four transponders on two
// satellites and one cable transponder, TV slots then radio slots, each
// channel given by name, transponder and PIDs (test::Ch).

#include "support/store_builder.h"

#include <string>
#include <vector>

namespace cf::test {

// Transponders: 0 = 11000 on satellite 1, 1 = 12000 on satellite 0,
// 2 = 11000 on satellite 0, 3 = cable 300 (satellite 255).
inline ChannelStore makeStore(const std::vector<Ch>& tv, const std::vector<Ch>& radio = {}) {
    return loadedStore({.tv = makeChannels(tv),
                        .radio = makeChannels(radio),
                        .transponders = {makeTransponder({.frequency = 11000, .satellite = 1}),
                                         makeTransponder({.frequency = 12000, .satellite = 0}),
                                         makeTransponder({.frequency = 11000, .satellite = 0}),
                                         makeTransponder({.frequency = 300,
                                                          .satellite = 255,
                                                          .system = DeliverySystem::Cable})},
                        .satellites = {makeSatellite("Sat A", 0), makeSatellite("Sat B", 0)}});
}

// Names of the shown sub-list's slots; "-" for a free slot.
inline std::vector<std::string> names(const ChannelStore& store) {
    std::vector<std::string> out;
    const ListTables& list = *store.shownList();
    for (int i = 0; i < store.shownSubListLength(); ++i) {
        const ChannelRecord& ch = list.channels[store.shownSubListStart() + std::size_t(i)];
        out.push_back(ch.isFree() ? "-" : trimRight(decodeName(ch.name(), kNameUnits, false)));
    }
    return out;
}

} // namespace cf::test
