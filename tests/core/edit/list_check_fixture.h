#pragma once
// Lists for the list check's tests: one without problems, and the same list
// with a problem of every kind the check knows.

#include "edit_test_support.h"

namespace cf::test {

// No problems: TV rows 0-3 and radio rows 0-3 use transponders 0-3 twice
// each (3 is cable), TV row 4 is free, transponder 4 is vacant, satellite 2
// is vacant and unused. Favourite list 1 holds TV 1 and radio 2, list 9
// holds TV 4 (slots 0, 6 and 3).
inline ChannelStore cleanCheckStore() {
    ChannelStore s = makeStore({{"One", 0, 100, 101, 1},
                                {"Two", 1, 100, 101, 2},
                                {"Three", 2, 100, 101, 3},
                                {"Four", 3, 100, 101, 4},
                                kFree},
                               {{"Radio A", 0, 0, 201, 5},
                                {"Radio B", 1, 0, 202, 6},
                                {"Radio C", 2, 0, 203, 7},
                                {"Radio D", 3, 0, 204, 8}});
    s.newListFormat = true;
    s.transponderCount = 5;
    s.mainList->transponders.push_back(vacantTransponder());
    s.satelliteCount = 3;
    s.mainList->satellites.push_back(SatelliteRecord{});
    s.mainList->satellites[2].setVacant(true);
    s.favourites = FavouritesBlock{9, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 6, 3};
    s.favouritesWordCount = 13;
    return s;
}

inline ChannelRecord& tvSlot(ChannelStore& s, int row) {
    return s.mainList->channels[static_cast<std::size_t>(row)];
}
inline ChannelRecord& radioSlot(ChannelStore& s, int row) {
    return s.mainList->channels[static_cast<std::size_t>(s.tvSlotCount + row)];
}

// Transponder 4 brought into use on satellite index sat.
inline void reviveTransponder4(ChannelStore& s, unsigned sat) {
    TransponderRecord& tp = s.mainList->transponders[4];
    tp = TransponderRecord{};
    tp.setFrequency(12345);
    tp.setSatelliteIndex(sat);
}

// cleanCheckStore with at least one problem of every kind, all of which a
// list file can carry.
inline ChannelStore damagedCheckStore() {
    ChannelStore s = cleanCheckStore();
    radioSlot(s, 1).setTransponderIndex(7);           // index beyond the table
    tvSlot(s, 1).setTransponderIndex(4);              // vacant; transponder 1 is left unused
    s.mainList->transponders[2].setSatelliteIndex(9); // TV 2 and radio 2: satellite beyond
    s.mainList->transponders[0].setSatelliteIndex(2); // TV 0 and radio 0: vacant satellite
    tvSlot(s, 4) = tvSlot(s, 3);                      // duplicate of TV 3
    encodeName("", radioSlot(s, 2).name(), true);     // empty name
    (*s.favourites)[1] = 3;                           // list 1 counts more than the block holds
    (*s.favourites)[12] = 100;                        // ... and its third entry names no slot
    return s;
}

} // namespace cf::test
