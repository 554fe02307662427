#include "gui/link/box_access.h"

#include "gui/app/main_frame.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <thread>

namespace boxaccess {

namespace {

void keepPainted() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The protocol's pauses, with the window repainted while they last.
class PaintingTiming : public cf::Timing {
public:
    void pause(long baseMs) const override {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + scaled(baseMs);
        for (;;) {
            keepPainted();
            const auto now = Clock::now();
            if (now >= until)
                break;
            std::this_thread::sleep_for(
                std::min<Clock::duration>(until - now, std::chrono::milliseconds(15)));
        }
    }
};

} // namespace

BoxAccess& BoxAccess::instance() {
    static BoxAccess access;
    return access;
}

BoxAccess::BoxAccess()
    : timing_(std::make_unique<PaintingTiming>()), port_(std::make_unique<cf::BoxPort>()),
      link_(std::make_unique<cf::BoxLink>(cf::BoxLink{*port_, *timing_, {}})) {
    port_->setTiming(timing_.get());
    port_->idle = keepPainted;
}

const cf::Timing& BoxAccess::timing() const {
    return *timing_;
}

cf::BoxConnection BoxAccess::connection(CMainFrame& frame) {
    const cf::AppSettings& s = frame.settings();
    port_->comDevices = s.comDevices;
    if (redirectPort_ >= 1 && redirectPort_ <= 4)
        port_->comDevices[static_cast<std::size_t>(redirectPort_ - 1)] = redirectPath_;
    cf::BoxConnection c;
    const int port = std::clamp(s.comPort, 1, 4);
    c.portName = s.comPortName();
    devicePath_ = port_->comDevices[static_cast<std::size_t>(port - 1)];
    c.boxType = s.boxType == 2 ? 2 : 1;
    return c;
}

void BoxAccess::redirectPort(int comPort, std::string path) {
    redirectPort_ = comPort;
    redirectPath_ = std::move(path);
}

BoxAccess::Operation::Operation() : ok_(!instance().busy_) {
    if (ok_)
        instance().busy_ = true;
}

BoxAccess::Operation::~Operation() {
    if (ok_)
        instance().busy_ = false;
}

} // namespace boxaccess
