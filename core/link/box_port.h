#pragma once
// BoxPort: the program's only connection to the box. Opened for one box
// operation and closed again; it knows nothing of commands.

#include "core/link/serial_device.h"
#include "core/ui/timing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cf {

ReadTimeouts lineTimeouts();
ReadTimeouts pollingTimeouts();
// Box type 2 runs 115200 8N1, every other box type 38400 8E1.
LineSettings lineSettingsForBoxType(int boxType);

class BoxPort {
public:
    explicit BoxPort(std::unique_ptr<SerialDevice> device = makePosixSerialDevice());

    // 0 on success, -1 on failure. Fails at once when already open.
    int openBoxPort(const std::string& portName, bool polling, int boxType);
    void closeBoxPort();
    void purgeBoxPort();
    int readBox(std::uint8_t* buffer, std::size_t n);
    int writeBox(const std::uint8_t* buffer, std::size_t n);
    // Ends the modeless remote control window (beforeConnect hook), then opens.
    int connectBox(const std::string& portName, bool polling, int boxType);

    bool isOpen() const { return isOpen_; }
    SerialDevice& device() { return *device_; }

    // Called by connectBox before opening; the GUI closes its modeless
    // remote control window here.
    std::function<void()> beforeConnect;

private:
    std::unique_ptr<SerialDevice> device_;
    bool isOpen_ = false;
};

// The device path for a port: "COM1".."COM4" map to the given device table
// (settings "ComDevice1".."ComDevice4"), anything else is taken as a path.
std::string resolvePortDevice(const std::string& port, const std::string devices[4]);

} // namespace cf
