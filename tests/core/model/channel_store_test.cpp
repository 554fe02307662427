/*
 * Checks a channel store's visibility and counting rules against small hand-built tables.
 * storeWith gives each store two satellites, the second vacant, plus the given transponders, and
 * channelOn and transponder set only the fields a case varies. showsChannel, transponderOf and
 * satelliteOf are checked case by case, and computeDominantSystem against counts of each delivery
 * system. favouritesInterpreted is checked against the first favourites word, and the transponder
 * record's packed words against their accessors.
 */
#include "core/model/channel_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace cf {
namespace {

// The satellite defaults to 0, the first satellite, which storeWith leaves not vacant, so a
// default transponder is only hidden by its own vacancy.
TransponderRecord transponder(DeliverySystem d, bool vacant, unsigned satellite = 0) {
    TransponderRecord t;
    t.setDeliverySystem(d);
    t.setVacant(vacant);
    t.setSatelliteIndex(satellite);
    return t;
}

// A store with two satellites (the second vacant) and the given transponders.
ChannelStore storeWith(std::vector<TransponderRecord> tps) {
    ChannelStore s;
    // The counts follow the table lengths here; IndexWithinCountButBeyondTableIsNotFollowed then
    // sets them apart on purpose.
    s.transponderCount = static_cast<std::uint16_t>(tps.size());
    s.satelliteCount = 2;
    ListTables t;
    t.transponders = std::move(tps);
    t.satellites.resize(2);
    t.satellites[1].setVacant(true);
    s.mainList = std::move(t);
    return s;
}

ChannelRecord channelOn(unsigned transponder, bool free = false) {
    ChannelRecord c;
    c.setTransponderIndex(transponder);
    c.setFree(free);
    return c;
}

TEST(ShowsChannel, EveryConditionCounts) {
    ChannelStore s = storeWith({
        transponder(DeliverySystem::Satellite, false, 0),   // 0: fine
        transponder(DeliverySystem::Satellite, true, 0),    // 1: vacant
        transponder(DeliverySystem::Satellite, false, 1),   // 2: satellite vacant
        transponder(DeliverySystem::Satellite, false, 7),   // 3: satellite out of range
        transponder(DeliverySystem::Cable, false, 200),     // 4: cable needs no satellite
        transponder(DeliverySystem::Terrestrial, false, 1), // 5: terrestrial neither
        transponder(DeliverySystem::Satellite3, false, 9),  // 6: system 3 is satellite
    });
    const ListTables& l = *s.mainList;
    struct Case {
        ChannelRecord ch;
        bool shows;
    };
    // Case 6 is hidden because system 3 counts as satellite and its index 9 is beyond the two
    // satellites, while case 4 shows because cable ignores its satellite 200. Channels on 7 (one
    // past the last transponder) and 1023 must not show.
    const std::vector<Case> cases{
        {channelOn(0), true},     {channelOn(0, true), false}, {channelOn(1), false},
        {channelOn(2), false},    {channelOn(3), false},       {channelOn(4), true},
        {channelOn(5), true},     {channelOn(6), false},       {channelOn(7), false},
        {channelOn(1023), false},
    };
    // The index in the message names the failing case.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(showsChannel(s, l, cases[i].ch), cases[i].shows) << "case " << i;
}

TEST(ShowsChannel, IndexWithinCountButBeyondTableIsNotFollowed) {
    ChannelStore s = storeWith({transponder(DeliverySystem::Satellite, false, 0)});
    s.transponderCount = 5; // tables shorter than the counts claim
    s.satelliteCount = 9;
    // Index 3 is below the claimed count of 5 but past the one-entry table, so the lookup must
    // give null rather than read past the vector.
    EXPECT_EQ(transponderOf(s, *s.mainList, channelOn(3)), nullptr);
    EXPECT_EQ(satelliteOf(s, *s.mainList, transponder(DeliverySystem::Satellite, false, 4)),
              nullptr);
    EXPECT_NE(transponderOf(s, *s.mainList, channelOn(0)), nullptr);
}

struct DominantCase {
    const char* what;
    unsigned sat, terr, cable, sys3, vacantCable;
    DeliverySystem expected;
};

TEST(DominantSystem, Cases) {
    using D = DeliverySystem;
    // In "3 and 0 are not added up", satellite 2 and system 3 stay separate counts, so
    // terrestrial's 3 wins; summed, their 4 would have beaten it.
    const std::vector<DominantCase> cases{
        {"no transponders", 0, 0, 0, 0, 0, D::Satellite},
        {"only vacant ones", 0, 0, 0, 0, 5, D::Satellite},
        {"tie satellite/terrestrial is satellite", 3, 3, 0, 0, 0, D::Satellite},
        {"tie terrestrial/cable is terrestrial", 1, 4, 4, 0, 0, D::Terrestrial},
        {"cable majority", 2, 1, 3, 0, 9, D::Cable},
        {"only system 3 is satellite", 0, 0, 0, 4, 0, D::Satellite},
        {"system 3 replaces a smaller satellite count", 1, 3, 0, 4, 0, D::Satellite},
        {"3 and 0 are not added up", 2, 3, 0, 2, 0, D::Terrestrial},
        {"vacant transponders do not count", 1, 0, 0, 0, 3, D::Satellite},
    };
    for (const auto& c : cases) {
        std::vector<TransponderRecord> tps;
        auto add = [&](unsigned n, D d, bool vacant) {
            for (unsigned i = 0; i < n; ++i)
                tps.push_back(transponder(d, vacant));
        };
        add(c.sat, D::Satellite, false);
        add(c.terr, D::Terrestrial, false);
        add(c.cable, D::Cable, false);
        add(c.sys3, D::Satellite3, false);
        add(c.vacantCable, D::Cable, true);
        EXPECT_EQ(computeDominantSystem(storeWith(tps)), c.expected) << c.what;
    }
    // A default store with no tables at all still gives Satellite.
    EXPECT_EQ(computeDominantSystem(ChannelStore{}), D::Satellite);
}

TEST(FavouritesInterpreted, OnlyWithNineLists) {
    ChannelStore s;
    EXPECT_FALSE(favouritesInterpreted(s));
    // Interpretation depends on the first word only: 9 turns it on and 8 off.
    s.favourites = FavouritesBlock(10, 0);
    s.favouritesWordCount = 10;
    (*s.favourites)[0] = 9;
    EXPECT_TRUE(favouritesInterpreted(s));
    (*s.favourites)[0] = 8;
    EXPECT_FALSE(favouritesInterpreted(s));
}

TEST(TransponderRecord, ModulationAndPolarisationFields) {
    TransponderRecord t;
    t.w[2] = 0;
    t.setModulationCode(3);
    // Modulation code c stands for (16 << (c - 1))-QAM, so code 3 gives 16 << 2 = 64.
    EXPECT_EQ(16u << (t.modulationCode() - 1), 64u); // code 3 is 64-QAM
    t.w[0] = 0;
    t.setPolarisation(3);
    t.setFrequency(12345);
    // Polarisation sits in the top two bits of word 0 (3 gives 0xC000) and frequency in the bits
    // below, so setting one keeps the other.
    EXPECT_EQ(t.w[0], 0xC000 | 12345);
    EXPECT_EQ(t.polarisation(), 3u);
}

} // namespace
} // namespace cf
