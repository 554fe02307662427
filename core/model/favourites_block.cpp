/*
 * Converts between the store's flat favourites block and nine separate lists plus the trailing
 * words. readFavourites unpacks the block, and writeFavourites packs the lists back and resets the
 * word count so that both agree.
 */
#include "core/model/favourites_block.h"

#include <limits>

namespace cf {

std::optional<FavouritesContent> readFavourites(const ChannelStore& store) {
    if (!favouritesInterpreted(store))
        return std::nullopt;
    const FavouritesBlock& block = *store.favourites;
    // The word count is what the file and the box carry; a longer vector
    // holds nothing of the list.
    const std::size_t size = std::min<std::size_t>(block.size(), store.favouritesWordCount);
    FavouritesContent content;
    std::size_t next = kFavouritesHeaderWords;
    for (std::size_t k = 0; k < kFavouriteListCount; ++k) {
        const std::size_t countWord = 1 + k;
        // A count word past the block's size reads as 0, and entries stop at the size. For
        // example, with size 12 and list 1 counting 5, only words 10 and 11 are taken, and later
        // lists stay empty.
        const std::size_t count = countWord < size ? block[countWord] : 0;
        for (std::size_t e = 0; e < count && next < size; ++e, ++next)
            content.lists[k].push_back(block[next]);
    }
    // Words after the last counted entry are kept as trailing, so that writeFavourites puts them
    // back unchanged.
    if (next < size)
        content.trailing.assign(block.begin() + static_cast<std::ptrdiff_t>(next),
                                block.begin() + static_cast<std::ptrdiff_t>(size));
    return content;
}

bool writeFavourites(ChannelStore& store, const FavouritesContent& content) {
    std::size_t words = kFavouritesHeaderWords + content.trailing.size();
    for (const auto& list : content.lists)
        words += list.size();
    // The total is the 10 header words, plus every entry, plus the trailing words. A total above
    // 65535 cannot be held in the 16-bit word count, so the store is left untouched.
    if (words > std::numeric_limits<std::uint16_t>::max())
        return false;
    FavouritesBlock block;
    block.reserve(words);
    block.push_back(kFavouritesListsWord);
    for (const auto& list : content.lists)
        block.push_back(static_cast<std::uint16_t>(list.size()));
    for (const auto& list : content.lists)
        block.insert(block.end(), list.begin(), list.end());
    block.insert(block.end(), content.trailing.begin(), content.trailing.end());
    store.favouritesWordCount = static_cast<std::uint16_t>(block.size());
    store.favourites = std::move(block);
    return true;
}

} // namespace cf
