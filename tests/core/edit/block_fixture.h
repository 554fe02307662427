#pragma once
// A small main list for the clipboard and block tests: six TV and four radio
// slots, four transponders and three satellites. Channels are told apart by
// their service id, written as one letter in a pattern ('.' is a free slot).

#include "support/store_builder.h"

#include <string>
#include <string_view>

namespace cf::blockfixture {

inline constexpr unsigned kPos192 = 192, kPos130 = 130;

inline TransponderRecord transponder(unsigned frequency, unsigned satellite,
                                     DeliverySystem system = DeliverySystem::Satellite) {
    return test::makeTransponder({.frequency = frequency,
                                  .satellite = satellite,
                                  .system = system,
                                  .polarisation = 1,
                                  .symbolRate = 27500,
                                  .modulation = 2,
                                  .networkId = 1,
                                  .tsId = frequency / 10});
}

inline SatelliteRecord satellite(unsigned position, bool vacant = false) {
    SatelliteRecord s;
    s.setPosition(position);
    s.setVacant(vacant);
    s.name()[0] = 'S';
    return s;
}

inline ChannelRecord channel(char id, unsigned transponderIndex = 0) {
    if (id == '.')
        return ChannelRecord::allOnes();
    ChannelRecord c;
    c.setServiceId(static_cast<unsigned char>(id));
    c.setVideoPid(100);
    c.setTransponderIndex(transponderIndex);
    c.name()[0] = static_cast<unsigned char>(id);
    return c;
}

inline std::vector<ChannelRecord> channels(std::string_view pattern) {
    std::vector<ChannelRecord> out;
    for (char c : pattern)
        out.push_back(channel(c));
    return out;
}

// Transponders: 0 at 19.2 (satellite 0), 1 at 13.0 (satellite 1), 2 on
// cable (satellite index 255), 3 vacant. Satellite 2 is vacant.
inline ChannelStore makeStore(std::string_view tv = "ABCDEF", std::string_view radio = "rs..") {
    return test::loadedStore(
        {.tv = channels(tv),
         .radio = channels(radio),
         .transponders = {transponder(11000, 0), transponder(12000, 1),
                          transponder(346, 255, DeliverySystem::Cable), test::vacantTransponder()},
         .satellites = {satellite(kPos192), satellite(kPos130), satellite(0, true)}});
}

// The shown sub-list as a pattern again.
inline std::string pattern(const ChannelStore& store) {
    std::string out;
    const auto& channels = store.mainList->channels;
    for (int i = 0; i < store.shownSubListLength(); ++i) {
        const ChannelRecord& c = channels[store.shownSubListStart() + i];
        out += c.isFree() ? '.' : static_cast<char>(c.serviceId());
    }
    return out;
}

} // namespace cf::blockfixture
