// "Check List...": the list check of the main list in its dialog.

#include "core/app/command_rules.h"
#include "core/base/command_ids.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/edit/list_check_dialog.h"
#include "gui/view/row_list_view.h"

namespace {

void checkList(CMainFrame& frame) {
    if (!cf::commandEnabled(cf::cmd::CheckList, frame.uiState()) || !frame.store().mainList)
        return;
    ListCheckDialog dialog(frame, &frame);
    dialog.exec();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(listCheckCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::CheckList, [&frame] { checkList(frame); });
})
