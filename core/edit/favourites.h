#pragma once
// The nine favourite lists of a new-format main list, split into TV and
// radio, for display. Nothing here changes the favourites block.

#include "core/model/channel_store.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cf {

inline constexpr int kFavouriteLists = 9;
inline constexpr std::size_t kFavouriteEntriesMax = 5000;

struct FavouriteLists {
    // [list 0..8][0 = TV, 1 = radio]: absolute channel slot indices.
    std::array<std::array<std::vector<std::uint16_t>, 2>, kFavouriteLists> entries;
};

// Unpacks the block: word 0 must read 9, words 1..9 count the entries of each
// list, the entries follow from word 10 on. An entry below tvSlotCount goes
// to the TV part, any other to the radio part; each part keeps at most 5000.
// A block whose first word is not 9 gives nine empty lists; counts that run
// past the end of the block are cut there.
FavouriteLists unpackFavourites(const ChannelStore& store);

// A line of a list box and what it carries.
struct FavouriteLine {
    std::string text; // "%04d\t%s", name in ISO-8859-1
    int row = -1;     // for "All Channels": the row index
};

// "All Channels": every used slot of the TV or radio sub-list of the main list.
std::vector<FavouriteLine> allChannelLines(const ChannelStore& store, bool radio);

// One favourite list: the channel number in its sub-list and the name of that
// slot of the main list; an entry beyond the channel table shows its number
// and "?".
std::vector<FavouriteLine> favouriteLines(const ChannelStore& store, const FavouriteLists& lists,
                                          int list, bool radio);

} // namespace cf
