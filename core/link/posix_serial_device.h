#pragma once
// The termios implementation of the serial-device seam. Works on real serial
// devices and on pseudo-terminals (the box stand-in runs on one).

#include "core/link/serial_device.h"

#include <chrono>
#include <optional>
#include <termios.h>

namespace cf {

class PosixSerialDevice : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    // Opens read/write without becoming the controlling terminal, then takes
    // the line exclusively: TIOCEXCL keeps other programs out, an flock lock
    // also keeps out privileged ones and a second open in this program. The
    // terminal settings found are kept and put back when the port closes.
    [[nodiscard]] bool open(const std::string& path) override;
    // 8 data bits, one stop bit, even parity or none, raw, no flow control,
    // parity not checked on input, DTR and RTS held off.
    [[nodiscard]] bool configure(const LineSettings& line) override;
    void setTimeouts(const ReadTimeouts& t) override { timeouts_ = t; }
    void purge() override;
    // The total time-out of a line-mode read counts from the moment the
    // bytes written before it can have left the line (see lineFree()).
    [[nodiscard]] int read(std::uint8_t* buffer, std::size_t n) override;
    [[nodiscard]] int write(const std::uint8_t* buffer, std::size_t n) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }

    void setTiming(const Timing* timing) override { timing_ = timing; }
    int openError() const override { return openError_; }
    LineSettings appliedLine() const override { return applied_; }

    const ReadTimeouts& timeouts() const { return timeouts_; }

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::microseconds scaled(unsigned long ms) const;
    bool cancelled() const { return timing_ != nullptr && timing_->cancelled(); }
    // The first time an operation sees its exchange called off, what it had
    // not sent yet is dropped, so that the closing commands that follow go
    // out at once (and are not dropped themselves).
    void dropUnsentOnCancel();
    // Waits for the descriptor until the deadline, in slices short enough to
    // notice a cancel; false when the wait failed or the line hung up.
    [[nodiscard]] bool waitFor(short events, Clock::time_point deadline);
    [[nodiscard]] int readPolling(std::uint8_t* buffer, std::size_t n);
    // One non-blocking read: bytes, 0 when nothing is there, -1 on failure.
    [[nodiscard]] int readAvailable(std::uint8_t* buffer, std::size_t n);
    // When the last byte written can have left the line: never before the
    // line time of every byte written (a pseudo-terminal takes them at
    // once and shows no queue), nor before the driver's output queue of a
    // real terminal has gone out at the line rate.
    Clock::time_point lineFree() const;
    // Waits until the driver's output queue is empty (a real terminal), at
    // most until the line time of what it holds has passed twice.
    void drainOutput();
    void failOpen(int fd, int error);

    int fd_ = -1;
    int openError_ = 0;
    ReadTimeouts timeouts_{};
    LineSettings applied_{};
    std::optional<termios> found_; // the settings the device had when opened
    const Timing* timing_ = nullptr;
    Clock::time_point lineFreeAt_{};
    bool unsentDropped_ = false; // for the exchange that is called off
};

} // namespace cf
