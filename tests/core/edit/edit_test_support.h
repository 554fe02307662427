#pragma once
// A small main list for the editing tests: four transponders on two
// satellites and one cable transponder, TV slots then radio slots, each
// channel given by name, transponder and PIDs.

#include "core/model/channel_store.h"
#include "core/model/text_helpers.h"

#include <string>
#include <vector>

namespace cf::test {

struct Ch {
    std::string name; // empty together with free: a free slot
    unsigned tp = 0;
    unsigned vpid = 100;
    unsigned apid = 101;
    unsigned sid = 1;
    bool free = false;
};

inline ChannelRecord makeChannel(const Ch& c) {
    if (c.free)
        return ChannelRecord::allOnes();
    ChannelRecord r;
    encodeName(c.name, r.name(), false);
    r.setTransponderIndex(c.tp);
    r.setVideoPid(c.vpid);
    r.setAudioPid(c.apid);
    r.setServiceId(c.sid);
    return r;
}

inline const Ch kFree{"", 0, 0, 0, 0, true};

// Transponders: 0 = 11000 on satellite 1, 1 = 12000 on satellite 0,
// 2 = 11000 on satellite 0, 3 = cable 300 (satellite 255).
inline ChannelStore makeStore(const std::vector<Ch>& tv, const std::vector<Ch>& radio = {}) {
    ChannelStore store;
    store.tvSlotCount = static_cast<std::uint16_t>(tv.size());
    store.radioSlotCount = static_cast<std::uint16_t>(radio.size());
    store.channelSlotCount = static_cast<std::uint16_t>(tv.size() + radio.size());
    store.transponderCount = 4;
    store.satelliteCount = 2;
    ListTables t;
    t.satellites.resize(2);
    encodeName("Sat A", t.satellites[0].name(), false);
    encodeName("Sat B", t.satellites[1].name(), false);
    t.transponders.resize(4);
    const unsigned freq[] = {11000, 12000, 11000, 300};
    const unsigned sat[] = {1, 0, 0, 255};
    for (std::size_t i = 0; i < 4; ++i) {
        t.transponders[i].setFrequency(freq[i]);
        t.transponders[i].setSatelliteIndex(sat[i]);
    }
    t.transponders[3].setDeliverySystem(DeliverySystem::Cable);
    for (const Ch& c : tv)
        t.channels.push_back(makeChannel(c));
    for (const Ch& c : radio)
        t.channels.push_back(makeChannel(c));
    store.mainList = t;
    store.shown = ShownList::Main;
    store.listLoaded = true;
    return store;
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
