#include "core/model/prepare_replace.h"

#include "core/app/resolve_unsorted.h"
#include "core/model/save_question.h"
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

} // namespace cf
