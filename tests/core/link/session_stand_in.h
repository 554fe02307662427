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

class SessionStandIn {
public:
    explicit SessionStandIn(boxsim::BoxSimOptions options, double scale = 0.2)
        : box_(std::move(options)), session_(observer_) {
        std::string error;
        started_ = box_.start(&error);
        EXPECT_TRUE(started_) << error;
        session_.setTimingScale(scale);
        connection_.portName = box_.slavePath();
        connection_.boxType = box_.options().boxType;
    }
    explicit SessionStandIn(const BoxSetup& setup)
        : box_(optionsFor(setup, dir_)), session_(observer_) {
        std::string error;
        started_ = box_.start(&error);
        EXPECT_TRUE(started_) << error;
        session_.setTimingScale(setup.scale);
        connection_.portName = box_.slavePath();
        connection_.boxType = box_.options().boxType;
    }

    bool started() const { return started_; }
    boxsim::BoxSimulator& box() { return box_; }
    BoxSession& session() { return session_; }
    RecordingObserver& observer() { return observer_; }
    const BoxConnection& connection() const { return connection_; }

    // Runs f as a job and waits for it.
    template <typename F> Outcome run(F f, bool* cancelled = nullptr, int tool = 0) {
        return session_.runAndWait(jobOf(std::move(f), tool), cancelled);
    }

    std::vector<std::string> lines() const { return box_.receivedLines(); }
    long count(const std::string& prefix) const {
        long n = 0;
        for (const auto& l : lines())
            if (l.rfind(prefix, 0) == 0)
                ++n;
        return n;
    }
    bool received(const std::string& prefix) const { return count(prefix) > 0; }
    // The lines the box received that start with a digit (commands, not notes).
    std::vector<std::string> commandLines() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (!l.empty() && l[0] >= '0' && l[0] <= '9')
                out.push_back(l);
        return out;
    }
    // Waits until n received lines start with prefix; the count then.
    long countAfterWait(const std::string& prefix, long n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (count(prefix) < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return count(prefix);
    }
    bool saw(const std::string& prefix,
             std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const {
        return box_.waitForLine(prefix, limit);
    }

private:
    static boxsim::BoxSimOptions optionsFor(const BoxSetup& setup, const TempDir& dir) {
        boxsim::BoxSimOptions o;
        o.format = setup.format;
        o.boxType = setup.boxType;
        if (setup.list) {
            o.listFile = dir.file("box.cxf");
            writeBytes(o.listFile, serializeListFile(*setup.list, fixedTime()));
        }
        o.versionText = setup.versionText;
        o.eventText = setup.eventText;
        for (const auto& f : setup.faults)
            o.faults.push_back(parsedFault(f));
        return o;
    }

    TempDir dir_; // first: a served list file must exist before the stand-in starts
    RecordingObserver observer_;
    boxsim::BoxSimulator box_;
    BoxSession session_;
    BoxConnection connection_;
    bool started_ = false;
};

} // namespace cf::test
