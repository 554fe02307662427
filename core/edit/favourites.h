#pragma once
// The nine favourite lists of a new-format main list, split into TV and
// radio: their lines for display, and the edits of the favourites editor
// (add channels, remove and reorder entries) on a working copy of the lists.

#include "core/model/channel_store.h"
#include "core/model/favourites_block.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cf {

inline constexpr int kFavouriteLists = kFavouriteListCount;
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

// --- Editing ---------------------------------------------------------------
// The editor works on the lists of readFavourites (core/model/favourites_block.h)
// and shows one part of one list at a time: its TV entries (slots below
// tvSlotCount) or its radio entries, in list order. Indices below are
// positions within that part, as the lines show them.

// The lines of one part of a list.
std::vector<FavouriteLine> favouriteLines(const ChannelStore& store,
                                          const FavouritesContent& content, int list, bool radio);

// Appends the channels of `rows` (rows of the TV or radio sub-list of the
// main list, in the given order) to the list. A row outside the sub-list, a
// free slot, a channel the list already holds and a row beyond the 5000
// entries a part keeps are left out. Returns the number added.
int addFavourites(FavouritesContent& content, const ChannelStore& store, int list, bool radio,
                  const std::vector<int>& rows);

// Removes the entries at `indices` of the part; indices outside it are
// ignored. Returns the number removed.
int removeFavourites(FavouritesContent& content, const ChannelStore& store, int list, bool radio,
                     const std::vector<int>& indices);

// Moves the entries at `indices` of the part, in their order, as one block
// to stand before the entry that is at index `before` now (the part's size or
// more: to the end). The other part's entries keep their places in the list.
// Returns the indices the moved entries have afterwards (empty: nothing valid
// to move).
std::vector<int> moveFavourites(FavouritesContent& content, const ChannelStore& store, int list,
                                bool radio, const std::vector<int>& indices, int before);

} // namespace cf
