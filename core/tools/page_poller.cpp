#include "core/tools/page_poller.h"

#include <system_error>

namespace cf {

PagePoller::PagePoller(BoxLink& link, std::mutex& linkMutex, ReadyCallback onReady)
    : link_(link), linkMutex_(linkMutex), onReady_(std::move(onReady)) {}

PagePoller::~PagePoller() {
    end();
}

bool PagePoller::begin() {
    if (thread_.joinable())
        return true;
    {
        std::lock_guard lk(m_);
        quit_ = false;
        startSignal_ = false;
        stopRequest_ = false;
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // The only exception we meet: the system refused a thread.
        return false;
    }
    return true;
}

void PagePoller::start() {
    std::lock_guard lk(m_);
    reloadPending_ = false;
    startSignal_ = true;
    cv_.notify_all();
}

bool PagePoller::stop() {
    std::unique_lock lk(m_);
    if (!looping_) {
        // Idle, or a start the thread has not taken yet: nothing to wait for.
        startSignal_ = false;
        return true;
    }
    stopped_ = false;
    stopRequest_ = true;
    cv_.notify_all();
    const bool came = cv_.wait_for(lk, link_.timing.scaled(5000), [this] { return stopped_; });
    // A start signal not yet taken must not set the loop going again.
    if (came)
        startSignal_ = false;
    return came;
}

void PagePoller::end() {
    if (!thread_.joinable())
        return;
    {
        std::unique_lock lk(m_);
        stopRequest_ = true;
        quit_ = true;
        startSignal_ = false;
        cv_.notify_all();
    }
    thread_.join();
    std::lock_guard lk(m_);
    stopRequest_ = false;
}

void PagePoller::reloadHandled() {
    std::lock_guard lk(m_);
    reloadPending_ = false;
    cv_.notify_all();
}

bool PagePoller::polling() const {
    std::lock_guard lk(m_);
    return looping_ || startSignal_;
}

long PagePoller::polls() const {
    std::lock_guard lk(m_);
    return polls_;
}

void PagePoller::run() {
    std::unique_lock lk(m_);
    for (;;) {
        cv_.wait(lk, [this] { return startSignal_ || quit_; });
        startSignal_ = false;
        if (quit_)
            return;
        looping_ = true;
        if (!stopRequest_) {
            for (;;) {
                if (!reloadPending_) {
                    ++polls_;
                    lk.unlock();
                    int state;
                    {
                        std::lock_guard link(linkMutex_);
                        state = pollTeletextPage(link_);
                    }
                    lk.lock();
                    if (stopRequest_ || quit_)
                        break;
                    if (state == 1 && onReady_) {
                        reloadPending_ = true;
                        // Outside the lock: a viewer waiting in stop() must
                        // not hold up the hand-over, nor the hand-over it.
                        lk.unlock();
                        onReady_();
                        lk.lock();
                    }
                }
                if (cv_.wait_for(lk, link_.timing.scaled(1000),
                                 [this] { return stopRequest_ || quit_; }))
                    break;
            }
        }
        looping_ = false;
        stopped_ = true;
        stopRequest_ = false;
        cv_.notify_all();
    }
}

} // namespace cf
