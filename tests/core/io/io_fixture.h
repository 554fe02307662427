#pragma once
// A small new-format list for the import and export tests: four TV and
// three radio slots; a satellite, a cable and a terrestrial transponder; a
// transponder naming a satellite the table does not have; vacant slots.

#include "support/store_builder.h"

#include <string>

namespace cf::test {

// The channel's unused words all ones, as the box writes them.
inline ChannelRecord channel(const std::string& name, unsigned tp, unsigned v, unsigned a,
                             unsigned pcr, unsigned t, unsigned sid) {
    ChannelRecord c = ChannelRecord::allOnes();
    c.setFree(false);
    c.setVideoPid(v);
    c.setAudioPid(a);
    c.setPcrPid(pcr);
    c.setTeletextPid(t);
    c.setServiceId(sid);
    c.setTransponderIndex(tp);
    encodeName(name, c.name(), true);
    return c;
}

inline ChannelStore ioStore() {
    auto tp = [](unsigned freq, unsigned pol, unsigned sr, unsigned sat, DeliverySystem d) {
        return makeTransponder({.frequency = freq,
                                .satellite = sat,
                                .system = d,
                                .polarisation = pol,
                                .symbolRate = sr});
    };
    SatelliteRecord unused = makeSatellite("Unused", 0, true);
    unused.setVacant(true);
    return loadedStore(
        {.tv = {channel("Das Erste", 0, 101, 102, 101, 104, 28106),
                channel("Kabel Eins", 1, 511, 512, 255, 0, 12),
                channel("DVB-T Eins", 2, 33, 34, 33, 35, 7), ChannelRecord::allOnes()},
         .radio = {channel("Bayern 3", 0, 0, 201, 200, 0, 28400),
                   channel("Far Away", 900, 0, 301, 300, 0, 5),
                   channel("No Satellite", 3, 0, 401, 400, 0, 6)},
         .transponders = {tp(11836, 0, 27500, 0, DeliverySystem::Satellite),
                          tp(346, 0, 6900, 0, DeliverySystem::Cable),
                          tp(538, 1, 6875, 0, DeliverySystem::Terrestrial),
                          tp(12000, 1, 22000, 9, DeliverySystem::Satellite), vacantTransponder(),
                          vacantTransponder()},
         .satellites = {makeSatellite("Astra 19.2E", 192, true),
                        makeSatellite("Hotbird", 130, true), unused,
                        makeSatellite("Thor", 3592, true)},
         .newFormat = true});
}

} // namespace cf::test
