/*
 * Runs every exchange with the box on one worker thread. submit and schedule put jobs into queue_
 * or timers_ under m_. work() takes them one at a time and runs each unlocked, with the link, a
 * prompter that forwards to the observer, and the session. A tool keeps the port between its jobs,
 * and a port job of anyone else first runs that tool's release exchange. After each step,
 * deliverPending hands dropped jobs and idle calls to the observer with the lock released. Cancel
 * is one atomic flag that SessionTiming::pause waits on, so setting it and notifying cv_ ends a
 * pausing job's wait.
 */
#include "core/link/box_session.h"

#include "core/text/catalogue.h"
#include "core/text/message_ids.h"

#include <algorithm>

namespace cf {

namespace {

// How often runAndWait looks at its whileWaiting.
constexpr auto kWaitSlice = std::chrono::milliseconds(20);

} // namespace

// The prompter jobs talk to: everything goes to the observer. A job that
// was called off reports no failure: the user ended it.
class BoxSession::JobPrompter : public Prompter {
public:
    explicit JobPrompter(BoxSession& s) : s_(s) {}
    Lang language() const override { return s_.observer_.language(); }
    void message(int id, std::string_view text, Icon icon) override {
        // Once a Cancel is asked for, warnings and errors of the called-off job are swallowed;
        // other icons still reach the observer.
        if (s_.cancelRequested_.load() && (icon == Icon::Warning || icon == Icon::Error))
            return;
        s_.observer_.message(id, std::string(text), icon);
    }
    // Always answers Cancel, so a job that asks anyway takes the cancel path.
    Answer ask(int, std::string_view, Buttons, Icon) override {
        // Questions are asked before a job is queued; none is left to ask here.
        return Answer::Cancel;
    }
    void status(std::string_view text) override { s_.observer_.status(std::string(text)); }
    void notice(std::string_view text) override { s_.observer_.notice(std::string(text)); }
    void progressBegin(int minimum, int maximum) override {
        s_.observer_.progressBegin(minimum, maximum);
    }
    void progressStep() override { s_.observer_.progressStep(); }
    void progressEnd() override { s_.observer_.progressEnd(); }
    void beginWait() override { s_.observer_.waitBegin(); }
    void endWait() override { s_.observer_.waitEnd(); }

private:
    BoxSession& s_;
};

// Runs on the worker while the job holds no lock, so taking m_ here cannot block the worker
// itself; cancel() notifies cv_, which ends this wait before the scaled time is up.
void BoxSession::SessionTiming::pause(long baseMs) const {
    std::unique_lock lk(s_.m_);
    s_.cv_.wait_for(lk, scaled(baseMs), [this] { return s_.cancelRequested_.load(); });
}

// timing_ and port_ are built before link_, which refers to both; the worker thread is started
// last, in the body, after every other member exists.
BoxSession::BoxSession(BoxObserver& observer, std::unique_ptr<SerialDevice> device)
    : observer_(observer), timing_(*this), port_(std::move(device)), link_{port_, timing_, {}},
      prompter_(std::make_unique<JobPrompter>(*this)) {
    port_.setTiming(&timing_);
    worker_ = std::thread([this] { work(); });
}

// shutdown joins the worker before any member it uses is destroyed.
BoxSession::~BoxSession() {
    shutdown();
}

Prompter& BoxSession::jobPrompter() {
    return *prompter_;
}

void BoxSession::submit(BoxJob job) {
    {
        std::lock_guard lk(m_);
        // After shutdown the job is not queued; its finished still hears Failed and cancelled,
        // through the observer.
        if (!quit_) {
            // release 0 marks an ordinary job rather than a tool's closing exchange.
            queue_.push_back({std::move(job), 0});
            cv_.notify_all();
            return;
        }
    }
    // The session has ended: the job is dropped, and told so at once.
    if (job.finished)
        observer_.deliver([f = std::move(job.finished)] { f(Outcome::Failed, true); });
}

Outcome BoxSession::runAndWait(BoxJob job, bool* cancelled,
                               const std::function<void()>& whileWaiting) {
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        Outcome outcome = Outcome::Failed;
        bool cancelled = false;
    };
    // Held by shared_ptr because the finished callback lives on in the worker and the observer's
    // delivery, and may be destroyed after this call returns.
    auto state = std::make_shared<State>();
    // The caller's own finished runs first; only then is done set, so the caller's callback has
    // already run when runAndWait returns.
    job.finished = [state, then = std::move(job.finished)](Outcome o, bool c) {
        if (then)
            then(o, c);
        std::lock_guard lk(state->m);
        state->done = true;
        state->outcome = o;
        state->cancelled = c;
        state->cv.notify_all();
    };
    submit(std::move(job));
    std::unique_lock lk(state->m);
    while (!state->done) {
        // Wakes at least every kWaitSlice (20 ms) so that whileWaiting gets its turn even when
        // nothing is delivered.
        state->cv.wait_for(lk, kWaitSlice);
        // done is checked again because finished may have run during the wait. state->m is
        // released around whileWaiting so finished can still mark the job done meanwhile.
        if (whileWaiting && !state->done) {
            lk.unlock();
            whileWaiting();
            lk.lock();
        }
    }
    if (cancelled)
        *cancelled = state->cancelled;
    return state->outcome;
}

bool BoxJobContext::takeCancel() {
    return session.takeCancel();
}

// Sets cancelTaken_, so cancel() stops setting the flag for the rest of this job; runJob clears
// cancelTaken_ for the next one. Clears the flag and returns its old value. For example, after one
// Cancel this returns true, and the job's later pauses run their full time.
bool BoxSession::takeCancel() {
    std::lock_guard lk(m_);
    cancelTaken_ = true;
    return cancelRequested_.exchange(false);
}

void BoxSession::cancel() {
    std::lock_guard lk(m_);
    // Acts only while an ordinary job runs that has not taken its cancel. Queued jobs are
    // untouched.
    if (running_ && !releasing_ && !cancelTaken_) {
        cancelRequested_ = true;
        cv_.notify_all();
    }
}

void BoxSession::cancelAll() {
    std::lock_guard lk(m_);
    if (running_ && !releasing_ && !cancelTaken_)
        cancelRequested_ = true;
    // Only ordinary jobs are dropped; queued release items stay, so tools that were ended still
    // run their closing exchange.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->release == 0) {
            dropped_.push_back(std::move(it->job));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    // Wakes the worker, which delivers the dropped jobs' results even when it was idle.
    cv_.notify_all();
}

bool BoxSession::idleLocked() const {
    // Any begun tool that has not been released counts as busy, as does a pending timer.
    return queue_.empty() && !running_ && tools_.empty() && timers_.empty();
}

bool BoxSession::idle() const {
    std::lock_guard lk(m_);
    return idleLocked();
}

bool BoxSession::jobsPending() const {
    std::lock_guard lk(m_);
    const bool queuedJob = std::any_of(queue_.begin(), queue_.end(),
                                       [](const Item& item) { return item.release == 0; });
    // Release items and a tool's closing exchange do not count as pending jobs.
    return queuedJob || (running_ && !releasing_);
}

void BoxSession::whenIdle(std::function<void()> call) {
    std::lock_guard lk(m_);
    idleCalls_.push_back(std::move(call));
    // The worker delivers the call, through the observer, once idleLocked holds.
    cv_.notify_all();
}

int BoxSession::beginTool(BoxTool tool) {
    std::lock_guard lk(m_);
    // Ids start at 1, so 0 stays free for "no tool" in BoxJob::tool and holder_.
    const int id = ++nextTool_;
    tools_[id] = {std::move(tool), false};
    return id;
}

void BoxSession::endTool(int tool, bool finishQueued) {
    std::lock_guard lk(m_);
    const auto it = tools_.find(tool);
    // A second endTool for the same tool does nothing.
    if (it == tools_.end() || it->second.ending)
        return;
    it->second.ending = true;
    it->second.finishQueued = finishQueued;
    if (!finishQueued) {
        if (running_ && !releasing_ && !cancelTaken_ && runningTool_ == tool)
            cancelRequested_ = true;
        dropToolWork(tool);
    }
    // The release item goes behind anything already queued. With finishQueued, the tool's earlier
    // jobs therefore run before it closes.
    queue_.push_back({BoxJob{}, tool});
    cv_.notify_all();
}

bool BoxSession::toolActive(int tool) const {
    std::lock_guard lk(m_);
    const auto it = tools_.find(tool);
    return it != tools_.end() && !it->second.ending;
}

void BoxSession::shutdown() {
    {
        std::lock_guard lk(m_);
        // A second call, such as from the destructor after an explicit shutdown, finds the worker
        // joined and returns.
        if (!worker_.joinable())
            return;
        quit_ = true;
        if (running_ && !releasing_ && !cancelTaken_)
            cancelRequested_ = true;
        for (auto& item : queue_)
            if (item.release == 0)
                dropped_.push_back(std::move(item.job));
        // Release items are discarded too; the worker itself releases the tool that holds the port
        // once it leaves its loop.
        queue_.clear();
        for (auto& t : timers_)
            dropped_.push_back(std::move(t.job));
        timers_.clear();
        cv_.notify_all();
    }
    worker_.join();
}

int BoxSession::schedule(long baseMs, BoxJob job) {
    std::lock_guard lk(m_);
    const int id = ++nextTimer_;
    // After shutdown an id is still handed out, but no timer stands behind it, so unschedule of it
    // does nothing.
    if (quit_)
        return id;
    timers_.push_back(
        {id, std::chrono::steady_clock::now() + timing_.scaled(baseMs), std::move(job)});
    cv_.notify_all();
    return id;
}

void BoxSession::unschedule(int timer) {
    BoxJob gone; // its captures may lock this session when they go: after the lock
    std::lock_guard lk(m_);
    const auto it = std::find_if(timers_.begin(), timers_.end(),
                                 [timer](const Timer& t) { return t.id == timer; });
    if (it == timers_.end())
        return;
    gone = std::move(it->job);
    timers_.erase(it);
}

// Items with release != 0 are skipped, so the tool's own closing exchange stays queued.
void BoxSession::dropToolWork(int tool) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->release == 0 && it->job.tool == tool) {
            dropped_.push_back(std::move(it->job));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->job.tool == tool) {
            dropped_.push_back(std::move(it->job));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool BoxSession::takeNext(Item& item, std::chrono::steady_clock::time_point& next) {
    // The queue always goes first, so a timer fires only when nothing else is queued.
    if (!queue_.empty()) {
        item = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }
    // After quit no timer fires.
    if (quit_ || timers_.empty())
        return false;
    auto earliest = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // For example, with timers due in 50 ms and 10 ms ago, the one 10 ms overdue is taken; with
    // only the first, next is set to its due time and the worker sleeps until then.
    if (earliest->due > std::chrono::steady_clock::now()) {
        next = earliest->due;
        return false;
    }
    item = {std::move(earliest->job), 0};
    timers_.erase(earliest);
    return true;
}

void BoxSession::deliverPending(std::unique_lock<std::mutex>& lk) {
    std::vector<BoxJob> dropped;
    dropped.swap(dropped_);
    std::vector<std::function<void()>> calls;
    // Idle calls go out only while the session is idle; otherwise they wait for a later pass.
    if (idleLocked() && dropped_.empty())
        calls.swap(idleCalls_);
    if (dropped.empty() && calls.empty())
        return;
    // Unlocked while delivering, because observer calls may reenter the session. Dropped results
    // go out before the idle calls.
    lk.unlock();
    for (auto& job : dropped)
        if (job.finished)
            observer_.deliver([f = std::move(job.finished)] { f(Outcome::Failed, true); });
    for (auto& call : calls)
        observer_.deliver(std::move(call));
    // What the jobs captured goes here, unlocked: it may talk to the session.
    dropped.clear();
    calls.clear();
    lk.lock();
}

void BoxSession::releaseTool(int tool, bool deliverEnded, std::unique_lock<std::mutex>& lk) {
    // A tool already released, or never begun, is ignored.
    const auto it = tools_.find(tool);
    if (it == tools_.end())
        return;
    BoxTool t = std::move(it->second.tool);
    // Erased first, so toolActive is false and its jobs are dropped from here on.
    tools_.erase(it);
    dropToolWork(tool);
    // Only the tool that holds the port runs its release exchange and closes the port; a tool that
    // never opened it is only forgotten.
    const bool held = holder_ == tool;
    if (held)
        holder_ = 0;
    running_ = true;
    // -2 marks a closing exchange in runningTool_; -1 means nothing runs.
    runningTool_ = -2;
    releasing_ = true; // a closing exchange is never called off
    cancelRequested_ = false;
    lk.unlock();
    if (held) {
        BoxJobContext ctx{link_, *prompter_, *this};
        if (t.release)
            t.release(ctx);
        if (port_.isOpen())
            port_.closeBoxPort();
    }
    // ended is delivered only when the session itself ended the tool, not when the tool asked for
    // its own end.
    if (deliverEnded && t.ended)
        observer_.deliver(std::move(t.ended));
    t = {}; // what the tool captured goes unlocked: it may talk to the session
    lk.lock();
    running_ = false;
    runningTool_ = -1;
    releasing_ = false;
}

void BoxSession::runJob(BoxJob& job, std::unique_lock<std::mutex>& lk) {
    // A job of a tool that has ended is dropped before it can end anyone else.
    if (job.tool != 0) {
        const auto it = tools_.find(job.tool);
        // A tool ended with finishQueued keeps running its queued jobs; one ended without it has
        // them dropped here.
        if (it == tools_.end() || (it->second.ending && !it->second.finishQueued)) {
            dropped_.push_back(std::move(job));
            return;
        }
    }
    if (job.usesPort && holder_ != 0 && holder_ != job.tool) {
        const auto holder = tools_.find(holder_);
        // ended is delivered only when the holder was not already ending by its own request.
        releaseTool(holder_, holder != tools_.end() && !holder->second.ending, lk);
        holder_ = 0;
        // The release ran unlocked: the job's tool may have ended meanwhile.
        if (job.tool != 0 && tools_.count(job.tool) == 0) {
            dropped_.push_back(std::move(job));
            return;
        }
    }
    // A port job of a tool makes that tool the holder; a job with tool 0 leaves holder_ at 0, so
    // the port is closed after it.
    if (job.tool != 0 && job.usesPort)
        holder_ = job.tool;
    running_ = true;
    runningTool_ = job.tool;
    cancelRequested_ = false;
    // A Cancel aimed at an earlier job does not reach this one.
    cancelTaken_ = false;
    lk.unlock();

    if (job.offersCancel)
        observer_.jobBegan();
    BoxJobContext ctx{link_, *prompter_, *this};
    // A job with no run counts as Done.
    const Outcome outcome = job.run ? job.run(ctx) : Outcome::Done;
    // A job that still ends Done after a Cancel counts as not cancelled.
    const bool cancelled = cancelRequested_.load() && failed(outcome);
    // Whatever the job did, the port is not left open for nobody.
    if (holder_ == 0 && port_.isOpen())
        port_.closeBoxPort();
    if (cancelled)
        observer_.status(std::string(text(observer_.language(), msg::Cancelled)));
    if (job.offersCancel)
        observer_.jobEnded(cancelled);
    // The outcome reaches finished through the observer, after the status and jobEnded calls
    // above.
    if (job.finished)
        observer_.deliver(
            [f = std::move(job.finished), outcome, cancelled] { f(outcome, cancelled); });
    job = {}; // what it captured goes unlocked: it may talk to the session

    lk.lock();
    running_ = false;
    runningTool_ = -1;
    // Clears a Cancel that came too late to matter, so it cannot reach the next job.
    cancelRequested_ = false;
}

void BoxSession::work() {
    std::unique_lock lk(m_);
    for (;;) {
        Item item;
        auto next = std::chrono::steady_clock::time_point::max();
        if (takeNext(item, next)) {
            if (item.release != 0)
                releaseTool(item.release, false, lk);
            else
                runJob(item.job, lk);
            // Delivered after each item, so dropped results and idle calls do not wait for the
            // queue to empty.
            deliverPending(lk);
            continue;
        }
        deliverPending(lk);
        if (quit_)
            break;
        // The lock was dropped while delivering, so a job or idle call that came in meanwhile is
        // picked up here instead of sleeping past its notify.
        if (!queue_.empty() || (!idleCalls_.empty() && idleLocked()))
            continue;
        // time_point::max() means no timer is pending, so the worker sleeps until it is notified.
        if (next == std::chrono::steady_clock::time_point::max())
            cv_.wait(lk);
        else
            cv_.wait_until(lk, next);
    }
    // The tool that holds the port says goodbye to the box; the others
    // never opened it.
    if (holder_ != 0)
        releaseTool(holder_, false, lk);
    // The remaining tools never opened the port; they are discarded unlocked because their
    // captures may reach the session, and their release is not run.
    std::map<int, ToolEntry> others;
    others.swap(tools_);
    lk.unlock();
    others.clear();
    // Closed in any case, so the worker never leaves the port open.
    if (port_.isOpen())
        port_.closeBoxPort();
    lk.lock();
    // Delivers the results of the jobs and timers that shutdown dropped.
    deliverPending(lk);
}

} // namespace cf
