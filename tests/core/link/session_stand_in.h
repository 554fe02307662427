#pragma once
// The box stand-in on a pseudo-terminal and a box session whose jobs reach
// it, for the tests of jobs, cancelling, tools and the teletext and update
// jobs. The observer records what the jobs show and delivers at once (on
// the session's worker), as the command line's does.

#include "boxsim/box_simulator.h"
#include "core/link/box_session.h"
#include "core/link/list_transfer.h"
#include "core/link/stand_in.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cf::test {

class RecordingObserver : public BoxObserver {
public:
    struct Shown {
        int id;
        std::string text;
        Icon icon;
    };

    Lang language() const override { return Lang::English; }
    void message(int id, const std::string& text, Icon icon) override {
        std::lock_guard lk(m_);
        messages_.push_back({id, text, icon});
    }
    void status(const std::string& text) override {
        std::lock_guard lk(m_);
        statuses_.push_back(text);
    }
    void progressBegin(int, int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void waitBegin() override {}
    void waitEnd() override {}
    void jobBegan() override {
        std::lock_guard lk(m_);
        events_.push_back("began");
    }
    void jobEnded(bool cancelled) override {
        std::lock_guard lk(m_);
        events_.push_back(cancelled ? "cancelled" : "ended");
    }
    void deliver(std::function<void()> call) override { call(); }

    std::vector<Shown> messages() const {
        std::lock_guard lk(m_);
        return messages_;
    }
    std::vector<int> messageIds() const {
        std::vector<int> ids;
        for (const auto& m : messages())
            ids.push_back(m.id);
        return ids;
    }
    std::vector<std::string> statuses() const {
        std::lock_guard lk(m_);
        return statuses_;
    }
    std::string lastStatus() const {
        const auto s = statuses();
        return s.empty() ? std::string() : s.back();
    }
    std::vector<std::string> events() const {
        std::lock_guard lk(m_);
        return events_;
    }
    void clear() {
        std::lock_guard lk(m_);
        messages_.clear();
        statuses_.clear();
        events_.clear();
    }

private:
    mutable std::mutex m_;
    std::vector<Shown> messages_;
    std::vector<std::string> statuses_;
    std::vector<std::string> events_;
};

// A job from a function of the context.
template <typename F> BoxJob jobOf(F run, int tool = 0) {
    BoxJob job;
    job.run = std::move(run);
    job.tool = tool;
    return job;
}

class SessionStandIn : public StandInBox {
public:
    explicit SessionStandIn(boxsim::BoxSimOptions options, double scale = 0.2)
        : StandInBox(std::move(options)), session_(observer_) {
        connect(scale);
    }
    explicit SessionStandIn(const BoxSetup& setup) : StandInBox(setup), session_(observer_) {
        connect(setup.scale);
    }

    BoxSession& session() { return session_; }
    RecordingObserver& observer() { return observer_; }
    const BoxConnection& connection() const { return connection_; }

    // Runs f as a job and waits for it.
    template <typename F> Outcome run(F f, bool* cancelled = nullptr, int tool = 0) {
        return session_.runAndWait(jobOf(std::move(f), tool), cancelled);
    }

private:
    void connect(double scale) {
        session_.setTimingScale(scale);
        connection_.portName = box().slavePath();
        connection_.boxType = box().options().boxType;
    }

    RecordingObserver observer_;
    BoxSession session_;
    BoxConnection connection_;
};

} // namespace cf::test
