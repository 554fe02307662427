#pragma once
// The background poll of the teletext viewer: a thread that asks the box once
// a second whether a new page has arrived ("504 2") and hands a reload
// request to the viewer.
//
// The port is never used by two threads at once: every exchange, the
// poller's and the viewer's, runs under one link mutex (linkMutex()). The
// stop hand-over alone would keep the port to one thread as long as the
// poller stops within its wait; the mutex also covers a stop that times out
// while a poll is still on the wire: the viewer's next exchange then waits
// for that poll instead of interleaving with it.
//
// The ready callback runs on the poller thread and must not wait for the
// viewer (post a queued call). The poller does not poll again until the
// viewer calls reloadHandled(), so a request that meets a stop never blocks
// either thread.

#include "core/link/protocol.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace cf {

class PagePoller {
public:
    using ReadyCallback = std::function<void()>;

    PagePoller(BoxLink& link, std::mutex& linkMutex, ReadyCallback onReady);
    ~PagePoller();
    PagePoller(const PagePoller&) = delete;
    PagePoller& operator=(const PagePoller&) = delete;

    // Creates the thread, idle until start(); false when it cannot be created.
    [[nodiscard]] bool begin();
    // Clears reload-pending and lets the idle thread poll.
    void start();
    // Asks the thread to leave its poll loop and waits at most 5000 ms (of
    // the link's timing) for it; true when it stopped in time. A poll on the
    // wire finishes first, so the wait is bounded by the protocol time-out.
    bool stop();
    // Stops, then ends and joins the thread. Called by the destructor.
    void end();

    // The viewer has served the last reload request.
    void reloadHandled();

    [[nodiscard]] bool threadRunning() const { return thread_.joinable(); }
    // In its poll loop (started and not yet stopped).
    [[nodiscard]] bool polling() const;
    // Polls sent so far (diagnostics and tests).
    [[nodiscard]] long polls() const;

private:
    void run();

    BoxLink& link_;
    std::mutex& linkMutex_;
    ReadyCallback onReady_;

    mutable std::mutex m_;
    std::condition_variable cv_;
    bool startSignal_ = false;
    bool quit_ = false;
    bool stopRequest_ = false;
    bool stopped_ = false;
    bool looping_ = false; // between taking a start and leaving the poll loop
    bool reloadPending_ = false;
    long polls_ = 0;
    std::thread thread_;
};

} // namespace cf
