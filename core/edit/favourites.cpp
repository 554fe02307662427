#include "core/edit/favourites.h"

#include "core/model/text_helpers.h"

#include <cstdio>

namespace cf {

namespace {

std::string line(int number, const std::string& name) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d\t", number);
    return buf + name;
}

} // namespace

FavouriteLists unpackFavourites(const ChannelStore& store) {
    FavouriteLists lists;
    if (!store.favourites || store.favourites->empty() || (*store.favourites)[0] != 9)
        return lists;
    const FavouritesBlock& block = *store.favourites;
    std::size_t next = 1 + kFavouriteLists;
    for (int k = 0; k < kFavouriteLists; ++k) {
        const std::size_t countWord = 1 + static_cast<std::size_t>(k);
        const std::size_t count = countWord < block.size() ? block[countWord] : 0;
        for (std::size_t e = 0; e < count && next < block.size(); ++e, ++next) {
            const std::uint16_t entry = block[next];
            auto& part =
                lists.entries[static_cast<std::size_t>(k)][entry < store.tvSlotCount ? 0 : 1];
            if (part.size() < kFavouriteEntriesMax)
                part.push_back(entry);
        }
    }
    return lists;
}

std::vector<FavouriteLine> allChannelLines(const ChannelStore& store, bool radio) {
    std::vector<FavouriteLine> lines;
    if (!store.mainList)
        return lines;
    const auto& channels = store.mainList->channels;
    const int start = store.subListStart(radio);
    for (int i = 0; i < store.subListLength(radio); ++i) {
        const std::size_t slot = static_cast<std::size_t>(start + i);
        if (slot >= channels.size())
            break;
        if (channels[slot].isFree())
            continue;
        lines.push_back({line(i + 1, trimRight(decodeName(channels[slot].name(), kNameUnits,
                                                          store.newListFormat))),
                         i});
    }
    return lines;
}

std::vector<FavouriteLine> favouriteLines(const ChannelStore& store, const FavouriteLists& lists,
                                          int list, bool radio) {
    std::vector<FavouriteLine> lines;
    if (list < 0 || list >= kFavouriteLists)
        return lines;
    const auto& part = lists.entries[static_cast<std::size_t>(list)][radio ? 1 : 0];
    const std::size_t tableSize = store.mainList ? store.mainList->channels.size() : 0;
    for (std::uint16_t entry : part) {
        if (entry == 0xFFFF)
            break;
        const int number = radio ? entry - store.tvSlotCount + 1 : entry + 1;
        const bool inTable = entry < store.channelSlotCount && entry < tableSize;
        const std::string name = inTable
                                     ? trimRight(decodeName(store.mainList->channels[entry].name(),
                                                            kNameUnits, store.newListFormat))
                                     : std::string("?");
        lines.push_back({line(number, name), -1});
    }
    return lines;
}

} // namespace cf
