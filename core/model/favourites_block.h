#pragma once
// The favourites block as nine lists of entries, for the code that changes
// them: word 0 reads 9, words 1..9 count the entries of lists 1..9, the
// entries follow from word 10 on (absolute channel slot indices, TV and radio
// in the user's order). Words after the last counted entry are carried along
// as they are.

#include "core/model/channel_store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace cf {

inline constexpr int kFavouriteListCount = 9;
inline constexpr std::uint16_t kFavouritesListsWord = 9;
inline constexpr std::size_t kFavouritesHeaderWords = 1 + kFavouriteListCount;

struct FavouritesContent {
    std::array<std::vector<std::uint16_t>, kFavouriteListCount> lists;
    std::vector<std::uint16_t> trailing; // words after the last entry

    bool operator==(const FavouritesContent&) const = default;
};

// The lists of the store's block; nothing when the block is absent or its
// first word is not 9 (such a block is kept as it is). A count that runs past
// the end of the block is cut there.
[[nodiscard]] std::optional<FavouritesContent> readFavourites(const ChannelStore& store);

// Packs the lists into the store's block and sets favouritesWordCount to its
// length, so the counts, the entries and the word count agree. false (nothing
// changed) when the block would exceed 65535 words.
bool writeFavourites(ChannelStore& store, const FavouritesContent& content);

} // namespace cf
