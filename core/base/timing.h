#pragma once
// The one source of the program's pauses and time-outs: every wait has a name
// in cf::durations, and Timing carries it out. The defaults are the box's real
// values; tests may scale them down, the code paths stay the same.

#include <algorithm>
#include <chrono>
#include <thread>

namespace cf {

// Named durations in milliseconds of the system, for Timing::pause and the
// front ends' own timers. Each subsystem adds the waits it needs here.
namespace durations {
// The front end's --screenshot waits this long after the first activation,
// so the view has laid out and painted its rows.
inline constexpr long ScreenshotSettle = 400;
} // namespace durations

class Timing {
public:
    explicit Timing(double scale = 1.0) : scale_(scale) {}
    virtual ~Timing() = default;

    double scale() const { return scale_; }
    void setScale(double s) { scale_ = s; }

    // A duration of the system given in milliseconds, scaled; microseconds
    // keep small scales from rounding a pause down to nothing.
    std::chrono::microseconds scaled(long baseMs) const {
        return std::chrono::microseconds(static_cast<long long>(baseMs * 1000.0 * scale_));
    }
    // The silence after a reply's last byte that ends it: scaled like every
    // wait, but not below the floor. Tests that scale the time-outs down set
    // a floor, since the thread serving the other end of their line can stall
    // on a loaded machine by as much whatever the scale; the real timing has
    // none.
    std::chrono::microseconds silence(long baseMs) const {
        const std::chrono::microseconds floor(std::min(baseMs, silenceFloorMs_) * 1000);
        return std::max(scaled(baseMs), floor);
    }
    void setSilenceFloor(long ms) { silenceFloorMs_ = ms; }

    // A fixed pause of the protocol ("wait 100 ms").
    virtual void pause(long baseMs) const { std::this_thread::sleep_for(scaled(baseMs)); }

    // True once the user has called off the exchange that waits on this
    // timing: its pauses and the waits of the line then end at once (what is
    // already there is still taken). A plain timing is never called off.
    virtual bool cancelled() const { return false; }

private:
    double scale_;
    long silenceFloorMs_ = 0;
};

} // namespace cf
