/*
 * Asks whether to save the modified main list before it is replaced or the program ends, and
 * returns whether the caller may go on.
 */
#include "core/app/save_question.h"

#include "core/app/shell_texts.h"
#include "core/model/list_file.h"
#include "core/text/message_ids.h"

namespace cf {

SaveDecision askSaveChanges(ChannelStore& store, DocumentState& doc, Prompter& prompter,
                            ListHost& host) {
    // With no main list, or with nothing unsaved, the caller goes on without a question.
    if (!store.mainList || !store.listModified)
        return SaveDecision::Continue;
    // The list is named as the title bar names it; a downloaded or new list
    // has no name of its own.
    std::string name = shownListName(doc.documentTitle);
    if (name.empty())
        name = shellText(prompter.language(), ShellText::Untitled);
    const std::string question =
        substitute1(text(prompter.language(), msg::SaveChangesQuestion), name);
    switch (
        prompter.ask(msg::SaveChangesQuestion, question, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::No:
        return SaveDecision::Continue;
    case Answer::Yes:
        if (!doc.documentPath.empty()) {
            // A failed write aborts and leaves listModified set.
            if (failed(writeListFile(store, doc.documentPath, prompter)))
                return SaveDecision::Abort;
            store.listModified = false;
            host.documentChanged();
            return SaveDecision::Continue;
        }
        // With no path, the outcome of host.saveAs alone decides; this code does not touch the
        // flag then.
        return host.saveAs() ? SaveDecision::Continue : SaveDecision::Abort;
    // Cancel and any other answer abort.
    default:
        return SaveDecision::Abort;
    }
}

} // namespace cf
