/*
 * Holds the serial device behind the box connection and the rules for opening it: the device path
 * comes from resolvePortDevice, the time-outs from the polling flag and the line settings from the
 * box type. isOpen_ guards every read, write and purge, and openFailure_ keeps what the last
 * failed opening tried. setTrace can wrap the device in a tracing device at any time, keeping
 * tracer_ as a non-owning pointer to that wrapper.
 */
#include "core/link/box_port.h"

#include <cctype>

namespace cf {

ReadTimeouts lineTimeouts() {
    ReadTimeouts t;
    t.intervalMs = 100;
    t.multiplierMs = 10;
    t.constantMs = 2000;
    t.writeMultiplierMs = 10;
    t.writeConstantMs = 1000;
    t.polling = false;
    return t;
}

ReadTimeouts pollingTimeouts() {
    ReadTimeouts t;
    t.intervalMs = 1;
    t.multiplierMs = 0;
    t.constantMs = 1;
    t.writeMultiplierMs = 10;
    t.writeConstantMs = 1000;
    t.polling = true;
    return t;
}

LineSettings lineSettingsForBoxType(int boxType) {
    LineSettings line;
    if (boxType == 2) {
        line.baud = 115200;
        line.evenParity = false;
    } else {
        line.baud = 38400;
        line.evenParity = true;
    }
    return line;
}

BoxPort::BoxPort(std::unique_ptr<SerialDevice> device) : device_(std::move(device)) {
    if (!device_)
        device_ = makeSystemSerialDevice();
}

BoxPort::~BoxPort() {
    closeBoxPort();
}

void BoxPort::setTiming(const Timing* timing) {
    device_->setTiming(timing);
}

void BoxPort::setTrace(std::shared_ptr<LineTrace> trace) {
    if (tracer_ != nullptr) {
        // A running tracer is unwrapped first so tracers never stack; release() hands the inner
        // device back to device_.
        device_ = tracer_->release();
        tracer_ = nullptr;
    }
    if (!trace)
        return;
    auto tracer = std::make_unique<TracingSerialDevice>(std::move(device_), std::move(trace));
    tracer_ = tracer.get();
    device_ = std::move(tracer);
}

int BoxPort::openBoxPort(const std::string& portName, bool polling, int boxType) {
    if (isOpen_) {
        openFailure_ = {};
        return -1;
    }
    const std::string path = resolvePortDevice(portName, comDevices);
    // Set before opening so a later failure, from configure, still reports the path, with error 0.
    openFailure_ = {path, 0};
    if (!device_->open(path)) {
        openFailure_.error = device_->openError();
        return -1;
    }
    // The kernel keeps its own queues; there are no sizes to request.
    device_->purge();
    device_->setTimeouts(polling ? pollingTimeouts() : lineTimeouts());
    if (!device_->configure(lineSettingsForBoxType(boxType))) {
        // A device that refuses the settings is closed again and isOpen_ stays false, so the next
        // attempt opens from scratch.
        device_->close();
        return -1;
    }
    isOpen_ = true;
    return 0;
}

void BoxPort::closeBoxPort() {
    if (!isOpen_)
        return;
    // Cleared before the device calls, so reads, writes and purges are refused from here on.
    isOpen_ = false;
    device_->purge();
    device_->close();
}

void BoxPort::purgeBoxPort() {
    if (isOpen_)
        device_->purge();
}

int BoxPort::readBox(std::uint8_t* buffer, std::size_t n) {
    // A null buffer is accepted only together with n of 0.
    if (!isOpen_ || (buffer == nullptr && n > 0))
        return -1;
    return device_->read(buffer, n);
}

int BoxPort::writeBox(const std::uint8_t* buffer, std::size_t n) {
    if (!isOpen_ || (buffer == nullptr && n > 0))
        return -1;
    return device_->write(buffer, n);
}

int BoxPort::connectBox(const std::string& portName, bool polling, int boxType) {
    return openBoxPort(portName, polling, boxType);
}

} // namespace cf
