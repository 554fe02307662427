/*
 * Runs the viewer's poll as a chain of one-shot session jobs: start schedules the first at once,
 * each tick polls and schedules the next, and stop cancels the pending one.
 */
#include "core/tools/page_poller.h"

#include "core/link/pauses.h"

namespace cf {

PagePoller::PagePoller(BoxSession& session, int tool, std::function<void()> onReady)
    : session_(session), tool_(tool), onReady_(std::move(onReady)) {}

PagePoller::~PagePoller() {
    stop();
}

void PagePoller::start() {
    if (running_)
        return;
    running_ = true;
    scheduleNext(0);
}

void PagePoller::stop() {
    running_ = false;
    if (timer_ != 0) {
        session_.unschedule(timer_);
        timer_ = 0;
    }
}

void PagePoller::scheduleNext(long baseMs) {
    BoxJob job;
    job.tool = tool_;
    job.offersCancel = false; // it waits for nothing the user would call off
    job.run = [this](BoxJobContext&) {
        tick();
        return Outcome::Done;
    };
    timer_ = session_.schedule(baseMs, std::move(job));
}

void PagePoller::tick() {
    // Cleared first because this job has already run: a stop inside onReady then cancels nothing,
    // and a restart inside it leaves timer_ set, which the check below uses to avoid a second
    // chain.
    timer_ = 0;
    if (!running_)
        return;
    ++polls_;
    if (pollTeletextPage(session_.link()) == 1 && onReady_)
        onReady_();
    if (running_ && timer_ == 0)
        scheduleNext(pauses::kPollInterval);
}

} // namespace cf
