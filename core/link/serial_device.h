#pragma once
// The serial-device seam: one interface, a POSIX termios implementation
// (posix_serial_device.*) and a Windows one (win32_serial_device.*).
// Pseudo-terminals must work: modem-line ioctls they refuse are not fatal.

#include "core/base/timing.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cf {

struct LineSettings {
    unsigned baud = 38400;  // 38400 or 115200
    bool evenParity = true; // 8E1 when true, 8N1 otherwise
};

// How long bytes take on the line: a start bit, 8 data bits, the parity bit
// when there is one, a stop bit.
inline std::chrono::steady_clock::duration lineTime(const LineSettings& line, std::size_t bytes) {
    const double bitsPerByte = line.evenParity ? 11.0 : 10.0;
    const double baud = line.baud > 0 ? line.baud : 38400.0;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) * bitsPerByte / baud));
}

// The read time-out set applied to a device (milliseconds).
struct ReadTimeouts {
    unsigned intervalMs = 100;  // silence after the last byte that ends a read (0: none)
    unsigned multiplierMs = 10; // per byte requested
    unsigned constantMs = 2000;
    unsigned writeMultiplierMs = 10;
    unsigned writeConstantMs = 1000;
    bool polling = false; // return at once with what is buffered
};

class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    // Opens exclusively; false when missing, in use or refused (openError()
    // then says why).
    [[nodiscard]] virtual bool open(const std::string& path) = 0;
    [[nodiscard]] virtual bool configure(const LineSettings& line) = 0;
    virtual void setTimeouts(const ReadTimeouts& t) = 0;
    virtual void purge() = 0;
    // Bytes read (0 on time-out) or -1 when the read failed.
    [[nodiscard]] virtual int read(std::uint8_t* buffer, std::size_t n) = 0;
    // Bytes written or -1 when the write failed.
    [[nodiscard]] virtual int write(const std::uint8_t* buffer, std::size_t n) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The time-outs are scaled by this timing (nullptr: the real values),
    // and a wait ends as soon as the timing is called off.
    virtual void setTiming(const Timing* timing) { (void)timing; }
    // The system's error number of the last open that failed (0: none known).
    virtual int openError() const { return 0; }
    // The line settings last applied by configure (what was asked for; a
    // pseudo-terminal, for one, does not keep the parity).
    virtual LineSettings appliedLine() const { return {}; }
};

// The serial device of the system the program runs on: termios on POSIX
// systems, a COM port on Windows (win32_serial_device.*).
std::unique_ptr<SerialDevice> makeSystemSerialDevice();
std::unique_ptr<SerialDevice> makePosixSerialDevice();

} // namespace cf
