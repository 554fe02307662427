#pragma once
// The box stand-in on a pseudo-terminal plus a port and link to it, for the
// serial line, protocol, box operation and command-line tests. The stand-in
// serves a list written from a store (or its own sample); the link's
// time-outs and pauses run on a scaled Timing unless a test asks for the
// real ones.

#include "boxsim/box_simulator.h"
#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <optional>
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

// The box a test talks to, in the terms of the box operations.
struct BoxSetup {
    int format = 1;
    int boxType = 1;
    const ChannelStore* list = nullptr; // nullptr: the stand-in's sample list
    std::vector<std::string> faults;
    std::optional<std::string> versionText, eventText;
    double scale = 0.2;
};

// The stand-in on its pseudo-terminal and what it received; the tests reach
// it through a port of their own (StandIn) or a box session (SessionStandIn).
class StandInBox {
public:
    explicit StandInBox(boxsim::BoxSimOptions options) : box_(std::move(options)) { start(); }
    explicit StandInBox(const BoxSetup& setup) : box_(optionsFor(setup, dir_)) { start(); }

    bool started() const { return started_; }
    boxsim::BoxSimulator& box() { return box_; }

    // The lines the box received, notes on blocks included.
    std::vector<std::string> lines() const { return box_.receivedLines(); }
    // The lines the box received that start with a digit (commands, not notes).
    std::vector<std::string> commandLines() const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (!l.empty() && l[0] >= '0' && l[0] <= '9')
                out.push_back(l);
        return out;
    }
    // How many received lines start with prefix.
    long count(const std::string& prefix) const {
        const auto l = lines();
        return std::count_if(l.begin(), l.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    bool received(const std::string& prefix) const { return count(prefix) > 0; }
    // Waits for the box to receive a line (for commands that get no reply).
    bool saw(const std::string& prefix,
             std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const {
        return box_.waitForLine(prefix, limit);
    }
    // Waits until n received lines start with prefix; the count then.
    long countAfterWait(const std::string& prefix, long n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (count(prefix) < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return count(prefix);
    }
    // The lists the box holds, as a parsed list file.
    ListFileContents heldList() const {
        const auto bytes = box_.storedFile();
        ListFileContents c;
        EXPECT_EQ(parseListFile(bytes.data(), bytes.size(), c), ParseResult::Ok);
        return c;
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
    void start() {
        std::string error;
        started_ = box_.start(&error);
        EXPECT_TRUE(started_) << error;
    }

    TempDir dir_; // first: the served list file must exist before the stand-in starts
    boxsim::BoxSimulator box_;
    bool started_ = false;
};

class StandIn : public StandInBox {
public:
    // The default scale leaves a 30 ms gap between bytes before a read ends:
    // enough for a loaded machine, short enough for a quick suite.
    explicit StandIn(boxsim::BoxSimOptions options, double scale = 0.3)
        : StandInBox(std::move(options)), timing_(scale), link_{port_, timing_, {}} {
        connect();
    }
    explicit StandIn(const BoxSetup& setup)
        : StandInBox(setup), timing_(setup.scale), link_{port_, timing_, {}} {
        connect();
    }

    // Opens the port on the stand-in's slave with the box type it plays.
    bool open(bool polling = false) {
        return started() &&
               port_.openBoxPort(box().slavePath(), polling, box().options().boxType) == 0;
    }

    BoxPort& port() { return port_; }
    BoxLink& link() { return link_; }
    Timing& timing() { return timing_; }
    // The box operations' view of the stand-in: its slave, the box type it
    // plays, no upload question.
    TransferOptions& options() { return options_; }
    const BoxConnection& connection() const { return options_.connection; }

private:
    void connect() {
        port_.setTiming(&timing_);
        options_.connection.portName = box().slavePath();
        options_.connection.boxType = box().options().boxType;
        options_.transferAsk = false;
    }

    Timing timing_;
    BoxPort port_;
    BoxLink link_;
    TransferOptions options_;
};

// Milliseconds a call takes.
template <typename F> double elapsedMs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace cf::test
