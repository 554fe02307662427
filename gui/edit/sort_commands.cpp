// "Sort Selection..." and the dialog of the renumber question.

#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/edit/sort.h"
#include "core/text/message_ids.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/sort_dialogs.h"

namespace {

void sortSelection(CMainFrame& frame) {
    // A selection that cf::selectedBlock cannot turn into one block is reported and opens no
    // dialog.
    const std::optional<cf::RowBlock> block = cf::selectedBlock(frame.workspace().selection().rows);
    if (!block) {
        cf::report(frame.prompter(), cf::msg::NotOneBlock);
        return;
    }
    SortDialog dialog(frame.language(), &frame);
    // Cancel, or an accepted dialog with no action chosen, leaves the list untouched.
    if (dialog.exec() != QDialog::Accepted || !dialog.action())
        return;
    // The wait cursor lasts until the function returns, so it covers the whole sort.
    cf::WaitCursor wait(frame.prompter());
    (void)cf::runSortAction(frame.store(), *block, *dialog.action(), frame.host());
}

} // namespace

CHANFORGE_FRAME_EXTENSION(sortCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::SortSelection, [&frame] { sortSelection(frame); });
    const cf::Lang lang = frame.language();
    // The dialog is registered for the renumber question's text id and uses the language captured
    // when the frame was set up.
    GuiPrompter::setQuestionDialog(cf::textId(cf::ShellText::RenumberQuestion),
                                   [lang](QWidget* parent, std::string_view text) {
                                       RenumberQuestionDialog dialog(lang, text, parent);
                                       dialog.exec();
                                       return dialog.answer();
                                   });
})
