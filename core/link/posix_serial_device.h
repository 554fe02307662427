#pragma once
// The termios implementation of the serial-device seam. Works on real serial
// devices and on pseudo-terminals (the box stand-in runs on one).

#include "core/link/serial_device.h"

#include <chrono>

namespace cf {

class PosixSerialDevice : public SerialDevice {
public:
    PosixSerialDevice() = default;
    ~PosixSerialDevice() override;
    PosixSerialDevice(const PosixSerialDevice&) = delete;
    PosixSerialDevice& operator=(const PosixSerialDevice&) = delete;

    // Opens read/write without becoming the controlling terminal, then takes
    // the line exclusively: TIOCEXCL keeps other programs out, an flock lock
    // also keeps out privileged ones and a second open in this program.
    [[nodiscard]] bool open(const std::string& path) override;
    // 8 data bits, one stop bit, even parity or none, raw, no flow control,
    // parity not checked on input, DTR and RTS held off.
    [[nodiscard]] bool configure(const LineSettings& line) override;
    void setTimeouts(const ReadTimeouts& t) override { timeouts_ = t; }
    void purge() override;
    [[nodiscard]] int read(std::uint8_t* buffer, std::size_t n) override;
    [[nodiscard]] int write(const std::uint8_t* buffer, std::size_t n) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }

    void setTiming(const Timing* timing) override { timing_ = timing; }
    void setIdle(std::function<void()> idle) override { idle_ = std::move(idle); }
    LineSettings appliedLine() const override { return applied_; }

    const ReadTimeouts& timeouts() const { return timeouts_; }

private:
    using Clock = std::chrono::steady_clock;

    std::chrono::microseconds scaled(unsigned long ms) const;
    // Waits for the descriptor until the deadline, at most one idle slice;
    // false when the wait failed or the line hung up.
    [[nodiscard]] bool waitFor(short events, Clock::time_point deadline);
    void callIdle();
    [[nodiscard]] int readPolling(std::uint8_t* buffer, std::size_t n);
    // One non-blocking read: bytes, 0 when nothing is there, -1 on failure.
    [[nodiscard]] int readAvailable(std::uint8_t* buffer, std::size_t n);

    int fd_ = -1;
    ReadTimeouts timeouts_{};
    LineSettings applied_{};
    const Timing* timing_ = nullptr;
    std::function<void()> idle_;
    Clock::time_point lastIdle_{};
};

} // namespace cf
