#pragma once
// The window's side of the box session. The session (core) is the only owner
// of the port and runs every box exchange on its worker thread; this object
// owns it for one main window, hands every call of the worker to the window
// through one queued-call helper (post), and never waits for the box: a
// command queues a job, and the job's result arrives on the window's
// thread later. While a job waits for the box, the status bar shows the wait
// with a Cancel button (Escape does the same).
//
// Box commands queue behind a running one; a command that needs the port
// while a tool window holds it ends that tool first (the session does).

#include "core/link/box_session.h"
#include "core/link/list_transfer.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CMainFrame;
class QLabel;
class QShortcut;

namespace boxaccess {

class BoxAccess : public QObject {
    Q_OBJECT

public:
    // The frame's box access, made on first use (a child of the frame).
    static BoxAccess& of(CMainFrame& frame);
    // The frame's box access if one was made.
    static BoxAccess* find(const CMainFrame& frame);

    explicit BoxAccess(CMainFrame& frame);
    // Calls off what runs, drops the queue, lets a tool close its exchange.
    ~BoxAccess() override;

    cf::BoxSession& session() { return *session_; }

    // The connection the frame's settings name ("ComPort", its device,
    // "BoxType"), with this run's redirection applied; the port is the
    // device itself, so the worker needs no table of devices.
    cf::BoxConnection connection();
    // The device the last connection() leads to, for messages.
    const std::string& devicePath() const { return devicePath_; }

    // For this run only, COMn leads to path (the demo's stand-in). The
    // settings are not touched.
    void redirectPort(int comPort, std::string path);
    void clearRedirection() { redirectPort_ = 0; }

    // Queues a job; its finished call runs on the window's thread.
    void submit(cf::BoxJob job);
    // call runs on the window's thread once no job is queued or running and
    // no tool holds the port.
    void whenIdle(std::function<void()> call);
    // Calls off the running job (the status bar's Cancel, Escape).
    void cancel();
    // Nothing queued or running, no tool open.
    bool idle() const { return session_->idle(); }
    // No job queued or running, and every call posted to the window has run
    // (tests wait for this after a command).
    bool settled();

    // The one way from the worker to the window: call runs on the window's
    // thread after every call posted before it, and never inside another
    // posted call (a message box shown by one holds the rest back until it
    // is closed). Safe from any thread; dropped when this object is gone.
    void post(std::function<void()> call);

    // Whether the line trace runs (as the last trace job left it).
    bool traceOn() const { return traceOn_; }
    void setTraceOn(bool on) { traceOn_ = on; }

    // The Cancel button of the status bar (tests).
    QPushButton* cancelButton() const { return cancel_; }

    // A tool window (its caption's text id) holds the box from its opening
    // until toolReleased: the status bar says which one holds it, on which
    // device, rather than showing a wait.
    void toolHolds(int tool, int captionId);
    void toolReleased(int tool);
    // What the status bar says about a tool holding the box; empty when
    // none does (tests).
    QString holderText() const;

    // Tests shorten the box's pauses and time-outs for every frame made
    // after this call (the code paths stay the same); the silence that ends a
    // reply stays at least silenceFloorMs (cf::Timing::silence).
    static void setTimingScaleForTests(double scale, long silenceFloorMs = 0);

private Q_SLOTS:
    // Queued from the worker by name: what crosses the threads is then only
    // Qt's own event, never an object built on the worker (the pending
    // calls go through pendingMutex_).
    void drain();
    void jobShown() { showWait(true); }
    void jobGone() { showWait(false); }

private:
    class Observer;
    void showWait(bool shown);
    void setBusyCursor(bool on);

    CMainFrame& frame_;
    std::unique_ptr<Observer> observer_;
    std::unique_ptr<cf::BoxSession> session_; // after the observer it reports to
    int redirectPort_ = 0;
    std::string redirectPath_;
    std::string devicePath_;
    bool traceOn_ = false;

    std::mutex pendingMutex_;
    std::deque<std::function<void()>> pending_;
    bool draining_ = false;
    int busyCursor_ = 0;
    QPointer<QPushButton> cancel_;
    QPointer<QLabel> holder_;
    int holderTool_ = 0;
    QShortcut* escape_ = nullptr;
};

} // namespace boxaccess
