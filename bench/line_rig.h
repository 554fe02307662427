#pragma once
// What the link benchmarks measure with: the real serial device wrapped to
// count the bytes that cross it and the reads that ended on the line falling
// silent, and the program's timing summing the pauses it makes.

#include "core/base/timing.h"
#include "core/link/serial_device.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace cf {

// The real device, counting what crosses it and the reads that ended on the
// line falling silent.
class CountingDevice : public SerialDevice {
public:
    explicit CountingDevice(std::unique_ptr<SerialDevice> inner) : inner_(std::move(inner)) {}
    bool open(const std::string& path) override { return inner_->open(path); }
    bool configure(const LineSettings& line) override { return inner_->configure(line); }
    void setTimeouts(const ReadTimeouts& t) override { inner_->setTimeouts(t); }
    void purge() override { inner_->purge(); }
    int read(std::uint8_t* buffer, std::size_t n) override {
        const int got = inner_->read(buffer, n);
        if (got > 0)
            bytesIn += static_cast<std::size_t>(got);
        if (got >= 0 && static_cast<std::size_t>(got) < n)
            ++gapEndedReads;
        return got;
    }
    int write(const std::uint8_t* buffer, std::size_t n) override {
        const int put = inner_->write(buffer, n);
        if (put > 0)
            bytesOut += static_cast<std::size_t>(put);
        return put;
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    void setTiming(const Timing* timing) override { inner_->setTiming(timing); }
    int openError() const override { return inner_->openError(); }
    LineSettings appliedLine() const override { return inner_->appliedLine(); }

    void reset() { bytesIn = bytesOut = gapEndedReads = 0; }
    std::size_t bytesIn = 0, bytesOut = 0, gapEndedReads = 0;
    double bitsPerByte = 10.0, baud = 115200.0;

private:
    std::unique_ptr<SerialDevice> inner_;
};

// Real pauses, summed.
class CountingTiming : public Timing {
public:
    void pause(long baseMs) const override {
        pausedMs += baseMs;
        Timing::pause(baseMs);
    }
    mutable long pausedMs = 0;
};

} // namespace cf
