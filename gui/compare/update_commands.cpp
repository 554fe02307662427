// "Open Update...", the difference marks of the shown update list and the
// red rows of the main list.

#include "core/app/prepare_replace.h"
#include "core/base/command_ids.h"
#include "core/compare/update_list.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/compare/compare_dialog.h"
#include "gui/view/row_list_view.h"

namespace {

constexpr int kOpenUpdateTitle = 119;
constexpr int kOpenFilter = 123;
constexpr std::size_t kTitleChars = 49;

void markDifferences(CMainFrame& frame) {
    cf::markUpdateDifferences(frame.store(), &frame.view()->rows(),
                              frame.settings().ignoreNames != 0, frame.host());
}

void openUpdate(CMainFrame& frame) {
    cf::ChannelStore& store = frame.store();
    if (!store.listLoaded)
        return;
    if (!cf::prepareOpenUpdate(store, frame.prompter(), frame.host()))
        return;
    const cf::Lang lang = frame.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::text(lang, kOpenUpdateTitle)).left(kTitleChars);
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::App));
    request.filterText = qtext::fromUtf8(cf::text(lang, kOpenFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame, request));
    if (path.empty())
        return;
    if (cf::failed(cf::readUpdateList(store, frame.document(), path, frame.prompter())))
        return;
    frame.settings().setDirectory(cf::Dir::App, cf::directoryOfPath(path));
    {
        cf::WaitCursor wait(frame.prompter());
        if (store.updateShown()) {
            // Another update list replaces the shown one: fresh rows, fresh marks.
            frame.refreshTitleBar();
            frame.view()->rebuildList(store.radioShown, true);
            markDifferences(frame);
        } else {
            frame.showUpdateList();
        }
    }
    frame.prompter().status({});
    frame.updateCommandStates();
}

// The compare dialog for the current row of the update list. A take-over
// changes the main list, so the update rows are marked afresh afterwards.
void showDifferences(CMainFrame& frame, cf::CompareSearch search) {
    CRowListView* view = frame.view();
    view->endRowPickMode();
    if (!frame.store().updateShown())
        return;
    CompareDialog dialog(frame, view->currentRow(), search, &frame);
    if (dialog.updateSlotFree())
        return;
    dialog.exec();
    if (dialog.tookOver())
        markDifferences(frame);
    frame.updateCommandStates();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(updateList, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::OpenUpdate, [&frame] { openUpdate(frame); });
    frame.router().setHandler(cf::cmd::MarkDifferences, [&frame] { markDifferences(frame); });
    frame.router().setHandler(cf::cmd::ShowDifferencesName,
                              [&frame] { showDifferences(frame, cf::CompareSearch::ByName); });
    frame.router().setHandler(cf::cmd::ShowDifferencesFrequency,
                              [&frame] { showDifferences(frame, cf::CompareSearch::ByFrequency); });
})
