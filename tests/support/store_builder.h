#pragma once
// Small channel lists for tests: records made from the few fields a test
// tells them apart by, and a store holding them as loading a list leaves it.
// The named lists of each area's tests (tests/core/edit/*_fixture.h,
// tests/core/io/io_fixture.h, ...) are data on top of this.

#include "core/model/channel_store.h"
#include "core/model/text_helpers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cf::test {

// A channel slot; `free` makes it an empty slot (all ones) and ignores the rest.
struct Ch {
    std::string name;
    unsigned tp = 0;
    unsigned vpid = 100;
    unsigned apid = 101;
    unsigned sid = 1;
    bool free = false;
    unsigned pcr = 0;
    unsigned ttx = 0;
};

inline const Ch kFree{"", 0, 0, 0, 0, true};

// The other words of the record stay zero.
inline ChannelRecord makeChannel(const Ch& c, bool newFormat = false) {
    if (c.free)
        return ChannelRecord::allOnes();
    ChannelRecord r;
    encodeName(c.name, r.name(), newFormat);
    r.setTransponderIndex(c.tp);
    r.setVideoPid(c.vpid);
    r.setAudioPid(c.apid);
    r.setPcrPid(c.pcr);
    r.setTeletextPid(c.ttx);
    r.setServiceId(c.sid);
    return r;
}

struct Tp {
    unsigned frequency = 0;
    unsigned satellite = 0; // index into the satellite table; 255 for cable and terrestrial
    DeliverySystem system = DeliverySystem::Satellite;
    unsigned polarisation = 0;
    unsigned symbolRate = 0;
    unsigned modulation = 0;
    unsigned networkId = 0;
    unsigned tsId = 0;
};

inline TransponderRecord makeTransponder(const Tp& t) {
    TransponderRecord r;
    r.setFrequency(t.frequency);
    r.setSatelliteIndex(t.satellite);
    r.setDeliverySystem(t.system);
    r.setPolarisation(t.polarisation);
    r.setSymbolRate(t.symbolRate);
    r.setModulationCode(t.modulation);
    r.setNetworkId(t.networkId);
    r.setTransportStreamId(t.tsId);
    return r;
}

inline SatelliteRecord makeSatellite(std::string_view name, unsigned position,
                                     bool newFormat = false) {
    SatelliteRecord s;
    encodeName(name, s.name(), newFormat);
    s.setPosition(position);
    return s;
}

// Vacant table slots as the box leaves them: every bit set.
inline TransponderRecord vacantTransponder() {
    TransponderRecord t;
    t.w.fill(0xFFFF);
    return t;
}
inline SatelliteRecord vacantSatellite() {
    SatelliteRecord s;
    s.w.fill(0xFFFF);
    return s;
}

// The tables of a list, TV slots before radio slots.
struct SmallList {
    std::vector<ChannelRecord> tv;
    std::vector<ChannelRecord> radio;
    std::vector<TransponderRecord> transponders;
    std::vector<SatelliteRecord> satellites;
    bool newFormat = false;
};

// The store after loading the list: its tables as the main list, shown, and
// every count taken from the tables.
inline ChannelStore loadedStore(SmallList list) {
    ChannelStore s;
    s.newListFormat = list.newFormat;
    s.tvSlotCount = static_cast<std::uint16_t>(list.tv.size());
    s.radioSlotCount = static_cast<std::uint16_t>(list.radio.size());
    s.channelSlotCount = static_cast<std::uint16_t>(list.tv.size() + list.radio.size());
    s.transponderCount = static_cast<std::uint16_t>(list.transponders.size());
    s.satelliteCount = static_cast<std::uint16_t>(list.satellites.size());
    ListTables t;
    t.channels = std::move(list.tv);
    t.channels.insert(t.channels.end(), list.radio.begin(), list.radio.end());
    t.transponders = std::move(list.transponders);
    t.satellites = std::move(list.satellites);
    s.mainList = std::move(t);
    s.shown = ShownList::Main;
    s.listLoaded = true;
    return s;
}

// Channels from slot specifications.
inline std::vector<ChannelRecord> makeChannels(const std::vector<Ch>& slots,
                                               bool newFormat = false) {
    std::vector<ChannelRecord> out;
    for (const Ch& c : slots)
        out.push_back(makeChannel(c, newFormat));
    return out;
}

} // namespace cf::test
