#pragma once
// BoxPort: the program's only connection to the box. Opened for one box
// operation and closed again; it knows nothing of commands.

#include "core/base/timing.h"
#include "core/link/com_ports.h"
#include "core/link/line_trace.h"
#include "core/link/serial_device.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace cf {

ReadTimeouts lineTimeouts();
ReadTimeouts pollingTimeouts();
// Box type 2 runs 115200 8N1, every other box type 38400 8E1.
LineSettings lineSettingsForBoxType(int boxType);

class BoxPort {
public:
    explicit BoxPort(std::unique_ptr<SerialDevice> device = makeSystemSerialDevice());
    ~BoxPort();
    BoxPort(const BoxPort&) = delete;
    BoxPort& operator=(const BoxPort&) = delete;

    // 0 on success, -1 on failure. Fails at once when already open. portName
    // is "COM1".."COM4" (looked up in comDevices) or a device path. The line
    // settings follow boxType at every opening. A failure leaves the device
    // tried and the system's reason in openFailure().
    [[nodiscard]] int openBoxPort(const std::string& portName, bool polling, int boxType);
    void closeBoxPort();
    void purgeBoxPort();
    [[nodiscard]] int readBox(std::uint8_t* buffer, std::size_t n);
    [[nodiscard]] int writeBox(const std::uint8_t* buffer, std::size_t n);
    // Opens for a box operation. Whoever else held the port (a tool window)
    // has been ended by the box session before any operation runs.
    [[nodiscard]] int connectBox(const std::string& portName, bool polling, int boxType);

    bool isOpen() const { return isOpen_; }
    SerialDevice& device() { return *device_; }

    // Why the last opening failed: the device it tried and the system's
    // error number (0 when the port was already open or the device would
    // not take the line settings).
    struct OpenFailure {
        std::string device;
        int error = 0;
    };
    const OpenFailure& openFailure() const { return openFailure_; }

    // The devices behind COM1..COM4.
    ComDevices comDevices = defaultComDevices();

    // Scales the time-outs of the line (nullptr: real time). The timing must
    // outlive the port.
    void setTiming(const Timing* timing);

    // From now on every byte through the device is recorded in trace (a
    // running trace is ended first); nullptr ends tracing. May be called
    // while the port is open: the device itself stays the same.
    void setTrace(std::shared_ptr<LineTrace> trace);
    const LineTrace* trace() const { return tracer_ ? tracer_->trace().get() : nullptr; }

private:
    std::unique_ptr<SerialDevice> device_;
    TracingSerialDevice* tracer_ = nullptr; // device_ while a trace runs
    bool isOpen_ = false;
    OpenFailure openFailure_;
};

} // namespace cf
