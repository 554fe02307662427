// F7 (and the "-t" start switch): the teletext viewer, a tool of the box
// session that holds the port for as long as its window is open. The
// viewer's session runs on the box's worker; the window queues its calls
// there and is shown what changed.

#include "core/base/command_ids.h"
#include "core/link/box_exchange.h"
#include "core/tools/teletext_session.h"

#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/link/box_access.h"
#include "gui/tools/teletext_viewer.h"

#include <QApplication>
#include <QPointer>

#include <memory>

using boxaccess::BoxAccess;

namespace {

// What the window and the worker share for one run of the viewer. The
// session is used on the worker only; the window only on the window's thread.
class TeletextRun : public cf::TeletextObserver, public std::enable_shared_from_this<TeletextRun> {
public:
    explicit TeletextRun(BoxAccess& access) : access_(access) {}

    // On the worker: hand the copy to the window.
    void viewChanged(const cf::TeletextView& view) override {
        access_.post([self = shared_from_this(), view] {
            if (self->viewer)
                self->viewer->showView(view);
        });
    }
    void newPageArrived() override {
        access_.post([] { QApplication::beep(); });
    }

    int tool = 0;
    std::unique_ptr<cf::TeletextSession> session;
    QPointer<TeletextViewer> viewer; // the window's thread only

private:
    BoxAccess& access_;
};

void runTeletextViewer(CMainFrame& frame) {
    BoxAccess& access = BoxAccess::of(frame);
    const cf::BoxConnection connection = access.connection();
    cf::AppSettings& settings = frame.settings();
    auto run = std::make_shared<TeletextRun>(access);

    cf::BoxTool tool;
    // Teletext off on the box (unless it is hidden already), then the port closes.
    tool.release = [run](cf::BoxJobContext&) {
        run->session->close();
        run->session->setObserver(nullptr);
    };
    tool.ended = [run] {
        if (run->viewer)
            run->viewer->reject();
    };
    run->tool = access.session().beginTool(std::move(tool));
    run->session = std::make_unique<cf::TeletextSession>(
        access.session(), run->tool, cf::TeletextOptions::fromBits(settings.ttxControl));
    run->session->setObserver(run.get());

    cf::BoxJob open;
    open.tool = run->tool;
    open.run = [run, connection](cf::BoxJobContext& ctx) {
        if (ctx.link.port.connectBox(connection.portName, false, connection.boxType) != 0) {
            cf::reportPortFailure(ctx.prompter, ctx.link.port);
            return cf::Outcome::Failed;
        }
        run->session->open();
        return cf::Outcome::Done;
    };
    open.finished = [&frame, &access, run](cf::Outcome outcome, bool) {
        // No window without the port ("Cannot initialize COM port." is reported).
        if (cf::failed(outcome) || !access.session().toolActive(run->tool)) {
            access.session().endTool(run->tool);
            return;
        }
        cf::AppSettings& frameSettings = frame.settings();
        auto queue = [&access, run](TeletextViewer::SessionCall call, std::function<void()> done) {
            cf::BoxJob job;
            job.tool = run->tool;
            job.offersCancel = false; // Escape closes the viewer, which calls off its wait
            job.run = [run, call = std::move(call)](cf::BoxJobContext&) {
                call(*run->session);
                return cf::Outcome::Done;
            };
            job.finished = [done = std::move(done)](cf::Outcome, bool) {
                if (done)
                    done();
            };
            access.submit(std::move(job));
        };
        auto* viewer =
            new TeletextViewer(queue, frame.prompter(), frame.language(), frameSettings.ttxFont,
                               frameSettings.directory(cf::Dir::Ttx), &frame);
        run->viewer = viewer;
        const Qt::WindowStates mainState = frame.windowState();
        const bool minimise = frameSettings.closeWindow != 0 && frame.toolSwitch() == 0;
        if (minimise)
            frame.setWindowState(mainState | Qt::WindowMinimized);
        QObject::connect(viewer, &QDialog::finished, viewer,
                         [frameAlive = QPointer<CMainFrame>(&frame),
                          accessAlive = QPointer<BoxAccess>(&access), run, viewer, mainState] {
                             if (frameAlive) {
                                 cf::AppSettings& s = frameAlive->settings();
                                 // Options the session never showed are the stored ones still.
                                 if (viewer->view().mode != -1)
                                     s.ttxControl = viewer->view().options.bits();
                                 s.ttxFont = viewer->characterSet();
                                 if (frameAlive->toolSwitch() == 0)
                                     frameAlive->setWindowState(mainState);
                             }
                             if (accessAlive)
                                 accessAlive->session().endTool(run->tool);
                             viewer->deleteLater();
                         });
        viewer->start();
    };
    access.submit(std::move(open));
}

} // namespace

CHANFORGE_FRAME_EXTENSION(teletextCommands, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::Teletext, [&frame] { runTeletextViewer(frame); });
})
