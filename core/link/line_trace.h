#pragma once
// A record of every byte that crosses the line to the box, for bug reports.
// Each read or write becomes one or more text lines:
//
//     <ms> TX|RX <bytes>
//
// ms counts milliseconds since the trace began, TX is what the program sent,
// RX what it received. Printable ASCII stands as it is; every other byte,
// and '<' itself, is written as <XX> in hexadecimal. A line ends after a line
// feed byte or after kTraceBytesPerLine bytes, so a block of binary data
// stays readable. Port events (open, line settings, purge, read time-outs,
// failures, close) are lines with "--" in place of the direction.
//
// Each read, write and event goes to the file as it happens, so the file
// holds every exchange while the port is still open (the remote control and
// the teletext viewer keep it open for as long as their windows are). A
// write to the file that fails (a full disk, the file-size limit) ends the
// writing: the file then holds the trace up to that point, and the trace
// says it is incomplete, for the front end to tell the user.

#include "core/link/serial_device.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace cf {

enum class TraceDirection { Sent, Received };

inline constexpr std::size_t kTraceBytesPerLine = 32;

// Appends the trace lines of one read or write to out.
void appendTraceBytes(std::string& out, std::uint64_t ms, TraceDirection direction,
                      const std::uint8_t* data, std::size_t n);
// Appends one event line ("--").
void appendTraceNote(std::string& out, std::uint64_t ms, std::string_view note);

class LineTrace {
public:
    // Milliseconds since the trace began.
    using Clock = std::function<std::uint64_t()>;

    // Creates (or empties) the file at path and writes the heading; nullptr
    // when the file cannot be written or is no regular file (a FIFO or a
    // device is refused at once). Without a clock the time runs from now.
    [[nodiscard]] static std::unique_ptr<LineTrace> create(const std::string& path,
                                                           Clock clock = {});
    ~LineTrace();
    LineTrace(const LineTrace&) = delete;
    LineTrace& operator=(const LineTrace&) = delete;

    void bytes(TraceDirection direction, const std::uint8_t* data, std::size_t n);
    void note(std::string_view text);

    const std::string& path() const { return path_; }
    // Whether writing the file failed: what follows the failure is missing.
    bool incomplete() const { return incomplete_.load(); }
    // Called once, on the thread that traces, when the trace becomes
    // incomplete. Set it before the trace is handed to a port.
    void setOnIncomplete(std::function<void()> onIncomplete) {
        onIncomplete_ = std::move(onIncomplete);
    }

private:
    LineTrace(int fd, std::string path, Clock clock);
    void put(const std::string& text);

    int fd_;
    std::string path_;
    Clock clock_;
    std::string text_; // the entry being written; kept to reuse its memory
    std::atomic<bool> incomplete_{false};
    std::function<void()> onIncomplete_;
};

// The decorator at the device seam: forwards every call to the device it
// wraps and records what crossed it in the trace.
class TracingSerialDevice : public SerialDevice {
public:
    TracingSerialDevice(std::unique_ptr<SerialDevice> inner, std::shared_ptr<LineTrace> trace);

    bool open(const std::string& path) override;
    bool configure(const LineSettings& line) override;
    void setTimeouts(const ReadTimeouts& t) override;
    void purge() override;
    int read(std::uint8_t* buffer, std::size_t n) override;
    int write(const std::uint8_t* buffer, std::size_t n) override;
    void close() override;
    bool isOpen() const override { return inner_->isOpen(); }
    void setTiming(const Timing* timing) override { inner_->setTiming(timing); }
    int openError() const override { return inner_->openError(); }
    LineSettings appliedLine() const override { return inner_->appliedLine(); }

    const std::shared_ptr<LineTrace>& trace() const { return trace_; }
    // Hands the wrapped device back; this object is then finished.
    [[nodiscard]] std::unique_ptr<SerialDevice> release();

private:
    std::unique_ptr<SerialDevice> inner_;
    std::shared_ptr<LineTrace> trace_;
    bool polling_ = false;
};

} // namespace cf
