#include "core/app/save_question.h"

#include "core/model/list_file.h"
#include "core/text/message_ids.h"

namespace cf {

namespace {} // namespace

SaveDecision askSaveChanges(ChannelStore& store, DocumentState& doc, Prompter& prompter,
                            ListHost& host) {
    if (!store.mainList || !store.listModified)
        return SaveDecision::Continue;
    const std::string question =
        substitute1(text(prompter.language(), msg::SaveChangesQuestion), doc.documentPath);
    switch (
        prompter.ask(msg::SaveChangesQuestion, question, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::No:
        return SaveDecision::Continue;
    case Answer::Yes:
        if (!doc.documentPath.empty()) {
            if (failed(writeListFile(store, doc.documentPath, prompter)))
                return SaveDecision::Abort;
            store.listModified = false;
            host.documentChanged();
            return SaveDecision::Continue;
        }
        return host.saveAs() ? SaveDecision::Continue : SaveDecision::Abort;
    default:
        return SaveDecision::Abort;
    }
}

} // namespace cf
