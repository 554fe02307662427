#include "core/link/box_exchange.h"

#include <cerrno>
#include <cstring>

namespace cf {

namespace {

constexpr int kCannotInitialize = 108;
constexpr int kNoSuchDevice = 60303;
constexpr int kPermissionDenied = 60304;
constexpr int kInUse = 60305;
constexpr int kNotSerial = 60306;
constexpr int kSettingsRefused = 60307;
constexpr int kNoReplyOn = 60308;

std::string reasonText(Lang lang, const BoxPort::OpenFailure& f) {
    switch (f.error) {
    case 0:
        return substitute1(text(lang, kSettingsRefused), f.device);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return substitute1(text(lang, kNoSuchDevice), f.device);
    case EACCES:
    case EPERM:
        return substitute1(text(lang, kPermissionDenied), f.device);
    case EBUSY:
        return substitute1(text(lang, kInUse), f.device);
    case ENOTTY:
        return substitute1(text(lang, kNotSerial), f.device);
    default:
        // The system's own words for anything rarer.
        return f.device + ": " + std::strerror(f.error);
    }
}

} // namespace

std::string boxWaitText(Lang lang, const BoxPort& port, const std::string& portName) {
    return substitute1(text(lang, 60300), resolvePortDevice(portName, port.comDevices));
}

std::string portFailureText(Lang lang, const BoxPort::OpenFailure& failure) {
    std::string s(text(lang, kCannotInitialize));
    if (failure.device.empty())
        return s;
    return s + "\n\n" + reasonText(lang, failure);
}

void reportPortFailure(Prompter& prompter, const BoxPort& port) {
    prompter.message(kCannotInitialize, portFailureText(prompter.language(), port.openFailure()),
                     Icon::Warning);
}

std::string noReplyText(Lang lang, const BoxPort& port, const std::string& portName) {
    return substitute1(text(lang, kNoReplyOn), resolvePortDevice(portName, port.comDevices));
}

BoxExchange::BoxExchange(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                         bool polling)
    : link_(link), prompter_(prompter) {
    if (link.port.connectBox(connection.portName, polling, connection.boxType) != 0) {
        reportPortFailure(prompter, link.port);
        return;
    }
    connected_ = true;
    prompter.status(boxWaitText(prompter.language(), link.port, connection.portName));
    waitShown_ = true;
}

void BoxExchange::end() {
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
