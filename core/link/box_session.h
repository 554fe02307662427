#pragma once
// The box session: the only owner of the box port. Every exchange with the
// box runs as a job on the session's one worker thread, one job at a time,
// in the order the jobs were given. What a job shows (messages, status
// texts, progress, the wait cursor) and its result reach the front end
// through one observer; a front end with a thread of its own (the window)
// hands those calls over to it in order, and never waits for the box. The
// command line simply waits for its job.
//
// Any job can be called off (cancel()): its waits end at once, it ends as a
// failed exchange would (the closing commands still go out, but nobody
// waits for their answers), it reports no failure, and the session says
// "Cancelled.".
//
// A tool (the remote control, the teletext viewer) keeps the port open
// between its jobs. A job of anyone else first ends the tool that holds the
// port: its closing exchange runs and the front end hears that the tool was
// ended, so one feature holds the port at a time.

#include "core/base/timing.h"
#include "core/link/box_port.h"
#include "core/link/protocol.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cf {

// What the session tells its front end. Every call comes from the session's
// worker thread, in the order things happen.
class BoxObserver {
public:
    virtual ~BoxObserver() = default;
    // The language of the texts jobs format.
    virtual Lang language() const = 0;

    // What the running job shows: the calls of core's Prompter seam, except
    // questions (a job asks nothing; its command asked before queueing it).
    virtual void message(int id, const std::string& text, Icon icon) = 0;
    virtual void status(const std::string& text) = 0;
    virtual void notice(const std::string& text) { status(text); }
    virtual void progressBegin(int minimum, int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    virtual void progressLabel(const std::string& text) { (void)text; }
    virtual void waitBegin() = 0;
    virtual void waitEnd() = 0;

    // A job that offers Cancel began, or ended (cancelled: it was called off
    // before it could finish).
    virtual void jobBegan() {}
    virtual void jobEnded(bool cancelled) { (void)cancelled; }

    // Runs call where the front end keeps its state (a job's result, a tool
    // that was ended), after everything told before it.
    virtual void deliver(std::function<void()> call) = 0;
};

class BoxSession;

// What a job works with on the worker thread.
struct BoxJobContext {
    BoxLink& link;
    Prompter& prompter; // forwards to the observer
    BoxSession& session;
    [[nodiscard]] bool cancelled() const { return link.timing.cancelled(); }
    // For a job whose Cancel is its normal end (the software update's
    // Close): true when it was called off, and its closing steps wait again
    // (a later Cancel no longer reaches them).
    [[nodiscard]] bool takeCancel();
};

struct BoxJob {
    // The exchange, on the worker thread.
    std::function<Outcome(BoxJobContext&)> run;
    // Delivered after the job: its outcome, and whether it was called off
    // (then it failed and reported nothing). Also delivered, as cancelled,
    // for a job that was dropped before it ran.
    std::function<void(Outcome, bool cancelled)> finished;
    // The tool whose open port the job uses; 0 for a job that opens and
    // closes the port itself.
    int tool = 0;
    // The front end shows the wait with a Cancel button while the job runs
    // (not for key presses and the background poll, which wait for nothing;
    // any running job can still be called off).
    bool offersCancel = true;
    // False for a job that does not touch the line (it ends no tool).
    bool usesPort = true;
};

struct BoxTool {
    // The tool's closing exchange (its last commands, closing the port); on
    // the worker thread, never called off.
    std::function<void(BoxJobContext&)> release;
    // Delivered when the session ended the tool because another job needed
    // the port (the front end closes the tool's window; the port is closed).
    std::function<void()> ended;
};

class BoxSession {
public:
    explicit BoxSession(BoxObserver& observer,
                        std::unique_ptr<SerialDevice> device = makeSystemSerialDevice());
    // shutdown().
    ~BoxSession();
    BoxSession(const BoxSession&) = delete;
    BoxSession& operator=(const BoxSession&) = delete;

    // ---- from the front end (any thread) ------------------------------------
    void submit(BoxJob job);
    // Submits the job and waits for its end; whileWaiting runs every few
    // milliseconds meanwhile (the command line looks at signals there). Only
    // for front ends whose observer delivers at once, on the worker.
    Outcome runAndWait(BoxJob job, bool* cancelled = nullptr,
                       const std::function<void()>& whileWaiting = {});
    // Calls off the running job (a tool's closing exchange runs whole).
    void cancel();
    // Calls off the running job and drops every queued one.
    void cancelAll();
    // Nothing queued or running and no tool holds the port.
    [[nodiscard]] bool idle() const;
    // A job is queued or running (a tool that only holds the port is not).
    [[nodiscard]] bool jobsPending() const;
    // call is delivered once the session is idle (at once when it is).
    void whenIdle(std::function<void()> call);

    // A tool that will hold the port between its jobs; its id for the jobs.
    int beginTool(BoxTool tool);
    // The tool is done: its running job is called off, its queued jobs and
    // timers are dropped, and its closing exchange is queued. Nothing is
    // delivered to ended. With finishQueued its queued jobs still run first
    // (key presses the user made before closing the window).
    void endTool(int tool, bool finishQueued = false);
    [[nodiscard]] bool toolActive(int tool) const;

    // Ends the session: calls off the running job, drops the queue, runs the
    // closing exchange of a tool that holds the port, closes the port and
    // ends the worker. Called by the destructor; later jobs are dropped.
    void shutdown();

    // Set up before jobs run (or from a job): the port's device table and
    // trace, the timing's scale.
    BoxPort& port() { return port_; }
    void setTimingScale(double scale) { timing_.setScale(scale); }
    void setSilenceFloor(long ms) { timing_.setSilenceFloor(ms); }
    [[nodiscard]] const Timing& timing() const { return timing_; }

    // ---- from a job, on the worker ------------------------------------------
    // The link and prompter every job gets in its context.
    BoxLink& link() { return link_; }
    Prompter& jobPrompter();
    // Runs job after baseMs (of the session's timing), when no other job is
    // queued; its id for unschedule. A timer of a tool goes with the tool.
    int schedule(long baseMs, BoxJob job);
    void unschedule(int timer);

private:
    friend struct BoxJobContext;
    bool takeCancel();

    class JobPrompter;
    class SessionTiming : public Timing {
    public:
        explicit SessionTiming(const BoxSession& s) : s_(s) {}
        void pause(long baseMs) const override;
        bool cancelled() const override { return s_.cancelRequested_.load(); }

    private:
        const BoxSession& s_;
    };
    struct Timer {
        int id;
        std::chrono::steady_clock::time_point due;
        BoxJob job;
    };
    struct ToolEntry {
        BoxTool tool;
        bool ending = false;
        bool finishQueued = false; // ending, but its queued jobs still run
    };
    // A queued job, or the closing exchange of a tool (release != 0).
    struct Item {
        BoxJob job;
        int release = 0;
    };

    void work();
    // With the lock held: the next job to run, or false when there is none
    // now (next is when a timer falls due).
    bool takeNext(Item& item, std::chrono::steady_clock::time_point& next);
    void runJob(BoxJob& job, std::unique_lock<std::mutex>& lk);
    void releaseTool(int tool, bool deliverEnded, std::unique_lock<std::mutex>& lk);
    // With the lock held: the tool's queued jobs and timers go to dropped_.
    void dropToolWork(int tool);
    // With the lock held, released while delivering: the dropped jobs'
    // results, then (when idle) the idle calls.
    void deliverPending(std::unique_lock<std::mutex>& lk);
    bool idleLocked() const;

    BoxObserver& observer_;
    SessionTiming timing_;
    BoxPort port_;
    BoxLink link_;
    std::unique_ptr<JobPrompter> prompter_;

    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    std::deque<Item> queue_;
    std::vector<Timer> timers_;
    std::vector<BoxJob> dropped_;
    std::map<int, ToolEntry> tools_;
    std::vector<std::function<void()>> idleCalls_;
    int holder_ = 0;       // the tool whose port is open (worker only)
    int runningTool_ = -1; // the tool of the running job, -1 while none runs
    bool running_ = false;
    bool releasing_ = false;   // a tool's closing exchange runs
    bool cancelTaken_ = false; // the running job handles its Cancel itself now
    bool quit_ = false;
    int nextTool_ = 0;
    int nextTimer_ = 0;
    std::atomic<bool> cancelRequested_{false};
    std::thread worker_;
};

} // namespace cf
