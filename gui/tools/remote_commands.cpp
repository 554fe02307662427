// F8 (and the "-r" start switch): the remote control window, modeless beside
// the main window or modal with the main window minimised. The window is a
// tool of the box session: its port stays open between the key presses, and
// any other box command ends the window first.

#include "core/base/command_ids.h"
#include "core/link/box_exchange.h"
#include "core/link/pauses.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"
#include "gui/tools/remote_control_dialog.h"

#include <QPointer>

#include <memory>

using boxaccess::BoxAccess;

namespace {

struct RemoteRun {
    int tool = 0;
    QPointer<RemoteControlDialog> window;
};

// A key press: one line to the box on the tool's open port, nothing awaited.
void pressKey(BoxAccess& access, int tool, int key) {
    cf::BoxJob job;
    job.tool = tool;
    job.offersCancel = false;
    job.run = [key](cf::BoxJobContext& ctx) {
        (void)cf::sendKey(ctx.link, key); // the box confirms no key press
        return cf::Outcome::Done;
    };
    access.submit(std::move(job));
}

void openRemote(CMainFrame& frame, RemoteControlDialog::Mode mode) {
    BoxAccess& access = BoxAccess::of(frame);
    const cf::BoxConnection connection = access.connection();
    const bool modal = mode == RemoteControlDialog::Mode::Modal;
    auto run = std::make_shared<RemoteRun>();
    cf::BoxTool tool;
    // The modal window lets its last key leave the line; the session closes the port.
    tool.release = [modal](cf::BoxJobContext& ctx) {
        if (modal)
            ctx.link.timing.pause(cf::pauses::kBeforeClose);
    };
    // Another box command took the port: the window goes.
    tool.ended = [run] {
        if (run->window)
            run->window->reject();
    };
    run->tool = access.session().beginTool(std::move(tool));

    cf::BoxJob open;
    open.tool = run->tool;
    open.run = [connection](cf::BoxJobContext& ctx) {
        if (ctx.link.port.connectBox(connection.portName, false, connection.boxType) != 0) {
            cf::reportPortFailure(ctx.prompter, ctx.link.port);
            return cf::Outcome::Failed;
        }
        return cf::Outcome::Done;
    };
    open.finished = [&frame, &access, run, mode, modal](cf::Outcome outcome, bool) {
        // No window without the port, nor for a tool another command ended meanwhile.
        if (cf::failed(outcome) || !access.session().toolActive(run->tool)) {
            access.session().endTool(run->tool);
            return;
        }
        auto* window = new RemoteControlDialog(
            [&access, tool = run->tool](int key) { pressKey(access, tool, key); },
            frame.settingsStore(), frame.language(), mode, modal ? &frame : nullptr);
        run->window = window;
        const bool minimise =
            modal && frame.settings().closeWindow != 0 && frame.toolSwitch() != 'r';
        const Qt::WindowStates mainState = frame.windowState();
        if (minimise)
            frame.setWindowState(mainState | Qt::WindowMinimized);
        // The frame may be on its way out when its modeless window goes.
        QObject::connect(window, &QDialog::finished, window,
                         [frameAlive = QPointer<CMainFrame>(&frame),
                          accessAlive = QPointer<BoxAccess>(&access), run, minimise, mainState,
                          window] {
                             if (minimise && frameAlive)
                                 frameAlive->setWindowState(mainState);
                             // Keys pressed before the window went still go out.
                             if (accessAlive)
                                 accessAlive->session().endTool(run->tool, true);
                             window->deleteLater();
                         });
        if (modal)
            window->open();
        else
            window->show(); // no owner: beside the main window, not on top of it
    };
    access.submit(std::move(open));
}

void remoteControl(CMainFrame& frame) {
    if (frame.settings().closeWindow != 0 || frame.toolSwitch() == 'r') {
        openRemote(frame, RemoteControlDialog::Mode::Modal);
        return;
    }
    if (RemoteControlDialog* open = RemoteControlDialog::modeless()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    openRemote(frame, RemoteControlDialog::Mode::Modeless);
}

} // namespace

CHANFORGE_FRAME_EXTENSION(remoteCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::RemoteControl, [&frame] { remoteControl(frame); });
    // The window writes its placement into this frame's settings.
    QObject::connect(&frame, &QObject::destroyed, [] { RemoteControlDialog::endModeless(); });
})
