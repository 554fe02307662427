/*
 * Reads the favourites block into per-list TV and radio parts, builds display lines, and edits the
 * FavouritesContent lists in place. An entry is an absolute main-list slot, and it belongs to the
 * radio part when it is at or above tvSlotCount. Each content list holds the entries of both parts
 * interleaved, so every edit first collects the positions of one part and works on those. Indices
 * passed in from the dialog are relative to that part.
 */
#include "core/edit/favourites.h"

#include "core/model/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace cf {

namespace {

std::string line(int number, const std::string& name) {
    char buf[16];
    // The number is zero-padded to four digits and followed by a tab: 7 gives "0007\t".
    std::snprintf(buf, sizeof buf, "%04d\t", number);
    return buf + name;
}

bool inRadioPart(const ChannelStore& store, std::uint16_t entry) {
    return entry >= store.tvSlotCount;
}

bool validList(int list) {
    return list >= 0 && list < kFavouriteListCount;
}

// Positions in the list of the entries of one part, in list order.
std::vector<std::size_t> partPositions(const ChannelStore& store,
                                       const std::vector<std::uint16_t>& entries, bool radio) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (inRadioPart(store, entries[i]) == radio)
            positions.push_back(i);
    }
    return positions;
}

// The valid indices of a part of size n, ascending, each once.
std::vector<std::size_t> validIndices(const std::vector<int>& indices, std::size_t n) {
    std::set<std::size_t> valid;
    for (const int i : indices) {
        if (i >= 0 && static_cast<std::size_t>(i) < n)
            valid.insert(static_cast<std::size_t>(i));
    }
    return {valid.begin(), valid.end()};
}

std::string entryLine(const ChannelStore& store, std::uint16_t entry, bool radio) {
    // The number is relative to the part: the radio entry tvSlotCount + 2 shows as 3.
    const int number = radio ? entry - store.tvSlotCount + 1 : entry + 1;
    const std::size_t tableSize = store.mainList ? store.mainList->channels.size() : 0;
    const bool inTable = entry < store.channelSlotCount && entry < tableSize;
    // An entry beyond the slot count or the table is shown with the name "?".
    const std::string name = inTable ? trimRight(decodeName(store.mainList->channels[entry].name(),
                                                            kNameUnits, store.newListFormat))
                                     : std::string("?");
    return line(number, name);
}

} // namespace

FavouriteLists unpackFavourites(const ChannelStore& store) {
    FavouriteLists lists;
    // The block is read only when its first word is 9; otherwise every list stays empty.
    if (!store.favourites || store.favourites->empty() || (*store.favourites)[0] != 9)
        return lists;
    const FavouritesBlock& block = *store.favourites;
    // Word 0 is the marker and words 1..kFavouriteLists hold the counts. The entries of all lists
    // follow back to back, so next carries on from one list into the next.
    std::size_t next = 1 + kFavouriteLists;
    for (int k = 0; k < kFavouriteLists; ++k) {
        const std::size_t countWord = 1 + static_cast<std::size_t>(k);
        const std::size_t count = countWord < block.size() ? block[countWord] : 0;
        // Reading stops at the end of the block even if a count announces more. Entries beyond
        // kFavouriteEntriesMax for a part are still consumed but not kept.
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
    for (std::uint16_t entry : part) {
        // This FavouriteLists version ends its part at the first 0xFFFF.
        if (entry == 0xFFFF)
            break;
        lines.push_back({entryLine(store, entry, radio), -1});
    }
    return lines;
}

// The content version lists every entry of the part, in list order, without any terminator check.
std::vector<FavouriteLine> favouriteLines(const ChannelStore& store,
                                          const FavouritesContent& content, int list, bool radio) {
    std::vector<FavouriteLine> lines;
    if (!validList(list))
        return lines;
    const auto& entries = content.lists[static_cast<std::size_t>(list)];
    for (const std::size_t pos : partPositions(store, entries, radio))
        lines.push_back({entryLine(store, entries[pos], radio), -1});
    return lines;
}

int addFavourites(FavouritesContent& content, const ChannelStore& store, int list, bool radio,
                  const std::vector<int>& rows) {
    if (!validList(list) || !store.mainList)
        return 0;
    auto& entries = content.lists[static_cast<std::size_t>(list)];
    std::size_t inPart = partPositions(store, entries, radio).size();
    const int start = store.subListStart(radio);
    const int length = store.subListLength(radio);
    const auto& channels = store.mainList->channels;
    int added = 0;
    // Rows are taken in the given order. A row is skipped when it is out of range, its slot is
    // free, the part is full, or the slot is already anywhere in this list; a row given twice is
    // thus added once.
    for (const int row : rows) {
        if (row < 0 || row >= length || inPart >= kFavouriteEntriesMax)
            continue;
        const std::size_t slot = static_cast<std::size_t>(start + row);
        if (slot >= channels.size() || channels[slot].isFree())
            continue;
        const auto entry = static_cast<std::uint16_t>(slot);
        if (std::find(entries.begin(), entries.end(), entry) != entries.end())
            continue;
        entries.push_back(entry);
        ++inPart;
        ++added;
    }
    return added;
}

int removeFavourites(FavouritesContent& content, const ChannelStore& store, int list, bool radio,
                     const std::vector<int>& indices) {
    if (!validList(list))
        return 0;
    auto& entries = content.lists[static_cast<std::size_t>(list)];
    const std::vector<std::size_t> positions = partPositions(store, entries, radio);
    // Out-of-range and repeated indices are dropped, and the rest are sorted.
    const std::vector<std::size_t> gone = validIndices(indices, positions.size());
    // From the back, so the positions in front stay valid.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(positions[*it]));
    return static_cast<int>(gone.size());
}

std::vector<int> moveFavourites(FavouritesContent& content, const ChannelStore& store, int list,
                                bool radio, const std::vector<int>& indices, int before) {
    if (!validList(list))
        return {};
    auto& entries = content.lists[static_cast<std::size_t>(list)];
    const std::vector<std::size_t> positions = partPositions(store, entries, radio);
    const std::size_t n = positions.size();
    const std::vector<std::size_t> moving = validIndices(indices, n);
    if (moving.empty())
        return {};
    const std::size_t target =
        std::min(n, static_cast<std::size_t>(std::max(before, 0))); // before this index
    std::vector<std::uint16_t> part, block;
    std::size_t insertAt = 0;
    // With part [A,B,C,D,E], moving {1,3} before 5 gives [A,C,E,B,D] and returns {3,4}. Moving
    // them before 2 gives [A,B,D,C,E] and returns {1,2}.
    for (std::size_t i = 0, m = 0; i < n; ++i) {
        const std::uint16_t value = entries[positions[i]];
        if (m < moving.size() && moving[m] == i) {
            block.push_back(value);
            ++m;
            continue;
        }
        if (i < target)
            ++insertAt;
        part.push_back(value);
    }
    part.insert(part.begin() + static_cast<std::ptrdiff_t>(insertAt), block.begin(), block.end());
    // The reordered part goes back into the same positions, so entries of the other part keep
    // their places.
    for (std::size_t i = 0; i < n; ++i)
        entries[positions[i]] = part[i];
    std::vector<int> now;
    for (std::size_t k = 0; k < block.size(); ++k)
        now.push_back(static_cast<int>(insertAt + k));
    return now;
}

} // namespace cf
