#include "core/app/save_question.h"

#include "core/model/list_file.h"

namespace cf {

namespace {
constexpr int kSaveChangesQuestion = 129;
} // namespace

SaveDecision askSaveChanges(ChannelStore& store, DocumentState& doc, Prompter& prompter,
                            ListHost& host) {
    if (!store.mainList || !store.listModified)
        return SaveDecision::Continue;
    const std::string question =
        substitute1(text(prompter.language(), kSaveChangesQuestion), doc.documentPath);
    switch (prompter.ask(kSaveChangesQuestion, question, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::No:
        return SaveDecision::Continue;
    case Answer::Yes:
        if (!doc.documentPath.empty()) {
            if (failed(writeListFile(store, doc.documentPath, prompter)))
                return SaveDecision::Abort;
            store.listModified = false;
            store.touch();
            host.documentChanged();
            return SaveDecision::Continue;
        }
        return host.saveAs() ? SaveDecision::Continue : SaveDecision::Abort;
    default:
        return SaveDecision::Abort;
    }
}

} // namespace cf
