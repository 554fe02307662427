#pragma once
// Settles rows whose number labels are out of order before the shown list is
// switched or replaced: the user keeps the present order under new numbers,
// puts the channels back into number order, or cancels the command.

#include "core/text/catalogue.h"
#include "core/ui/prompter.h"

#include <string>

namespace cf {

struct ChannelStore;
class ListHost;
class ListRows;

enum class RenumberChoice { AssignNewNumbers, SortByNumbers, Cancel };

// The question: the explanation, a blank line, then the question itself.
std::string renumberQuestionText(Lang lang);
// Yes keeps the present order under new numbers, No sorts by the numbers,
// anything else cancels.
RenumberChoice renumberChoiceFor(Answer answer);

// Does nothing and continues while the numbers are in order. Otherwise asks
// the question (under the id of its text, so a front end can show it in its
// own dialog): Yes numbers the rows 1, 2, 3 ... in their present order, No
// sorts the shown sub-list back into the order of its numbers; either clears
// numbersUnsorted and reports the rows. Cancel aborts and changes nothing.
// true: continue; false: the calling command is aborted.
[[nodiscard]] bool resolveUnsortedNumbers(ChannelStore& store, ListRows& rows, Prompter& prompter,
                                          ListHost& host);

} // namespace cf
