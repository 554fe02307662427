// F7 (and the "-t" start switch): the teletext viewer on the box's port for
// as long as its modal window is open.

#include "core/base/command_ids.h"
#include "core/link/box_exchange.h"
#include "core/tools/teletext_session.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"
#include "gui/tools/teletext_viewer.h"

using boxaccess::BoxAccess;

namespace {

void runTeletextViewer(CMainFrame& frame) {
    BoxAccess::Operation op;
    if (!op.ok())
        return;
    BoxAccess& access = BoxAccess::instance();
    cf::BoxExchange exchange(access.link(), frame.prompter(), access.connection(frame));
    if (!exchange.ok())
        return; // "Cannot initialize COM port." is reported
    cf::AppSettings& settings = frame.settings();
    cf::TeletextSession session(access.link(), frame.prompter(),
                                cf::TeletextOptions::fromBits(settings.ttxControl));
    TeletextViewer viewer(session, frame.prompter(), frame.language(), settings.ttxFont,
                          settings.directory(cf::Dir::Ttx), &frame);
    session.setReadyCallback(viewer.readyCallback());
    if (cf::failed(session.open()))
        return; // "Internal error !" is reported; the exchange closes the port

    const Qt::WindowStates mainState = frame.windowState();
    if (settings.closeWindow != 0 && frame.toolSwitch() == 0)
        frame.setWindowState(mainState | Qt::WindowMinimized);
    viewer.run();
    if (frame.toolSwitch() == 0)
        frame.setWindowState(mainState);

    settings.ttxControl = session.options().bits();
    settings.ttxFont = viewer.characterSet();
    session.close();
}

} // namespace

CHANFORGE_FRAME_EXTENSION(teletextCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::Teletext, [&frame] { runTeletextViewer(frame); });
})
