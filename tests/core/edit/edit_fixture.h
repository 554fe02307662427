#pragma once
// A small main list for the editing tests: three TV and two radio slots,
// four transponders (satellite, terrestrial, cable, vacant) and three
// satellite slots (the middle one vacant).

#include "support/store_builder.h"

#include <string>

namespace cf::test {

// A channel with PIDs 101 to 104 and service id 105.
inline ChannelRecord channel(const std::string& name, unsigned transponderIndex) {
    return makeChannel({.name = name,
                        .tp = transponderIndex,
                        .vpid = 101,
                        .apid = 102,
                        .sid = 105,
                        .pcr = 103,
                        .ttx = 104});
}

inline ChannelStore smallStore() {
    auto tp = [](DeliverySystem system, unsigned frequency, unsigned pol, unsigned symbolRate,
                 unsigned satellite, unsigned networkId = 1, unsigned tsId = 2) {
        return makeTransponder({.frequency = frequency,
                                .satellite = satellite,
                                .system = system,
                                .polarisation = pol,
                                .symbolRate = symbolRate,
                                .networkId = networkId,
                                .tsId = tsId});
    };
    TransponderRecord cable = tp(DeliverySystem::Cable, 400, 3, 6875, 255);
    cable.setModulationCode(3);
    return loadedStore(
        {.tv = {channel("Das Erste", 0), ChannelRecord::allOnes(), channel("Kabel", 2)},
         .radio = {channel("Radio 1", 0), ChannelRecord::allOnes()},
         .transponders = {tp(DeliverySystem::Satellite, 11034, 1, 27500, 2, 318, 1500),
                          tp(DeliverySystem::Terrestrial, 4000, 3, 6875, 255), cable,
                          vacantTransponder()},
         .satellites = {makeSatellite("Astra", 192), vacantSatellite(),
                        makeSatellite("Hotbird", 130)}});
}

// smallStore with an update list equal to the main list. Slot 0: satellite
// channel on transponder 0; slot 2: cable channel on transponder 2; slot 3:
// radio channel on transponder 0; transponder 3 is vacant.
inline ChannelStore storeWithUpdate() {
    ChannelStore s = smallStore();
    s.updateList = s.mainList;
    return s;
}

inline void rename(ChannelRecord& c, const char* latin1) {
    encodeName(latin1, c.name(), false);
}

} // namespace cf::test
