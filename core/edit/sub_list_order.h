#pragma once
// Putting the channels of one sub-list of the main list into an order taken
// from elsewhere (another list, a table file): the named channels first, in
// the order given, then the sub-list's other channels in their current order,
// then its free slots. The records themselves move, as a sort moves them, so
// favourites follow them through the workspace's step.

#include "core/model/channel_store.h"
#include "core/ui/list_host.h"

#include <vector>

namespace cf {

// The new order of the main list's TV (or radio) sub-list: entry i is the
// position whose record goes to position i. `first` lists positions of used
// slots to put at the top in that order; positions out of range, free slots
// and repeats in it are passed over. Empty without a main list.
[[nodiscard]] std::vector<int> orderWithFirst(const ChannelStore& store, bool radio,
                                              const std::vector<int>& first);

// Rearranges the records of the main list's sub-list so position i holds what
// position order[i] held. An order that is not a permutation of the sub-list
// changes nothing (false). Marks the list modified and reports the rows when
// the sub-list is the one shown.
bool applySubListOrder(ChannelStore& store, bool radio, const std::vector<int>& order,
                       ListHost& host);

} // namespace cf
