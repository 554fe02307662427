#pragma once
// The rules of the compare dialog: which main channels look like an update
// channel, the texts both sides show, and taking the update channel over.

#include "core/edit/merge_transponder.h"
#include "core/model/channel_store.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <array>
#include <string>
#include <vector>

namespace cf {

enum class CompareSearch { ByName, ByFrequency };

inline constexpr std::size_t kMaxCompareCandidates = 1000;

// Positions in the main list's sub-list (radio or TV) of the used slots that
// look like the update channel at position updatePosition of the same
// sub-list, in row order, at most kMaxCompareCandidates. By name: the names
// equal ignoring letter case. By frequency: the same satellite index and
// polarisation and frequencies less than 10 apart. Empty when the update
// slot is free or out of range.
std::vector<int> compareCandidates(const ChannelStore& store, bool radio, int updatePosition,
                                   CompareSearch search);

// The items each side shows, in this order.
enum class CompareItem {
    Number,
    Name,
    Satellite,
    Frequency,
    Polarisation,
    SymbolRate,
    NetworkId,
    TransportStreamId,
    VideoPid,
    AudioPid,
    PcrPid,
    TeletextPid,
    ServiceId,
    Count
};
inline constexpr std::size_t kCompareItems = static_cast<std::size_t>(CompareItem::Count);
using CompareTexts = std::array<std::string, kCompareItems>;

// The texts of the channel at position `position` of the sub-list of `list`
// (the main or the update tables), with `number` as its number: transponder
// items only for a transponder in range, PID items only for a used slot,
// the video PID only in the TV list, PIDs in decimal. Names are ISO-8859-1.
CompareTexts compareTexts(const ChannelStore& store, const ListTables& list, bool radio,
                          int position, int number);

// The items whose texts differ between the two sides (the number never does).
std::array<bool, kCompareItems> differingItems(const CompareTexts& main,
                                               const CompareTexts& update);

// Overwrites main channel mainPosition with update channel updatePosition
// (all words; keepName puts the main name back) and gives it a transponder
// of the main list. Reports added transponders and a channel not copied in
// one message; a channel not copied keeps its old record. Sets listModified
// when the list changed. Returns true when the channel was copied.
bool takeOverChannel(ChannelStore& store, bool radio, int mainPosition, int updatePosition,
                     bool keepName, Prompter& prompter, ListHost& host);

} // namespace cf
