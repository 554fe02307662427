#pragma once
// A small new-format list for the import and export tests: four TV and
// three radio slots; a satellite, a cable and a terrestrial transponder; a
// transponder naming a satellite the table does not have; vacant slots.

#include "core/model/channel_store.h"
#include "core/model/text_helpers.h"

#include <string>

namespace cf::test {

inline TransponderRecord transponder(unsigned freq, unsigned pol, unsigned sr, unsigned sat,
                                     DeliverySystem d) {
    TransponderRecord t;
    t.setFrequency(freq);
    t.setPolarisation(pol);
    t.setSymbolRate(sr);
    t.setSatelliteIndex(sat);
    t.setDeliverySystem(d);
    t.setVacant(false);
    return t;
}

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

inline SatelliteRecord satellite(const std::string& name, unsigned position, bool vacant = false) {
    SatelliteRecord s;
    s.w.fill(0);
    encodeName(name, s.name(), true);
    s.setPosition(position);
    s.setVacant(vacant);
    return s;
}

inline ChannelStore ioStore() {
    ChannelStore s;
    s.newListFormat = true;
    s.tvSlotCount = 4;
    s.radioSlotCount = 3;
    s.channelSlotCount = 7;
    s.transponderCount = 6;
    s.satelliteCount = 4;
    ListTables t;
    t.satellites = {satellite("Astra 19.2E", 192), satellite("Hotbird", 130),
                    satellite("Unused", 0, true), satellite("Thor", 3592)};
    t.transponders.assign(6, TransponderRecord{});
    for (auto& tp : t.transponders)
        tp.w.fill(0xFFFF); // vacant: all ones
    t.transponders[0] = transponder(11836, 0, 27500, 0, DeliverySystem::Satellite);
    t.transponders[1] = transponder(346, 0, 6900, 0, DeliverySystem::Cable);
    t.transponders[2] = transponder(538, 1, 6875, 0, DeliverySystem::Terrestrial);
    t.transponders[3] = transponder(12000, 1, 22000, 9, DeliverySystem::Satellite);
    t.channels = {
        channel("Das Erste", 0, 101, 102, 101, 104, 28106),
        channel("Kabel Eins", 1, 511, 512, 255, 0, 12),
        channel("DVB-T Eins", 2, 33, 34, 33, 35, 7),
        ChannelRecord::allOnes(),
        channel("Bayern 3", 0, 0, 201, 200, 0, 28400),
        channel("Far Away", 900, 0, 301, 300, 0, 5),
        channel("No Satellite", 3, 0, 401, 400, 0, 6),
    };
    s.mainList = std::move(t);
    s.shown = ShownList::Main;
    s.listLoaded = true;
    return s;
}

} // namespace cf::test
