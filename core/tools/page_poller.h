#pragma once
// The background poll of the teletext viewer: once a second it asks the box
// whether a new page has arrived ("504 2") and, when one has, lets the
// viewer reload it at once. The poll is a timer job of the viewer's tool on
// the box session, so it takes its turn on the port like every other
// exchange: nothing is handed between threads, and a stop takes effect
// before the next exchange.
//
// Every method runs on the box session's worker (inside the viewer's jobs).

#include "core/link/box_session.h"

#include <functional>

namespace cf {

class PagePoller {
public:
    // onReady runs (on the worker) after a poll whose answer was 1.
    PagePoller(BoxSession& session, int tool, std::function<void()> onReady);
    ~PagePoller();
    PagePoller(const PagePoller&) = delete;
    PagePoller& operator=(const PagePoller&) = delete;

    // Polls at once, then a second after each poll, until stop().
    void start();
    void stop();
    [[nodiscard]] bool running() const { return running_; }
    // Polls sent so far (diagnostics and tests).
    [[nodiscard]] long polls() const { return polls_; }

private:
    void tick();
    void scheduleNext(long baseMs);

    BoxSession& session_;
    int tool_;
    std::function<void()> onReady_;
    bool running_ = false;
    int timer_ = 0;
    long polls_ = 0;
};

} // namespace cf
