#pragma once
// The Windows implementation of the serial-device seam: a COM port through
// the communications functions of the system. The driver times the waits
// (COMMTIMEOUTS); the gap after the last byte that ends a reply is timed
// here, as drivers differ in it. Reads and writes are overlapped, so that a
// wait ends early when its exchange is called off.

#include "core/link/serial_device.h"

#include <chrono>
#include <string>

namespace cf {

// "COM7" and "com7" become "\\.\COM7" (the only form that reaches COM10 and
// above); a "\\.\" path stays as it is. Empty for anything else: a path of
// another system names no serial device here.
[[nodiscard]] std::string win32DeviceName(const std::string& path);

// The C library's error number for a system error code of an open; EIO for
// codes without a closer one, 0 for 0.
[[nodiscard]] int errnoFromSystemError(unsigned long code);

class Win32SerialDevice : public SerialDevice {
public:
    Win32SerialDevice() = default;
    ~Win32SerialDevice() override;
    Win32SerialDevice(const Win32SerialDevice&) = delete;
    Win32SerialDevice& operator=(const Win32SerialDevice&) = delete;

    // Opens the port exclusively (the system refuses a port another program
    // holds; a second open in this program is refused here), with no comm
    // events and the driver queues the box's transfers need.
    [[nodiscard]] bool open(const std::string& path) override;
    // 8 data bits, one stop bit, even parity or none, binary, no flow
    // control, parity not checked on input, DTR and RTS held off, reads and
    // writes aborted on a line error.
    [[nodiscard]] bool configure(const LineSettings& line) override;
    void setTimeouts(const ReadTimeouts& t) override { timeouts_ = t; }
    // What was written goes out first; then unread input is dropped and a
    // line error is cleared.
    void purge() override;
    // Reads until n bytes, a silence of the interval after the last byte, or
    // the total time-out, which counts from the moment the bytes written
    // before it can have left the line (see lineFree()).
    [[nodiscard]] int read(std::uint8_t* buffer, std::size_t n) override;
    [[nodiscard]] int write(const std::uint8_t* buffer, std::size_t n) override;
    void close() override;
    bool isOpen() const override { return handle_ != nullptr; }

    void setTiming(const Timing* timing) override { timing_ = timing; }
    // An error number of the C library (ENOENT, EBUSY, ENOTTY, ...) for the
    // system's reason, so that the messages of every system read alike;
    // lastOpenError() keeps the system's own code.
    int openError() const override { return errnoFromSystemError(openError_); }
    LineSettings appliedLine() const override { return applied_; }

    // The system's error code of the last open that failed (0: none).
    unsigned long lastOpenError() const { return openError_; }

private:
    using Clock = std::chrono::steady_clock;

    // Milliseconds of the line scaled by the timing; at least 1 when ms is
    // not 0 (0 switches a time-out off).
    unsigned long scaledMs(unsigned long ms) const;
    // The silence that ends a reply (Timing::silence), in the same form.
    unsigned long silenceMs(unsigned long ms) const;
    // Applies the time-outs of one call (read or write) when they differ
    // from those the driver has.
    bool applyTimeouts(unsigned long interval, unsigned long readTotal, unsigned long writeTotal);
    // Runs one overlapped ReadFile or WriteFile to its end, or until the
    // exchange is called off (then what had moved counts); the bytes moved,
    // or -1 when the call failed (a line error is cleared then).
    int transfer(bool reading, void* buffer, std::size_t n);
    bool cancelled() const { return timing_ != nullptr && timing_->cancelled(); }
    // The first time an operation sees its exchange called off, what it had
    // not sent yet is dropped, so that the closing commands that follow go
    // out at once.
    void dropUnsentOnCancel();
    // Bytes received that the driver holds (0 when it cannot tell).
    std::size_t inputQueued() const;
    // Bytes the driver still holds for sending (0 when it cannot tell).
    unsigned long outputQueued() const;
    // When the last byte written can have left the line: never before the
    // line time of every byte written (a driver may report a write done as
    // soon as it holds the bytes), nor before its output queue has gone out
    // at the line rate.
    Clock::time_point lineFree() const;
    // Waits for the output queue to empty, at most twice its line time.
    void drainOutput();
    void clearLineError();

    void* handle_ = nullptr; // HANDLE; nullptr when closed
    void* readEvent_ = nullptr;
    void* writeEvent_ = nullptr;
    std::string name_; // the device name, held in this program while open
    unsigned long openError_ = 0;
    ReadTimeouts timeouts_{};
    LineSettings applied_{};
    const Timing* timing_ = nullptr;
    Clock::time_point lineFreeAt_{};
    bool unsentDropped_ = false; // for the exchange that is called off
    // The time-outs the driver has: interval, read total, write total (ms);
    // unknown until the first call sets them.
    unsigned long driverTimeouts_[3] = {0, 0, 0};
    bool driverTimeoutsSet_ = false;
};

} // namespace cf
