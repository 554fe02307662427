#pragma once
// The one store of the open channel list: the main list, the optional update
// list, their shared counts and the flags every part of the program reads.
// The application owns exactly one instance; operations take it by reference.

#include "core/model/records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cf {

// One complete list: channel, transponder and satellite tables.
struct ListTables {
    std::vector<ChannelRecord> channels;
    std::vector<TransponderRecord> transponders;
    std::vector<SatelliteRecord> satellites;
    bool operator==(const ListTables&) const = default;
};

// Favourites words: word 0 = number of lists (interpreted only when 9),
// words 1..9 = entry counts, then the entries (absolute channel slot indices).
using FavouritesBlock = std::vector<std::uint16_t>;

enum class ShownList : std::uint8_t { None, Main, Update };

struct ChannelStore {
    std::uint16_t channelSlotCount = OldListSizes::kChannelSlots;
    std::uint16_t tvSlotCount = OldListSizes::kSlotsPerSubList;
    std::uint16_t radioSlotCount = OldListSizes::kChannelSlots - OldListSizes::kSlotsPerSubList;
    std::uint16_t transponderCount = OldListSizes::kTransponders;
    std::uint16_t satelliteCount = OldListSizes::kSatellites;

    std::optional<ListTables> mainList;
    std::optional<ListTables> updateList;
    ShownList shown = ShownList::None;

    std::uint16_t favouritesWordCount = 0;
    std::optional<FavouritesBlock> favourites; // belongs to mainList

    bool newListFormat = false;
    bool listLoaded = false;
    bool radioShown = false;
    bool listModified = false;
    bool numbersUnsorted = false;
    DeliverySystem dominantSystem = DeliverySystem::Satellite;

    // The tables the view shows, or nullptr.
    ListTables* shownList() {
        if (shown == ShownList::Main && mainList)
            return &*mainList;
        if (shown == ShownList::Update && updateList)
            return &*updateList;
        return nullptr;
    }
    const ListTables* shownList() const { return const_cast<ChannelStore*>(this)->shownList(); }
    bool mainShown() const { return shown == ShownList::Main && mainList.has_value(); }
    bool updateShown() const { return shown == ShownList::Update && updateList.has_value(); }

    // Sub-list helpers: radio slots follow the TV slots in one channel table.
    std::uint16_t subListLength(bool radio) const { return radio ? radioSlotCount : tvSlotCount; }
    std::uint16_t subListStart(bool radio) const { return radio ? tvSlotCount : 0; }
    std::uint16_t shownSubListLength() const { return subListLength(radioShown); }
    std::uint16_t shownSubListStart() const { return subListStart(radioShown); }
};

// A slot shows a channel when it is not free, its transponder is in range and
// in use, and (for satellite delivery) its satellite is in range and in use.
[[nodiscard]] bool showsChannel(const ChannelStore& store, const ListTables& list,
                                const ChannelRecord& ch);

// The transponder / satellite a channel or transponder refers to, or nullptr
// when the index is out of range. Indices out of range are never followed.
const TransponderRecord* transponderOf(const ChannelStore& store, const ListTables& list,
                                       const ChannelRecord& ch);
const SatelliteRecord* satelliteOf(const ChannelStore& store, const ListTables& list,
                                   const TransponderRecord& tp);

// Delivery system of most used transponders of the main list (ties: lower value).
DeliverySystem computeDominantSystem(const ChannelStore& store);

// True when the favourites block is present and its first word is 9.
[[nodiscard]] bool favouritesInterpreted(const ChannelStore& store);

} // namespace cf
