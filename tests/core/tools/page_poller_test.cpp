// The background poll for new teletext pages against the stand-in: new pages
// are handed over and collected, a stop returns while a poll is on the wire
// or a reload request is pending, and the viewer's exchanges never mix with
// the poller's on the port.

#include "core/tools/page_poller.h"
#include "core/tools/teletext_session.h"

#include "core/link/stand_in.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>

namespace cf {
namespace {

using test::StandIn;

constexpr double kScale = 0.2;

boxsim::BoxSimOptions ttxBox(int mode, int newEvery,
                             std::initializer_list<const char*> faults = {}) {
    boxsim::BoxSimOptions o = test::standInOptions(faults);
    o.teletextMode = mode;
    o.ttxNewEvery = newEvery;
    return o;
}

// Waits (at most 5 s) until pred holds; its value then.
template <typename Pred> bool waitFor(Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pred();
}

// The stop cap of the poller (5000 ms of the link's timing).
double stopCapMs() {
    return 5000 * kScale;
}

TEST(PagePoller, NewPagesOfARotatingPageFillTheBar) {
    for (int mode : {2, 4}) {
        StandIn s(ttxBox(mode, 1), kScale);
        ASSERT_TRUE(s.open());
        RecordingPrompter p;
        TeletextSession t(s.link(), p, TeletextOptions{.autoPageLoad = true, .beepOnPage = true});
        std::atomic<int> requests{0};
        struct Beeps : TeletextObserver {
            int count = 0;
            void newPageArrived() override { ++count; }
        } beeps;
        t.setReadyCallback([&requests] { ++requests; });
        t.setObserver(&beeps);
        ASSERT_TRUE(done(t.open()));
        ASSERT_TRUE(done(t.initialise()));
        for (char c : {'1', '5', '0'})
            t.typeDigit(c);
        ASSERT_EQ(t.currentSubpage(), 1);
        const TeletextPageRecord first = t.display();
        ASSERT_TRUE(t.pollerRunning());

        // The viewer's thread serves each request the poller posts.
        int served = 0;
        while (t.cache().count() < 4 && served < 10) {
            ASSERT_TRUE(waitFor([&] { return requests.load() > served; })) << "mode " << mode;
            t.serveReloadRequest();
            ++served;
        }
        EXPECT_EQ(t.cache().count(), 4) << "mode " << mode;
        EXPECT_EQ(t.currentSubpage(), 1); // the user keeps reading the first one
        EXPECT_EQ(t.display(), first);
        EXPECT_EQ(beeps.count, served);
        EXPECT_TRUE(p.messages.empty());
        t.close();
        EXPECT_FALSE(t.pollerRunning());
    }
}

TEST(PagePoller, NoPollWhileAReloadIsPending) {
    StandIn s(ttxBox(2, 1), kScale);
    ASSERT_TRUE(s.open());
    std::mutex linkMutex;
    std::atomic<int> requests{0};
    PagePoller poller(s.link(), linkMutex, [&requests] { ++requests; });
    ASSERT_TRUE(poller.begin());
    poller.start();
    ASSERT_TRUE(waitFor([&] { return requests.load() == 1; }));
    // Several poll intervals later the poller still waits for the viewer.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(3000 * kScale)));
    EXPECT_EQ(poller.polls(), 1);
    EXPECT_EQ(requests.load(), 1);
    poller.reloadHandled();
    EXPECT_TRUE(waitFor([&] { return requests.load() == 2; }));
    EXPECT_TRUE(poller.stop());
    poller.end();
}

TEST(PagePoller, AReloadRequestMeetingAStopDoesNotBlock) {
    StandIn s(ttxBox(2, 1), kScale);
    ASSERT_TRUE(s.open());
    std::mutex linkMutex;
    std::atomic<bool> inCallback{false};
    std::atomic<int> requests{0};
    // The hand-over takes a while, and the viewer's thread is busy stopping
    // the poller meanwhile instead of serving it.
    PagePoller poller(s.link(), linkMutex, [&] {
        inCallback = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++requests;
    });
    ASSERT_TRUE(poller.begin());
    poller.start();
    ASSERT_TRUE(waitFor([&] { return inCallback.load(); }));
    bool stopped = false;
    const double ms = test::elapsedMs([&] { stopped = poller.stop(); });
    EXPECT_TRUE(stopped);
    EXPECT_LT(ms, stopCapMs());
    EXPECT_EQ(requests.load(), 1);
    // Restarted after the request was served, it polls again.
    poller.reloadHandled();
    poller.start();
    EXPECT_TRUE(waitFor([&] { return requests.load() == 2; }));
    const double endMs = test::elapsedMs([&] { poller.end(); });
    EXPECT_LT(endMs, stopCapMs());
    EXPECT_FALSE(poller.threadRunning());
}

TEST(PagePoller, StopAndCloseWhileAPollIsOnTheWireReturnWithinTheReadTimeOut) {
    // The box never answers the poll: each one waits for the whole time-out.
    StandIn s(ttxBox(2, 1, {"silent:504 2"}), kScale);
    ASSERT_TRUE(s.open());
    std::mutex linkMutex;
    PagePoller poller(s.link(), linkMutex, [] {});
    ASSERT_TRUE(poller.begin());
    poller.start();
    ASSERT_TRUE(s.saw("504 2"));
    bool stopped = false;
    const double ms = test::elapsedMs([&] { stopped = poller.stop(); });
    EXPECT_TRUE(stopped) << ms << " ms";
    EXPECT_LT(ms, stopCapMs());
    EXPECT_FALSE(poller.polling());

    // Closing the viewer the same way: the thread ends once the poll times out.
    poller.start();
    ASSERT_EQ(s.countAfterWait("504 2", 2), 2);
    const double endMs = test::elapsedMs([&] { poller.end(); });
    EXPECT_LT(endMs, stopCapMs());
    EXPECT_FALSE(poller.threadRunning());
}

TEST(PagePoller, ViewerLoadsWhilePollingNeverShareThePort) {
    // Loads straight through the session while the poller keeps polling: the
    // link mutex must keep every page exchange whole.
    StandIn s(ttxBox(4, 0), kScale);
    ASSERT_TRUE(s.open());
    RecordingPrompter p;
    TeletextSession t(s.link(), p, TeletextOptions{.autoPageLoad = true});
    ASSERT_TRUE(done(t.open()));
    ASSERT_TRUE(done(t.initialise()));
    ASSERT_TRUE(t.pollerRunning());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int loads = 0;
    while (std::chrono::steady_clock::now() < until) {
        EXPECT_TRUE(done(t.loadPage(200 + loads % 50)));
        ++loads;
    }
    EXPECT_GT(t.poller()->polls(), 2);
    EXPECT_TRUE(p.messages.empty());
    t.close();
}

} // namespace
} // namespace cf
