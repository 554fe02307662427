#pragma once
// Settles rows whose number labels are out of order before the shown list is
// switched or replaced: the user chooses new numbers for the present order,
// putting the channels back into number order, or cancelling the command.

#include <functional>

namespace cf {

struct ChannelStore;

enum class RenumberChoice { AssignNewNumbers, SortByNumbers, Cancel };

struct ResolveUnsortedHooks {
    std::function<RenumberChoice()> ask; // the renumber question
    std::function<void()> renumberRows;  // present order becomes 1, 2, 3 ...
    std::function<void()> sortByNumbers; // the key-0 sort of the shown sub-list
};

// true: continue; false: the calling command is aborted. Does nothing and
// continues while the numbers are in order.
bool resolveUnsortedNumbers(ChannelStore& store, const ResolveUnsortedHooks& hooks);

} // namespace cf
