/*
 * Runs the checks that must pass before the main list is replaced or an update list is opened;
 * each returns false when the user ends the command.
 */
#include "core/app/prepare_replace.h"

#include "core/app/resolve_unsorted.h"
#include "core/app/save_question.h"
#include "core/view/list_rows.h"

namespace cf {

bool prepareReplace(ChannelStore& store, DocumentState& doc, Prompter& prompter, ListHost& host) {
    host.cancelGestures();
    if (store.updateShown()) {
        // A host that shows no rows has no labels out of order to settle.
        ListRows none;
        ListRows* rows = host.shownRows();
        if (!resolveUnsortedNumbers(store, rows ? *rows : none, prompter, host))
            return false;
    }
    return askSaveChanges(store, doc, prompter, host) == SaveDecision::Continue;
}

bool prepareOpenUpdate(ChannelStore& store, Prompter& prompter, ListHost& host) {
    host.cancelGestures();
    // With the main list hidden there are no main-list numbers to settle, so opening goes on at
    // once.
    if (!store.mainShown())
        return true;
    ListRows none;
    ListRows* rows = host.shownRows();
    return resolveUnsortedNumbers(store, rows ? *rows : none, prompter, host);
}

} // namespace cf
