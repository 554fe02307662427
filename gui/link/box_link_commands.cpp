#include "gui/link/box_link_commands.h"

#include "core/base/command_ids.h"
#include "core/base/strings.h"
#include "core/link/box_commands.h"
#include "core/link/list_backup.h"
#include "core/link/list_transfer.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"

#include <QCloseEvent>
#include <QObject>

#include <memory>

using boxaccess::BoxAccess;

namespace boxcommands {

namespace {

// A window closed while a box job runs: the job is called off and the
// queue dropped, and the window closes once the last exchange has ended
// (so the box is left as after a failed exchange, never in the middle of one).
class CloseGuard : public QObject {
public:
    explicit CloseGuard(CMainFrame& frame) : QObject(&frame), frame_(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == &frame_) {
            BoxAccess& access = BoxAccess::of(frame_);
            if (access.session().jobsPending()) {
                event->ignore();
                access.session().cancelAll();
                cf::BoxJob closeAfter;
                closeAfter.usesPort = false;
                closeAfter.offersCancel = false;
                closeAfter.finished = [frame = &frame_](cf::Outcome, bool) { frame->close(); };
                access.submit(std::move(closeAfter));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CMainFrame& frame_;
};

// A job of the box commands: run on the worker, finished on the window's thread.
cf::BoxJob jobOf(std::function<cf::Outcome(cf::BoxJobContext&)> run,
                 std::function<void(cf::Outcome, bool)> finished = {}) {
    cf::BoxJob job;
    job.run = std::move(run);
    job.finished = std::move(finished);
    return job;
}

} // namespace

void loadFromBox(CMainFrame& frame) {
    // Gestures, unsorted numbers and the save question come before the port opens.
    cf::Workspace& ws = frame.workspace();
    if (!ws.prepareReplace())
        return;
    BoxAccess& access = BoxAccess::of(frame);
    const cf::BoxConnection connection = access.connection();
    struct Received {
        cf::ListFileContents contents;
        bool favouritesUnanswered = false;
    };
    auto received = std::make_shared<Received>();
    const std::uint64_t revision = frame.workspace().editCount();
    access.submit(jobOf(
        [connection, received](cf::BoxJobContext& ctx) {
            return cf::receiveBoxList(ctx.link, ctx.prompter, connection, received->contents,
                                      received->favouritesUnanswered);
        },
        [&frame, received, revision](cf::Outcome outcome, bool) {
            // A failure was reported and left the list as it was.
            if (cf::failed(outcome))
                return;
            // The list was edited while the box's list arrived: its changes
            // are asked about again before the box's list replaces it.
            cf::Workspace& workspace = frame.workspace();
            if (workspace.editCount() != revision && !workspace.prepareReplace())
                return;
            workspace.takeBoxList(std::move(received->contents), received->favouritesUnanswered);
        }));
}

void sendToBox(CMainFrame& frame) {
    frame.host().cancelGestures();
    const cf::ChannelStore& store = frame.store();
    if (!store.listLoaded || !store.mainList) {
        cf::report(frame.prompter(), cf::msg::LoadListFirst);
        return;
    }
    std::shared_ptr<cf::BackupRequest> backup;
    if (frame.settings().backupBeforeUpload != 0) {
        backup = std::make_shared<cf::BackupRequest>();
        backup->folder = cf::backupFolderFor(frame.settings().backupFolder);
        // The status bar is narrow for a path; the folder is in the question and the Options.
        backup->statusNamesFileOnly = true;
    }
    if (frame.settings().transferAsk != 0 &&
        frame.prompter().ask(cf::msg::SendListQuestion,
                             cf::sendQuestionText(frame.language(), backup.get()),
                             cf::Buttons::YesNo, cf::Icon::Question) != cf::Answer::Yes)
        return;
    BoxAccess& access = BoxAccess::of(frame);
    cf::TransferOptions options;
    options.connection = access.connection();
    options.transferAsk = false; // asked above
    // The list as it is now goes to the box, whatever the user does meanwhile.
    auto sent = std::make_shared<const cf::ChannelStore>(store);
    access.submit(jobOf([sent, options, backup](cf::BoxJobContext& ctx) {
        // A failure is reported where it happens. The worker has no host of
        // the window: its gestures were ended above, on the window's thread.
        return cf::uploadListWithBackup(*sent, ctx.link, ctx.prompter, options, backup.get(),
                                        cf::quietHost());
    }));
}

void showBoxVersion(CMainFrame& frame) {
    frame.host().cancelGestures();
    BoxAccess& access = BoxAccess::of(frame);
    const cf::BoxConnection connection = access.connection();
    access.submit(jobOf([connection](cf::BoxJobContext& ctx) {
        return cf::showBoxVersion(ctx.link, ctx.prompter, connection); // reported
    }));
}

void switchToNumber(CMainFrame& frame, int number) {
    BoxAccess& access = BoxAccess::of(frame);
    const cf::ChannelStore& store = frame.store();
    const cf::BoxConnection connection = access.connection();
    const bool radio = store.radioShown;
    const int tvSlots = store.tvSlotCount;
    cf::BoxJob job = jobOf([connection, number, radio, tvSlots](cf::BoxJobContext& ctx) {
        return cf::switchToChannel(ctx.link, ctx.prompter, connection, number, radio,
                                   tvSlots); // reported
    });
    job.offersCancel = false; // one line out, nothing awaited
    access.submit(std::move(job));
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
    BoxAccess& access = BoxAccess::of(frame);
    const cf::BoxConnection connection = access.connection();
    auto text = std::make_shared<std::string>();
    access.submit(jobOf(
        [connection, text](cf::BoxJobContext& ctx) {
            return cf::fetchEventInfo(ctx.link, ctx.prompter, connection, *text);
        },
        [&frame, text](cf::Outcome outcome, bool cancelled) {
            // The port failure is reported; a called-off wait says so itself.
            if (cf::failed(outcome) || cancelled)
                return;
            cf::Prompter& prompter = frame.prompter();
            if (!text->empty()) {
                // The box's bytes are Latin-1; the prompter takes UTF-8.
                prompter.message(0, cf::latin1ToUtf8(*text), cf::Icon::None);
                return;
            }
            // Run as the start-up tool this is all the user sees before the
            // program ends, so a box that did not answer is named with its device.
            prompter.message(cf::msg::NoEventInfo,
                             cf::substitute1(cf::text(prompter.language(), cf::msg::NoEventInfo),
                                             BoxAccess::of(frame).devicePath()),
                             cf::Icon::Warning);
        }));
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
    frame.installEventFilter(new boxcommands::CloseGuard(frame));
})
