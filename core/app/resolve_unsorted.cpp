/*
 * Asks how to settle number labels that are out of order, and applies the answer. Yes renumbers
 * the rows in their present order and No sorts the shown sub-list by its numbers. Both then clear
 * the store's flag and report every row and the document as changed.
 */
#include "core/app/resolve_unsorted.h"

#include "core/app/shell_texts.h"
#include "core/edit/sort.h"
#include "core/model/channel_store.h"
#include "core/ui/list_host.h"
#include "core/view/list_rows.h"

namespace cf {

std::string renumberQuestionText(Lang lang) {
    return std::string(shellText(lang, ShellText::RenumberQuestion)) + "\n\n" +
           std::string(shellText(lang, ShellText::RenumberAsk));
}

// Any answer other than Yes or No, such as a closed dialog, counts as Cancel.
RenumberChoice renumberChoiceFor(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return RenumberChoice::AssignNewNumbers;
    case Answer::No:
        return RenumberChoice::SortByNumbers;
    default:
        return RenumberChoice::Cancel;
    }
}

bool resolveUnsortedNumbers(ChannelStore& store, ListRows& rows, Prompter& prompter,
                            ListHost& host) {
    if (!store.numbersUnsorted)
        return true;
    const Answer answer =
        prompter.ask(textId(ShellText::RenumberQuestion), renumberQuestionText(prompter.language()),
                     Buttons::YesNoCancel, Icon::Question);
    switch (renumberChoiceFor(answer)) {
    case RenumberChoice::Cancel:
        return false;
    case RenumberChoice::SortByNumbers:
        // The rows are reported below, once, whatever the answer was.
        (void)sortSubListByKey(store, rows, SortByNumber, false, quietHost());
        break;
    case RenumberChoice::AssignNewNumbers:
        rows.renumberRows(store);
        break;
    }
    // Clearing the flag after either choice keeps the question from being asked again for the same
    // list.
    store.numbersUnsorted = false;
    // With no rows, the range would be 0 to -1, so nothing is reported.
    if (rows.rowCount() > 0)
        host.rowsChanged(0, rows.rowCount() - 1);
    // Cut, Paste and the sort depend on the flag.
    host.documentChanged();
    return true;
}

} // namespace cf
