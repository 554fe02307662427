#pragma once
// A teletext viewer on the box stand-in without a window, for the tests of
// the teletext session and its poll: the viewer's tool holds the port and
// every call runs as a job of that tool, as the window's calls do.

#include "core/link/session_stand_in.h"
#include "core/tools/teletext_session.h"

#include <future>
#include <memory>
#include <type_traits>
#include <vector>

namespace cf::test {

// A viewer on the stand-in: its tool holds the port, "503 60" was sent.
// Every call on the session runs as a job of the tool, as the window's do.
struct Viewer {
    explicit Viewer(boxsim::BoxSimOptions box, TeletextOptions options = {})
        : s(std::move(box), 0.2) {
        BoxTool tool;
        tool.release = [this](BoxJobContext&) { session->close(); };
        toolId = s.session().beginTool(std::move(tool));
        session = std::make_unique<TeletextSession>(s.session(), toolId, options);
        opened = s.started() && done(run([this] {
                     const BoxConnection& c = s.connection();
                     if (s.session().link().port.connectBox(c.portName, false, c.boxType) != 0)
                         return Outcome::Failed;
                     session->open();
                     return Outcome::Done;
                 }));
    }
    ~Viewer() { closeTool(); }

    // Runs f on the worker as a job of the viewer's tool and waits for it.
    template <typename F> Outcome run(F f) {
        return s.session().runAndWait(jobOf(
            [f = std::move(f)](BoxJobContext&) mutable {
                if constexpr (std::is_void_v<decltype(f())>) {
                    f();
                    return Outcome::Done;
                } else {
                    return f();
                }
            },
            toolId));
    }
    // The same for a call whose result the test does not look at.
    template <typename F> void on(F f) {
        (void)run([f = std::move(f)]() mutable {
            if constexpr (std::is_void_v<decltype(f())>)
                f();
            else
                (void)f();
        });
    }
    // Ends the tool (its closing exchange runs) and waits until the session is idle.
    void closeTool() {
        if (closed)
            return;
        closed = true;
        std::promise<void> idle;
        s.session().endTool(toolId);
        s.session().whenIdle([&idle] { idle.set_value(); });
        idle.get_future().wait();
    }
    std::vector<int> messageIds() { return s.observer().messageIds(); }
    long pageRequests() const { return s.count("504 0 "); }

    SessionStandIn s;
    int toolId = 0;
    std::unique_ptr<TeletextSession> session;
    TeletextSession& t() { return *session; }
    bool opened = false;
    bool closed = false;
};

} // namespace cf::test
