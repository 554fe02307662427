#include "gui/link/box_link_commands.h"

#include "core/base/command_ids.h"
#include "core/link/box_commands.h"
#include "core/link/list_backup.h"
#include "core/link/list_transfer.h"
#include "core/model/text_helpers.h"
#include "core/text/catalogue.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"

#include <QCloseEvent>
#include <QObject>

using boxaccess::BoxAccess;

namespace boxcommands {

namespace {

constexpr int kNoEventAnswer = 60200;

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
    // Gestures, unsorted numbers and the save question come before the port opens.
    cf::Workspace& ws = frame.workspace();
    if (!ws.prepareReplace())
        return;
    BoxAccess& access = BoxAccess::instance();
    cf::ListFileContents contents;
    bool favouritesUnanswered = false;
    // A failure was reported where it happened; the list stays.
    if (cf::done(cf::receiveBoxList(access.link(), frame.prompter(), access.connection(frame),
                                    contents, favouritesUnanswered)))
        ws.takeBoxList(std::move(contents), favouritesUnanswered);
}

void sendToBox(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    cf::TransferOptions options;
    BoxAccess& access = BoxAccess::instance();
    options.connection = access.connection(frame);
    options.transferAsk = frame.settings().transferAsk != 0;
    cf::BackupRequest backup;
    backup.folder = cf::backupFolderFor(frame.settings().backupFolder);
    // A failure is reported where it happens; nothing here depends on it.
    (void)cf::uploadListWithBackup(frame.store(), access.link(), frame.prompter(), options,
                                   frame.settings().backupBeforeUpload != 0 ? &backup : nullptr,
                                   frame.host());
}

void showBoxVersion(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    frame.host().cancelGestures();
    BoxAccess& access = BoxAccess::instance();
    (void)cf::showBoxVersion(access.link(), frame.prompter(), access.connection(frame)); // reported
}

void switchToNumber(CMainFrame& frame, int number) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    BoxAccess& access = BoxAccess::instance();
    const cf::ChannelStore& store = frame.store();
    (void)cf::switchToChannel(access.link(), frame.prompter(), access.connection(frame), number,
                              store.radioShown, store.tvSlotCount); // reported
}

void switchToCurrentRow(CMainFrame& frame) {
    frame.host().cancelGestures();
    const cf::Workspace& ws = frame.workspace();
    const int row = ws.selection().current;
    if (!ws.rows().validRow(row))
        return;
    const auto number =
        cf::switchNumberForRow(ws.store().numbersUnsorted, row, ws.rows().label(row));
    if (number)
        switchToNumber(frame, *number);
}

void showEventInfo(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    BoxAccess& access = BoxAccess::instance();
    const cf::BoxConnection connection = access.connection(frame);
    std::string text;
    if (cf::failed(cf::fetchEventInfo(access.link(), frame.prompter(), connection, text)))
        return; // the port failure is reported
    cf::Prompter& prompter = frame.prompter();
    if (!text.empty()) {
        // The box's bytes are Latin-1; the prompter takes UTF-8.
        prompter.message(0, cf::latin1ToUtf8(text), cf::Icon::None);
        return;
    }
    // Run as the start-up tool this is all the user sees before the program
    // ends, so a box that did not answer is named with its device.
    prompter.message(
        kNoEventAnswer,
        cf::substitute1(cf::text(prompter.language(), kNoEventAnswer), access.devicePath()),
        cf::Icon::Warning);
}

} // namespace boxcommands

CHANFORGE_FRAME_EXTENSION(boxLinkCommands, [](CMainFrame& frame) {
    namespace cmd = cf::cmd;
    CommandRouter& router = frame.router();
    router.setHandler(cmd::LoadFromBox, [&frame] { boxcommands::loadFromBox(frame); });
    router.setHandler(cmd::SendToBox, [&frame] { boxcommands::sendToBox(frame); });
    router.setHandler(cmd::BoxSoftwareVersion, [&frame] { boxcommands::showBoxVersion(frame); });
    router.setHandler(cmd::SwitchToChannel, [&frame] { boxcommands::switchToCurrentRow(frame); });
    // A right double click names the number itself (row + 1, whatever the
    // number column says).
    router.setNumberHandler(cmd::SwitchToChannel,
                            [&frame](int number) { boxcommands::switchToNumber(frame, number); });
    router.setHandler(cmd::EventInfo, [&frame] { boxcommands::showEventInfo(frame); });
    frame.installEventFilter(new boxcommands::CloseGuard(&frame));
})
