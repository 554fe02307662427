#pragma once
// The lists the stand-in box holds, kept in its own wire layout: packed
// records for a format-1 box, the in-memory records for a format-0 box.

#include "core/model/list_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cf::boxsim {

// Bytes of one record of list 0..3 on the wire of a box of that format.
std::size_t wireRecordBytes(int format, int list);

struct BoxLists {
    int format = 1;
    int tvSlots = 0;
    int radioSlots = 0;
    // By list number: channels, transponders, satellites, favourites.
    std::array<std::vector<std::uint8_t>, 4> wire;
    // The text of the list file, kept for the file a store writes.
    std::string text;

    int count(int list) const;
};

// The lists of a parsed .cxf file for a box of the given format and type.
// False with a reason when they do not fit (a format-0 box needs an
// old-format list). Only box type 2 keeps favourites.
bool boxListsFromFile(const ListFileContents& file, int format, int boxType, BoxLists& out,
                      std::string& error);
// The built-in list: the program's sample list, in the fixed tables of a
// format-0 box or as it is for format 1 (favourites only for box type 2).
BoxLists sampleBoxLists(int format, int boxType);
// The .cxf file of the lists: the new format for a format-1 box, the old
// one for a format-0 box. The text is the lists' text.
std::vector<std::uint8_t> cxfFileBytes(const BoxLists& lists);

} // namespace cf::boxsim
