// F8 (and the "-r" start switch): the remote control window, modeless beside
// the main window or modal with the main window minimised.

#include "core/base/command_ids.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"
#include "gui/tools/remote_control_dialog.h"

using boxaccess::BoxAccess;

namespace {

bool connectPort(CMainFrame& frame) {
    BoxAccess& access = BoxAccess::instance();
    const cf::BoxConnection c = access.connection(frame);
    if (access.port().connectBox(c.portName, false, c.boxType) != 0) {
        cf::report(frame.prompter(), 108);
        return false;
    }
    return true;
}

bool runModal(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok() || !connectPort(frame))
        return false;
    BoxAccess& access = BoxAccess::instance();
    const bool minimise = frame.settings().closeWindow != 0 && frame.toolSwitch() != 'r';
    const Qt::WindowStates mainState = frame.windowState();
    if (minimise)
        frame.setWindowState(mainState | Qt::WindowMinimized);
    {
        RemoteControlDialog dialog(access.link(), frame.settingsStore(), frame.language(),
                                   RemoteControlDialog::Mode::Modal, &frame);
        dialog.exec();
    }
    if (minimise)
        frame.setWindowState(mainState);
    access.timing().pause(100);
    access.port().closeBoxPort();
    return true;
}

void remoteControl(CMainFrame& frame) {
    if (frame.settings().closeWindow != 0 || frame.toolSwitch() == 'r') {
        (void)runModal(frame);
        return;
    }
    if (RemoteControlDialog* open = RemoteControlDialog::modeless()) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    if (BoxAccess::instance().busy() || !connectPort(frame))
        return;
    // No owner: the window stays beside the main window, not on top of it.
    auto* dialog = new RemoteControlDialog(BoxAccess::instance().link(), frame.settingsStore(),
                                           frame.language(), RemoteControlDialog::Mode::Modeless);
    dialog->show();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(remoteCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::RemoteControl, [&frame] { remoteControl(frame); });
    // Every other box command takes the port from the modeless window.
    BoxAccess::instance().port().beforeConnect = [] { RemoteControlDialog::endModeless(); };
    // The window writes its placement into this frame's settings.
    QObject::connect(&frame, &QObject::destroyed, [] { RemoteControlDialog::endModeless(); });
})
