#pragma once
// A small main list for the editing tests: three TV and two radio slots,
// four transponders (satellite, terrestrial, cable, vacant) and three
// satellite slots (the middle one vacant).

#include "core/model/channel_store.h"
#include "core/model/text_helpers.h"

#include <string>

namespace cf::test {

inline SatelliteRecord satellite(const std::string& name, unsigned position) {
    SatelliteRecord s;
    encodeName(name, s.name(), false);
    s.setPosition(position);
    return s;
}

inline TransponderRecord transponder(DeliverySystem system, unsigned frequency, unsigned pol,
                                     unsigned symbolRate, unsigned satelliteIndex,
                                     unsigned networkId = 1, unsigned tsId = 2) {
    TransponderRecord t;
    t.setDeliverySystem(system);
    t.setFrequency(frequency);
    t.setPolarisation(pol);
    t.setSymbolRate(symbolRate);
    t.setSatelliteIndex(satelliteIndex);
    t.setNetworkId(networkId);
    t.setTransportStreamId(tsId);
    return t;
}

inline ChannelRecord channel(const std::string& name, unsigned transponderIndex) {
    ChannelRecord c;
    encodeName(name, c.name(), false);
    c.setVideoPid(101);
    c.setAudioPid(102);
    c.setPcrPid(103);
    c.setTeletextPid(104);
    c.setServiceId(105);
    c.setTransponderIndex(transponderIndex);
    return c;
}

inline ChannelStore smallStore() {
    ChannelStore s;
    s.tvSlotCount = 3;
    s.radioSlotCount = 2;
    s.channelSlotCount = 5;
    s.transponderCount = 4;
    s.satelliteCount = 3;
    ListTables t;
    t.satellites = {satellite("Astra", 192), satellite("", 0), satellite("Hotbird", 130)};
    t.satellites[1].w.fill(0xFFFF); // vacant
    t.transponders = {transponder(DeliverySystem::Satellite, 11034, 1, 27500, 2, 318, 1500),
                      transponder(DeliverySystem::Terrestrial, 4000, 3, 6875, 255),
                      transponder(DeliverySystem::Cable, 400, 3, 6875, 255), TransponderRecord{}};
    t.transponders[2].setModulationCode(3);
    t.transponders[3].w.fill(0xFFFF);
    t.channels = {channel("Das Erste", 0), ChannelRecord::allOnes(), channel("Kabel", 2),
                  channel("Radio 1", 0), ChannelRecord::allOnes()};
    s.mainList = std::move(t);
    s.shown = ShownList::Main;
    s.listLoaded = true;
    return s;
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
