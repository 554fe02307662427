// "Open Update..." and the compare dialog of the "Show Differences" row
// commands. The workspace reads the update list and marks the differences.

#include "core/app/prepare_replace.h"
#include "core/base/command_ids.h"
#include "core/compare/update_list.h"
#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/compare/compare_dialog.h"

namespace {

constexpr std::size_t kTitleChars = 49;

void openUpdate(CMainFrame& frame) {
    cf::Workspace& ws = frame.workspace();
    if (!ws.prepareOpenUpdate())
        return;
    const cf::Lang lang = frame.language();
    filedialogs::Request request;
    request.caption = qtext::fromUtf8(cf::text(lang, cf::msg::OpenUpdateTitle)).left(kTitleChars);
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::App));
    request.filterText = qtext::fromUtf8(cf::text(lang, cf::msg::ListFileFilter));
    request.defaultSuffix = QStringLiteral("cxf");
    const std::string path = qtext::toPath(filedialogs::openFileName(&frame, request));
    if (path.empty() || cf::failed(ws.openUpdate(path)))
        return;
    frame.settings().setDirectory(cf::Dir::App, cf::directoryOfPath(path));
}

// The compare dialog for the current row of the update list. A take-over
// changes the main list, so the update rows are marked afresh afterwards.
void showDifferences(CMainFrame& frame, cf::CompareSearch search) {
    cf::Workspace& ws = frame.workspace();
    if (!ws.store().updateShown())
        return;
    CompareDialog dialog(frame, ws.selection().current, search, &frame);
    if (dialog.updateSlotFree())
        return;
    dialog.exec();
    if (dialog.tookOver())
        (void)ws.run(cf::cmd::MarkDifferences);
}

} // namespace

CHANFORGE_FRAME_EXTENSION(updateList, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::OpenUpdate, [&frame] { openUpdate(frame); });
    frame.router().setHandler(cf::cmd::ShowDifferencesName,
                              [&frame] { showDifferences(frame, cf::CompareSearch::ByName); });
    frame.router().setHandler(cf::cmd::ShowDifferencesFrequency,
                              [&frame] { showDifferences(frame, cf::CompareSearch::ByFrequency); });
})
