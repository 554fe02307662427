#pragma once
// One box operation's hold on the port, from connectBox to closeBoxPort.
// While it lasts, status pane 0 says that the program waits for the box and
// on which device: a box that does not answer keeps the program busy for up
// to half a minute, and an empty status bar would leave the user guessing.

#include "core/link/list_transfer.h"
#include "core/ui/prompter.h"

#include <string>

namespace cf {

class BoxExchange {
public:
    // Connects with the line time-outs (polling: the polling time-outs); on
    // failure reports message 108 with the device and the reason, and ok()
    // is false.
    BoxExchange(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                bool polling = false);
    ~BoxExchange() { end(); }
    BoxExchange(const BoxExchange&) = delete;
    BoxExchange& operator=(const BoxExchange&) = delete;

    bool ok() const { return connected_; }

    // Closes the port and clears the wait text; later calls do nothing. A
    // command ends the exchange before it shows its result, so the result's
    // message or status text is the last word.
    void end();

private:
    BoxLink& link_;
    Prompter& prompter_;
    bool connected_ = false;
    bool waitShown_ = false;
};

// "Waiting for the box on DEVICE ..." for a port name, in the prompter's language.
std::string boxWaitText(Lang lang, const BoxPort& port, const std::string& portName);

// Message 108 "Cannot initialize COM port." followed by the device and why
// it could not be opened (no such device; permission denied, with the hint
// about the dialout group; in use; not a serial device; the system's text).
[[nodiscard]] std::string portFailureText(Lang lang, const BoxPort::OpenFailure& failure);
// Shows it as message 108.
void reportPortFailure(Prompter& prompter, const BoxPort& port);

// "No reply from Box on DEVICE." (a box that sent nothing at all).
[[nodiscard]] std::string noReplyText(Lang lang, const BoxPort& port, const std::string& portName);

} // namespace cf
