#pragma once
// The box stand-in on a pseudo-terminal plus a port and link to it, for the
// serial line and protocol tests. Time-outs run on a scaled Timing unless a
// test asks for the real ones.

#include "boxsim/box_simulator.h"
#include "core/link/protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace cf::test {

inline boxsim::Fault parsedFault(const std::string& faultText) {
    boxsim::Fault f;
    std::string error;
    EXPECT_TRUE(boxsim::parseFault(faultText, f, error)) << faultText << ": " << error;
    return f;
}

inline boxsim::BoxSimOptions standInOptions(std::initializer_list<const char*> faults = {}) {
    boxsim::BoxSimOptions o;
    for (const char* f : faults)
        o.faults.push_back(parsedFault(f));
    return o;
}

class StandIn {
public:
    // The default scale leaves a 30 ms gap between bytes before a read ends:
    // enough for a loaded machine, short enough for a quick suite.
    explicit StandIn(boxsim::BoxSimOptions options, double scale = 0.3)
        : box_(std::move(options)), timing_(scale), link_{port_, timing_, {}} {
        std::string error;
        started_ = box_.start(&error);
        EXPECT_TRUE(started_) << error;
        port_.setTiming(&timing_);
    }

    // Opens the port on the stand-in's slave with the box type it plays.
    bool open(bool polling = false) {
        return started_ &&
               port_.openBoxPort(box_.slavePath(), polling, box_.options().boxType) == 0;
    }

    boxsim::BoxSimulator& box() { return box_; }
    BoxPort& port() { return port_; }
    BoxLink& link() { return link_; }
    Timing& timing() { return timing_; }

    // The lines the box received, notes on blocks included.
    std::vector<std::string> lines() const { return box_.receivedLines(); }
    // How many received lines start with prefix.
    long count(const std::string& prefix) const {
        const auto l = lines();
        return std::count_if(l.begin(), l.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    // Waits for the box to receive a line (for commands that get no reply).
    bool saw(const std::string& prefix) const {
        return box_.waitForLine(prefix, std::chrono::milliseconds(2000));
    }
    // Waits until n received lines start with prefix; the count then.
    long countAfterWait(const std::string& prefix, long n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (count(prefix) < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return count(prefix);
    }

private:
    boxsim::BoxSimulator box_;
    Timing timing_;
    BoxPort port_;
    BoxLink link_;
    bool started_ = false;
};

// Milliseconds a call takes.
template <typename F> double elapsedMs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace cf::test
