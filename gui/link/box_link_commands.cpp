#include "gui/link/box_link_commands.h"

#include "core/app/command_ids.h"
#include "core/link/box_commands.h"
#include "core/link/list_transfer.h"

#include "gui/app/file_commands.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"
#include "gui/view/row_list_view.h"

#include <QCloseEvent>
#include <QObject>

using boxaccess::BoxAccess;

namespace boxcommands {

namespace {

// Every box command first ends a pending row pick and a row drag.
void endRowGestures(CMainFrame& frame) {
    if (CRowListView* view = frame.view()) {
        view->endRowPickMode();
        view->cancelDrag();
    }
}

// Keeps the window from closing while a box operation waits for the box
// (the window is painted meanwhile, so a close request can arrive).
class CloseGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && BoxAccess::instance().busy()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void loadFromBox(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    cf::DownloadHooks hooks;
    hooks.endRowDrag = [&frame] { endRowGestures(frame); };
    hooks.resolveUnsortedNumbers = [&frame] { return frame.resolveUnsortedNumbers(); };
    hooks.saveAs = [&frame] { return frame.fileCommands().saveAs(); };
    hooks.rebuildView = [&frame] { frame.rebuildAfterLoad(); };
    hooks.refreshTitleBar = [&frame] { frame.refreshTitleBar(); };
    cf::TransferOptions options;
    BoxAccess& access = BoxAccess::instance();
    options.connection = access.connection(frame);
    cf::downloadList(frame.store(), frame.document(), access.link(), frame.prompter(), options,
                     hooks);
}

void sendToBox(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    cf::UploadHooks hooks;
    hooks.endRowDrag = [&frame] { endRowGestures(frame); };
    cf::TransferOptions options;
    BoxAccess& access = BoxAccess::instance();
    options.connection = access.connection(frame);
    options.transferAsk = frame.settings().transferAsk != 0;
    cf::uploadList(frame.store(), access.link(), frame.prompter(), options, hooks);
}

void showBoxVersion(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    endRowGestures(frame);
    BoxAccess& access = BoxAccess::instance();
    cf::showBoxVersion(access.link(), frame.prompter(), access.connection(frame));
}

void switchToNumber(CMainFrame& frame, int number) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    BoxAccess& access = BoxAccess::instance();
    const cf::ChannelStore& store = frame.store();
    cf::switchToChannel(access.link(), frame.prompter(), access.connection(frame), number,
                        store.radioShown, store.tvSlotCount);
}

void switchToCurrentRow(CMainFrame& frame) {
    endRowGestures(frame);
    CRowListView* view = frame.view();
    if (view == nullptr)
        return;
    const int row = view->currentRow();
    if (!view->rows().validRow(row))
        return;
    const auto number =
        cf::switchNumberForRow(frame.store().numbersUnsorted, row, view->rows().label(row));
    if (number)
        switchToNumber(frame, *number);
}

void showEventInfo(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    BoxAccess& access = BoxAccess::instance();
    cf::readEventInfo(access.link(), frame.prompter(), access.connection(frame));
}

} // namespace boxcommands

CHANFORGE_FRAME_EXTENSION(boxLinkCommands, [](CMainFrame& frame) {
    namespace cmd = cf::cmd;
    CommandRouter& router = frame.router();
    router.setHandler(cmd::LoadFromBox, [&frame] { boxcommands::loadFromBox(frame); });
    router.setHandler(cmd::SendToBox, [&frame] { boxcommands::sendToBox(frame); });
    router.setHandler(cmd::BoxSoftwareVersion, [&frame] { boxcommands::showBoxVersion(frame); });
    router.setHandler(cmd::SwitchToChannel, [&frame] { boxcommands::switchToCurrentRow(frame); });
    frame.setToolHook('e', [&frame] { boxcommands::showEventInfo(frame); });

    // A right double click tunes row + 1 whatever the number column says, so
    // it does not go through the command (which reads that column).
    if (CRowListView* view = frame.view()) {
        QObject::disconnect(view, &CRowListView::switchToChannelNumber, &frame, nullptr);
        QObject::connect(view, &CRowListView::switchToChannelNumber, &frame, [&frame](int number) {
            boxcommands::switchToNumber(frame, number);
            frame.updateCommandStates();
        });
    }
    frame.installEventFilter(new boxcommands::CloseGuard(&frame));
})
