#pragma once
// The desktop's one connection to the box. One port for the whole process:
// box operations take turns on the user-interface thread, and a feature
// that keeps the port open (the modeless remote control) gives it up in
// port().beforeConnect. While an operation waits for the box the window is
// kept painted (paint and timer events only, no user input), and a second
// box operation cannot start.

#include "core/link/list_transfer.h"
#include "core/link/protocol.h"

#include <memory>
#include <string>

class CMainFrame;

namespace boxaccess {

class BoxAccess {
public:
    static BoxAccess& instance();

    cf::BoxPort& port() { return *port_; }
    cf::BoxLink& link() { return *link_; }
    const cf::Timing& timing() const;

    // The connection the frame's settings name ("ComPort", its device,
    // "BoxType"), with this run's redirection applied.
    cf::BoxConnection connection(CMainFrame& frame);
    // The device the last connection() leads to, for messages.
    const std::string& devicePath() const { return devicePath_; }

    // For this run only, COMn leads to path (the demo's stand-in). The
    // settings are not touched.
    void redirectPort(int comPort, std::string path);
    void clearRedirection() { redirectPort_ = 0; }

    bool busy() const { return busy_; }

    // Marks one box operation as running; check ok() before going on.
    class Operation {
    public:
        Operation();
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        bool ok() const { return ok_; }

    private:
        bool ok_;
    };

private:
    BoxAccess();

    std::unique_ptr<cf::Timing> timing_;
    std::unique_ptr<cf::BoxPort> port_;
    std::unique_ptr<cf::BoxLink> link_;
    int redirectPort_ = 0;
    std::string redirectPath_;
    std::string devicePath_;
    bool busy_ = false;
};

} // namespace boxaccess
