#pragma once
// The box stand-in on a pseudo-terminal and a link to it, for the tests of
// the box operations. The stand-in serves a list written from a store (or
// its own sample); the link's time-outs and pauses run at a reduced scale.

#include "boxsim/box_simulator.h"
#include "core/link/list_transfer.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cf::test {

inline boxsim::Fault fault(const std::string& faultText) {
    boxsim::Fault f;
    std::string error;
    EXPECT_TRUE(boxsim::parseFault(faultText, f, error)) << faultText << ": " << error;
    return f;
}

struct BoxSetup {
    int format = 1;
    int boxType = 1;
    const ChannelStore* list = nullptr; // nullptr: the stand-in's sample list
    std::vector<std::string> faults;
    std::optional<std::string> versionText, eventText;
    double scale = 0.2;
};

class BoxSession {
public:
    explicit BoxSession(const BoxSetup& setup) : timing_(setup.scale), link_{port_, timing_, {}} {
        boxsim::BoxSimOptions o;
        o.format = setup.format;
        o.boxType = setup.boxType;
        if (setup.list) {
            o.listFile = dir_.file("box.cxf");
            writeBytes(o.listFile, serializeListFile(*setup.list, fixedTime()));
        }
        o.versionText = setup.versionText;
        o.eventText = setup.eventText;
        for (const auto& f : setup.faults)
            o.faults.push_back(fault(f));
        sim_ = std::make_unique<boxsim::BoxSimulator>(o);
        std::string error;
        started_ = sim_->start(&error);
        EXPECT_TRUE(started_) << error;
        port_.setTiming(&timing_);
        options_.connection.portName = sim_->slavePath();
        options_.connection.boxType = setup.boxType;
        options_.transferAsk = false;
    }

    bool started() const { return started_; }
    boxsim::BoxSimulator& box() { return *sim_; }
    BoxLink& link() { return link_; }
    BoxPort& port() { return port_; }
    const Timing& timing() const { return timing_; }
    TransferOptions& options() { return options_; }
    const BoxConnection& connection() const { return options_.connection; }

    // True when some line the box received starts with prefix.
    bool received(const std::string& prefix) const {
        const auto lines = sim_->receivedLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // The lines the box received that start with a digit (commands, not notes).
    std::vector<std::string> commandLines() const {
        std::vector<std::string> out;
        for (const auto& l : sim_->receivedLines())
            if (!l.empty() && l[0] >= '0' && l[0] <= '9')
                out.push_back(l);
        return out;
    }
    // The lists the box holds, as a parsed list file.
    ListFileContents heldList() const {
        const auto bytes = sim_->storedFile();
        ListFileContents c;
        EXPECT_EQ(parseListFile(bytes.data(), bytes.size(), c), ParseResult::Ok);
        return c;
    }

private:
    TempDir dir_;
    Timing timing_;
    BoxPort port_;
    BoxLink link_;
    std::unique_ptr<boxsim::BoxSimulator> sim_;
    TransferOptions options_;
    bool started_ = false;
};

} // namespace cf::test
