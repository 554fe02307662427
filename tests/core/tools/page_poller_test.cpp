// The background poll for new teletext pages against the stand-in: new pages
// are reloaded and collected, a stop holds before the next poll, and page
// keys queued while polls and reloads run all get their turn.

#include "core/tools/page_poller.h"

#include "core/tools/teletext_viewer_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <initializer_list>
#include <mutex>

namespace cf {
namespace {

using test::Viewer;

boxsim::BoxSimOptions ttxBox(int mode, int newEvery,
                             std::initializer_list<const char*> faults = {}) {
    boxsim::BoxSimOptions o = test::standInOptions(faults);
    o.teletextMode = mode;
    o.ttxNewEvery = newEvery;
    return o;
}

// What the window would be shown, kept for the test's thread.
class Shown : public TeletextObserver {
public:
    void viewChanged(const TeletextView& view) override {
        std::lock_guard lk(m_);
        last_ = view;
        cv_.notify_all();
    }
    void newPageArrived() override {
        std::lock_guard lk(m_);
        ++beeps_;
    }
    // Waits (at most 5 s) until pred holds for the last view shown.
    template <typename Pred> bool waitFor(Pred pred) {
        std::unique_lock lk(m_);
        return cv_.wait_for(lk, std::chrono::seconds(5), [&] { return pred(last_); });
    }
    int beeps() {
        std::lock_guard lk(m_);
        return beeps_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    TeletextView last_;
    int beeps_ = 0;
};

TEST(PagePoller, NewPagesOfARotatingPageFillTheBar) {
    for (int mode : {2, 4}) {
        SCOPED_TRACE(mode);
        // The observer outlives the viewer, whose poller may still report to it.
        Shown shown;
        Viewer v(ttxBox(mode, 1), TeletextOptions{.autoPageLoad = true, .beepOnPage = true});
        ASSERT_TRUE(v.opened);
        v.on([&] { v.t().setObserver(&shown); });
        ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
        for (char c : {'1', '5', '0'})
            v.on([&] { v.t().typeDigit(c); });
        ASSERT_EQ(v.t().currentSubpage(), 1);
        const TeletextPageRecord first = v.t().display();
        ASSERT_TRUE(v.t().pollerRunning());

        // Each poll finds a new page and reloads it on the spot.
        ASSERT_TRUE(
            shown.waitFor([](const TeletextView& view) { return view.cachedSubpages >= 4; }));
        v.on([&] { v.t().stopPoller(); });
        EXPECT_EQ(v.t().currentSubpage(), 1); // the user keeps reading the first one
        EXPECT_EQ(v.t().display(), first);
        EXPECT_GE(shown.beeps(), 3); // one for every page that came in

        EXPECT_TRUE(v.s.observer().messages().empty());
    }
}

TEST(PagePoller, AStopHoldsBeforeTheNextPoll) {
    Viewer v(ttxBox(2, 0), TeletextOptions{.autoPageLoad = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    ASSERT_EQ(v.s.countAfterWait("504 2", 2), 2);
    v.on([&] { v.t().stopPoller(); });
    const long polls = v.t().poller().polls();
    EXPECT_EQ(v.s.count("504 2"), polls);
    // Three intervals later nothing more was asked, and the session idles
    // as soon as the viewer's tool is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * 1000 / 5));
    EXPECT_EQ(v.s.count("504 2"), polls);
    v.closeTool();
    EXPECT_TRUE(v.s.session().idle());
}

TEST(PagePoller, PageKeysQueuedWhilePollsReloadAllGetTheirTurn) {
    // A new page on every poll: reloads keep following the polls while the
    // keys arrive, as when the user holds Page Up on a busy channel. Once
    // the poll could block the viewer that served its reload; now every
    // key must be served in order, within a bounded time.
    Viewer v(ttxBox(4, 1), TeletextOptions{.autoPageLoad = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    ASSERT_EQ(v.s.countAfterWait("504 2", 2), 2);
    std::promise<void> allDone;
    std::atomic<int> keys{0};
    for (int i = 0; i < 20; ++i) {
        BoxJob job = test::jobOf(
            [&v](BoxJobContext&) {
                v.t().nextPage();
                return Outcome::Done;
            },
            v.toolId);
        job.finished = [&keys, &allDone](Outcome, bool) {
            if (++keys == 20)
                allDone.set_value();
        };
        v.s.session().submit(std::move(job));
        // A key every 50 ms, as a held key repeats: polls and reloads fall between.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(allDone.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    int page = 0;
    bool polling = false;
    v.on([&] {
        page = v.t().currentPage();
        polling = v.t().pollerRunning();
        v.t().stopPoller();
    });
    EXPECT_EQ(page, 120);
    EXPECT_TRUE(polling);
    EXPECT_GT(v.s.count("504 2"), 5) << "polls ran between the keys";
    EXPECT_TRUE(v.s.observer().messages().empty());
}

} // namespace
} // namespace cf
