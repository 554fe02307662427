/*
 * Turns port results into text for the user and ties the port's open state to the wait status.
 * BoxExchange connects in its constructor and reports a failure through reportPortFailure; end()
 * undoes the connection and the status text. The text helpers resolve a COM name to its device
 * with resolvePortDevice, as the port does when it opens.
 */
#include "core/link/box_exchange.h"
#include "core/text/message_ids.h"

#include <cerrno>
#include <cstring>

namespace cf {

namespace {

std::string reasonText(Lang lang, const BoxPort::OpenFailure& f) {
    switch (f.error) {
    // Error 0 is what openBoxPort leaves when the device opened but refused the line settings; the
    // errno cases group the usual reasons a device path cannot be opened.
    case 0:
        return substitute1(text(lang, msg::LineSettingsRefused), f.device);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return substitute1(text(lang, msg::NoSuchDevice), f.device);
    case EACCES:
    case EPERM:
        return substitute1(text(lang, msg::PortPermissionDenied), f.device);
    case EBUSY:
        return substitute1(text(lang, msg::PortInUse), f.device);
    case ENOTTY:
        return substitute1(text(lang, msg::NotSerialDevice), f.device);
    default:
        // The system's own words for anything rarer.
        return f.device + ": " + std::strerror(f.error);
    }
}

} // namespace

std::string boxWaitText(Lang lang, const BoxPort& port, const std::string& portName) {
    return substitute1(text(lang, msg::WaitingForBox),
                       resolvePortDevice(portName, port.comDevices));
}

std::string portFailureText(Lang lang, const BoxPort::OpenFailure& failure) {
    std::string s(text(lang, msg::CannotInitPort));
    // An empty device is what an attempt to open an already open port leaves, so the message then
    // goes out with no reason appended.
    if (failure.device.empty())
        return s;
    return s + "\n\n" + reasonText(lang, failure);
}

void reportPortFailure(Prompter& prompter, const BoxPort& port) {
    prompter.message(msg::CannotInitPort, portFailureText(prompter.language(), port.openFailure()),
                     Icon::Warning);
}

std::string noReplyText(Lang lang, const BoxPort& port, const std::string& portName) {
    return substitute1(text(lang, msg::NoReplyOn), resolvePortDevice(portName, port.comDevices));
}

BoxExchange::BoxExchange(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                         bool polling)
    : link_(link), prompter_(prompter) {
    // On failure both flags stay false, so end() and the destructor do nothing and no wait status
    // is ever set.
    if (link.port.connectBox(connection.portName, polling, connection.boxType) != 0) {
        reportPortFailure(prompter, link.port);
        return;
    }
    connected_ = true;
    prompter.status(boxWaitText(prompter.language(), link.port, connection.portName));
    waitShown_ = true;
}

void BoxExchange::end() {
    // Each flag is cleared once its step is undone, so a second end(), such as the destructor's
    // after an explicit call, neither closes the port nor clears a later status again.
    if (connected_) {
        link_.port.closeBoxPort();
        connected_ = false;
    }
    if (waitShown_) {
        prompter_.status("");
        waitShown_ = false;
    }
}

} // namespace cf
