/*
 * Tests transpondersMatch, which decides whether two transponder records describe the same
 * transponder, and mergeTransponder, which settles the transponder of a pasted channel against a
 * destination list. mergeTransponder either points the channel at an equal transponder, copies the
 * clipboard transponder into the destination's vacant slot and counts it as added, or marks the
 * channel free and counts it as not copied. The clipboard's satellite is given by its position
 * through satellite(), and for satellite transponders a copied record takes the index of the
 * destination satellite at that position. Each case starts from a fresh makeStore, and cases that
 * add nothing must leave the tables equal to a snapshot.
 */
#include "core/edit/merge_transponder.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using namespace blockfixture;

// Frequency, polarisation, symbol rate, modulation, network id, transport stream id, vacancy and
// the satellite's position decide; delivery system and the reserved bits of word 2 are ignored,
// and an out-of-range satellite index is read as index 0.
TEST(TranspondersMatch, ComparesTheNamedFieldsAndTheSatellitePosition) {
    const ChannelStore store = makeStore();
    const ListTables& dest = *store.mainList;
    const TransponderRecord base = transponder(11000, 0);
    struct Case {
        const char* what;
        void (*change)(TransponderRecord&);
        bool match;
    };
    const Case cases[] = {
        {"identical", [](TransponderRecord&) {}, true},
        {"delivery system",
         [](TransponderRecord& t) { t.setDeliverySystem(DeliverySystem::Satellite3); }, true},
        {"reserved bits of word 2", [](TransponderRecord& t) { t.w[2] |= 0x8000; }, true},
        {"satellite index out of range counts as 0",
         [](TransponderRecord& t) { t.setSatelliteIndex(200); }, true},
        {"vacant", [](TransponderRecord& t) { t.setVacant(true); }, false},
        {"frequency", [](TransponderRecord& t) { t.setFrequency(11001); }, false},
        {"polarisation", [](TransponderRecord& t) { t.setPolarisation(0); }, false},
        {"symbol rate", [](TransponderRecord& t) { t.setSymbolRate(22000); }, false},
        {"modulation", [](TransponderRecord& t) { t.setModulationCode(3); }, false},
        {"network id", [](TransponderRecord& t) { t.setNetworkId(2); }, false},
        {"transport stream id", [](TransponderRecord& t) { t.setTransportStreamId(7); }, false},
        {"satellite at another position", [](TransponderRecord& t) { t.setSatelliteIndex(1); },
         false},
    };
    for (const Case& c : cases) {
        TransponderRecord other = base;
        c.change(other);
        EXPECT_EQ(transpondersMatch(store, dest, base, other), c.match) << c.what;
    }
}

// To judge by the cases, the destination holds transponders 0 to 2 with index 3 vacant, satellite
// 0 at kPos192 and satellite 1 at kPos130, so an added transponder always lands at index 3.
TEST(MergeTransponder, FindsAddsOrFreesAsTheTablesAllow) {
    struct Case {
        const char* what;
        unsigned slotIndex;  // transponder index the pasted record carries
        TransponderRecord c; // clipboard transponder
        unsigned position;   // clipboard satellite position
        bool fullTable;      // no vacant transponder in the destination
        int index;           // transponder index afterwards, -1: slot freed
        int added, notCopied;
    };
    const TransponderRecord t0 = transponder(11000, 0);
    const TransponderRecord t1 = transponder(12000, 1);
    const TransponderRecord fresh = transponder(10700, 7); // unknown, satellite index of elsewhere
    const TransponderRecord cable = transponder(346, 255, DeliverySystem::Cable);
    const TransponderRecord newCable = transponder(354, 255, DeliverySystem::Cable);
    // The slot's own transponder index is only a first guess: t1 carries index 0 but is found at
    // index 1, and index 9 falls back to comparing transponder 0.
    const Case cases[] = {
        {"own transponder", 0, t0, kPos192, false, 0, 0, 0},
        {"own transponder index out of range compares transponder 0", 9, t0, kPos192, false, 0, 0,
         0},
        {"another list's index finds the matching transponder", 0, t1, kPos130, false, 1, 0, 0},
        {"unknown transponder goes into the vacant slot", 0, fresh, kPos130, false, 3, 1, 0},
        {"unknown satellite position", 0, fresh, 450, false, -1, 0, 1},
        {"vacant satellite does not count", 0, fresh, 0, false, -1, 0, 1},
        {"transponder table full", 0, fresh, kPos192, true, -1, 0, 1},
        {"same words, satellite elsewhere", 0, t0, kPos130, false, -1, 0, 1},
        {"own cable transponder", 2, cable, 0, false, 2, 0, 0},
        {"cable transponder of another list", 0, cable, 0, false, 2, 0, 0},
        {"new cable transponder needs no satellite", 0, newCable, 0, false, 3, 1, 0},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore();
        ListTables& dest = *store.mainList;
        if (c.fullTable)
            dest.transponders[3] = transponder(9999, 0);
        const ListTables before = dest;
        // The channel's service id 'X' shows later that freeing a slot changes nothing else in it.
        ChannelRecord slot = channel('X', c.slotIndex);
        MergeCounters counters;
        mergeTransponder(store, dest, slot, c.c, satellite(c.position), counters);
        EXPECT_EQ(counters.added, c.added) << c.what;
        EXPECT_EQ(counters.notCopied, c.notCopied) << c.what;
        if (c.index < 0) {
            EXPECT_TRUE(slot.isFree()) << c.what;
            EXPECT_EQ(slot.serviceId(), unsigned('X')) << c.what << ": the rest stays";
        } else {
            EXPECT_FALSE(slot.isFree()) << c.what;
            EXPECT_EQ(slot.transponderIndex(), static_cast<unsigned>(c.index)) << c.what;
        }
        if (c.added == 0) {
            EXPECT_EQ(dest, before) << c.what;
        } else {
            // The added record must be the clipboard record with vacancy cleared and, for
            // satellite transponders, the satellite index rewritten to 1, the destination
            // satellite at kPos130; cable records keep their index 255.
            TransponderRecord expected = c.c;
            if (!c.c.isTerrestrialOrCable())
                expected.setSatelliteIndex(1); // the used satellite at that position
            expected.setVacant(false);
            EXPECT_EQ(dest.transponders[3], expected) << c.what;
        }
    }
}

// Adding copies the record word for word except satellite index and vacancy: the delivery system
// and the reserved bit survive, and index 42 becomes 0, the destination's satellite at kPos192.
TEST(MergeTransponder, AddedTransponderKeepsEveryOtherBit) {
    ChannelStore store = makeStore();
    TransponderRecord c = transponder(10700, 42);
    c.setDeliverySystem(DeliverySystem::Satellite3);
    c.w[2] |= 0x8000; // reserved bit
    ChannelRecord slot = channel('X');
    MergeCounters counters;
    mergeTransponder(store, *store.mainList, slot, c, satellite(kPos192), counters);
    const TransponderRecord& added = store.mainList->transponders[3];
    EXPECT_EQ(added.satelliteIndex(), 0u);
    EXPECT_FALSE(added.isVacant());
    EXPECT_EQ(added.deliverySystem(), DeliverySystem::Satellite3);
    EXPECT_EQ(added.w[2] & 0x8000, 0x8000);
    EXPECT_EQ(added.w[0], c.w[0]);
    EXPECT_EQ(added.w[4], c.w[4]);
}

// A free channel is left alone with no change to the counters.
TEST(MergeTransponder, FreeSlotAndEmptyTablesAreSafe) {
    ChannelStore store = makeStore();
    ChannelRecord free = channel('.');
    MergeCounters counters;
    const ListTables before = *store.mainList;
    mergeTransponder(store, *store.mainList, free, transponder(1, 0), satellite(kPos192), counters);
    EXPECT_EQ(*store.mainList, before);
    EXPECT_EQ(counters.added + counters.notCopied, 0);

    // Counts larger than the tables never lead past them.
    store.mainList->transponders.clear();
    store.mainList->satellites.clear();
    ChannelRecord slot = channel('X', 2);
    mergeTransponder(store, *store.mainList, slot, transponder(11000, 0), satellite(kPos192),
                     counters);
    // With both tables emptied nothing can match or be added, so the channel is freed.
    EXPECT_TRUE(slot.isFree());
    // The counters are reused from the first call, which added nothing, so notCopied is exactly 1
    // here.
    EXPECT_EQ(counters.notCopied, 1);
}

} // namespace
} // namespace cf
