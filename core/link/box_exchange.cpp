#include "core/link/box_exchange.h"

namespace cf {

std::string boxWaitText(Lang lang, const BoxPort& port, const std::string& portName) {
    return substitute1(text(lang, 60300), resolvePortDevice(portName, port.comDevices));
}

BoxExchange::BoxExchange(BoxLink& link, Prompter& prompter, const BoxConnection& connection)
    : link_(link), prompter_(prompter) {
    if (link.port.connectBox(connection.portName, false, connection.boxType) != 0) {
        report(prompter, 108);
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
