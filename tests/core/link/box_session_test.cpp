// The box session: jobs one at a time in order, Cancel, tools that hold the
// port until another job needs it, timers, the end of the session; and
// Cancel during each kind of exchange against the stand-in.

#include "core/link/box_session.h"

#include "core/link/box_commands.h"
#include "core/link/list_transfer.h"
#include "core/link/session_stand_in.h"
#include "core/model/model_test_support.h"
#include "core/settings/settings_block.h"
#include "core/swupdate/software_update.h"
#include "core/tools/teletext_fetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace cf {
namespace {

using test::jobOf;
using test::RecordingObserver;
using test::SessionStandIn;
using Clock = std::chrono::steady_clock;

// Elapsed time in fractional milliseconds, for the timing checks.
double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A job whose end can be awaited from the test's thread.
struct Awaited {
    // finished sets this promise on the session's side, and the test thread waits on result.
    // finished may run only once per job, because a second set_value on a std::promise throws.
    std::promise<std::pair<Outcome, bool>> promise;
    std::future<std::pair<Outcome, bool>> result = promise.get_future();

    // Wraps jobOf and replaces its finished callback, so both the outcome and the cancelled flag
    // reach the future.
    BoxJob job(std::function<Outcome(BoxJobContext&)> run, int tool = 0) {
        BoxJob j = jobOf(std::move(run), tool);
        j.finished = [this](Outcome o, bool c) { promise.set_value({o, c}); };
        return j;
    }
    bool endsWithin(std::chrono::milliseconds limit) {
        return result.wait_for(limit) == std::future_status::ready;
    }
};

// log and most are touched only by the jobs and their finished callbacks, on the worker thread.
// inside counts jobs running at the same time, so most == 1 shows that no two jobs overlapped. Job
// 3 fails, and the jobs after it still run.
TEST(BoxSession, RunsJobsOneAtATimeInTheOrderGiven) {
    RecordingObserver observer;
    BoxSession session(observer);
    std::vector<std::string> log; // written on the worker only
    std::atomic<int> inside{0};
    int most = 0;
    for (int i = 0; i < 5; ++i) {
        BoxJob job = jobOf([&, i](BoxJobContext&) {
            most = std::max(most, ++inside);
            log.push_back("run " + std::to_string(i));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --inside;
            return i == 3 ? Outcome::Failed : Outcome::Done;
        });
        job.finished = [&log, i](Outcome o, bool cancelled) {
            log.push_back("done " + std::to_string(i) + (done(o) ? "" : " failed") +
                          (cancelled ? " cancelled" : ""));
        };
        session.submit(std::move(job));
    }
    // runAndWait's job is queued behind the five, so when it returns the log is complete and may
    // be read here.
    EXPECT_TRUE(done(session.runAndWait(jobOf([](BoxJobContext&) { return Outcome::Done; }))));
    EXPECT_EQ(log,
              (std::vector<std::string>{"run 0", "done 0", "run 1", "done 1", "run 2", "done 2",
                                        "run 3", "done 3 failed", "run 4", "done 4"}));
    EXPECT_EQ(most, 1);
    // A job's result is told before the job has quite ended: the session
    // turns idle right after.
    auto idle = std::make_shared<std::promise<void>>();
    std::future<void> turnedIdle = idle->get_future();
    session.whenIdle([idle] { idle->set_value(); });
    EXPECT_EQ(turnedIdle.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(session.idle());
}

TEST(BoxSession, CancelEndsAWaitAtOnceReportsNothingAndFreesThePort) {
    // The real timing: the box would keep the version question waiting 12 s.
    SessionStandIn s(test::standInOptions({"silent:501"}), 1.0);
    ASSERT_TRUE(s.started());
    Awaited a;
    std::string version;
    s.session().submit(a.job([&](BoxJobContext& ctx) {
        return readBoxVersion(ctx.link, ctx.prompter, s.connection(), version);
    }));
    // Waiting until the box has seen 501 makes the cancel land during the reply wait, not before
    // the job starts.
    ASSERT_TRUE(s.saw("501"));
    const auto t0 = Clock::now();
    s.session().cancel();
    ASSERT_TRUE(a.endsWithin(std::chrono::seconds(2)));
    // The box would stay silent far longer than this, so ending within 200 ms shows that the wait
    // itself was cut short.
    EXPECT_LT(msSince(t0), 200.0);
    const auto [outcome, cancelled] = a.result.get();
    EXPECT_TRUE(failed(outcome));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(s.observer().messages().empty()) << "a called-off exchange reports no failure";
    EXPECT_EQ(s.observer().lastStatus(), "Cancelled.");
    EXPECT_EQ(s.observer().events(), (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_FALSE(s.session().port().isOpen());
    BoxPort probe;
    // Another BoxPort can open the line right away, which shows that the session released it.
    EXPECT_EQ(probe.openBoxPort(s.box().slavePath(), false, 1), 0) << "the line is free at once";

    // The next job is not called off.
    s.observer().clear();
    // It starts true, so that the run has to write false for the check to pass.
    bool nextCancelled = true;
    EXPECT_TRUE(done(s.run(
        [](BoxJobContext& ctx) {
            // A cancel flag left over from the earlier job would show up here.
            ctx.link.timing.pause(10);
            return ctx.cancelled() ? Outcome::Failed : Outcome::Done;
        },
        &nextCancelled)));
    EXPECT_FALSE(nextCancelled);
}

// beginTool returns an id, and jobs submitted with that id belong to the tool. Its first job
// connects, and the port stays open between the tool's jobs. A job without the id first makes the
// session run release (key 45) and ended, and only then runs the job, which finds the port closed.
TEST(BoxSession, AToolHoldsThePortUntilAnotherJobNeedsIt) {
    SessionStandIn s(test::standInOptions());
    ASSERT_TRUE(s.started());
    std::vector<std::string> log;
    BoxTool tool;
    tool.release = [&log](BoxJobContext& ctx) {
        log.push_back("release");
        (void)sendKey(ctx.link, 45);
    };
    tool.ended = [&log] { log.push_back("ended"); };
    const int id = s.session().beginTool(std::move(tool));
    ASSERT_TRUE(done(s.run(
        [&](BoxJobContext& ctx) {
            return ctx.link.port.connectBox(s.connection().portName, false, 1) == 0
                       ? Outcome::Done
                       : Outcome::Failed;
        },
        nullptr, id)));
    // Between its jobs the tool keeps the port.
    EXPECT_TRUE(done(s.run(
        [&](BoxJobContext& ctx) {
            log.push_back(ctx.link.port.isOpen() ? "key on open port" : "key on closed port");
            return sendKey(ctx.link, 1) ? Outcome::Done : Outcome::Failed;
        },
        nullptr, id)));
    // Anyone else's job ends the tool first.
    EXPECT_TRUE(done(s.run([&](BoxJobContext& ctx) {
        log.push_back(ctx.link.port.isOpen() ? "job on open port" : "job on closed port");
        return Outcome::Done;
    })));
    EXPECT_EQ(log, (std::vector<std::string>{"key on open port", "release", "ended",
                                             "job on closed port"}));
    EXPECT_FALSE(s.session().toolActive(id));
    ASSERT_TRUE(s.saw("503 45"));
    EXPECT_EQ(s.box().keysPressed(), (std::vector<int>{1, 45}));
    // A late job of the ended tool is dropped, as called off.
    bool cancelled = false;
    bool ran = false;
    EXPECT_TRUE(failed(s.run(
        [&](BoxJobContext&) {
            ran = true;
            return Outcome::Done;
        },
        &cancelled, id)));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(cancelled);
}

// With the 501 reply withheld at full timing, the tool's job is still waiting when endTool comes.
// endTool calls that job off, drops the queued job, and runs release once. ended is not called,
// because the owner ended the tool itself.
TEST(BoxSession, EndingAToolCallsOffItsJobAndDropsTheRest) {
    SessionStandIn s(test::standInOptions({"silent:501"}), 1.0);
    ASSERT_TRUE(s.started());
    std::atomic<int> releases{0};
    BoxTool tool;
    tool.release = [&](BoxJobContext& ctx) {
        ++releases;
        // A closing exchange runs whole, pauses included.
        const auto t0 = Clock::now();
        // The 30 ms pause must last at least 25 ms even though the tool is being ended.
        ctx.link.timing.pause(30);
        EXPECT_GE(msSince(t0), 25.0);
    };
    tool.ended = [] { ADD_FAILURE() << "ended is for tools ended by someone else"; };
    const int id = s.session().beginTool(std::move(tool));
    Awaited waiting;
    s.session().submit(waiting.job(
        [&](BoxJobContext& ctx) {
            if (ctx.link.port.connectBox(s.connection().portName, false, 1) != 0)
                return Outcome::Failed;
            return queryVersion(ctx.link).empty() ? Outcome::Failed : Outcome::Done;
        },
        id));
    Awaited queued;
    s.session().submit(queued.job([](BoxJobContext&) { return Outcome::Done; }, id));
    ASSERT_TRUE(s.saw("501"));
    std::promise<void> idle;
    s.session().endTool(id);
    s.session().whenIdle([&idle] { idle.set_value(); });
    ASSERT_TRUE(waiting.endsWithin(std::chrono::milliseconds(500)));
    EXPECT_TRUE(waiting.result.get().second);
    ASSERT_TRUE(queued.endsWithin(std::chrono::milliseconds(500)));
    EXPECT_TRUE(queued.result.get().second) << "dropped";
    ASSERT_EQ(idle.get_future().wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(releases.load(), 1);
    EXPECT_FALSE(s.session().port().isOpen());
}

// endTool(id, true) lets the queued key jobs run before release, so key 45 comes after 1, 2 and 3.
TEST(BoxSession, AToolEndedAfterItsKeysLetsTheKeysGoOutFirst) {
    SessionStandIn s(test::standInOptions());
    ASSERT_TRUE(s.started());
    BoxTool tool;
    tool.release = [](BoxJobContext& ctx) { (void)sendKey(ctx.link, 45); };
    const int id = s.session().beginTool(std::move(tool));
    s.session().submit(jobOf(
        [&](BoxJobContext& ctx) {
            return ctx.link.port.connectBox(s.connection().portName, false, 1) == 0
                       ? Outcome::Done
                       : Outcome::Failed;
        },
        id));
    for (int key : {1, 2, 3})
        s.session().submit(jobOf(
            [key](BoxJobContext& ctx) {
                return sendKey(ctx.link, key) ? Outcome::Done : Outcome::Failed;
            },
            id));
    std::promise<void> idle;
    s.session().endTool(id, true);
    s.session().whenIdle([&idle] { idle.set_value(); });
    ASSERT_EQ(idle.get_future().wait_for(std::chrono::seconds(3)), std::future_status::ready);
    ASSERT_TRUE(s.saw("503 45"));
    EXPECT_EQ(s.box().keysPressed(), (std::vector<int>{1, 2, 3, 45}));
}

// The timers are scheduled from inside a tool job at 100, 200 and 300 times the scaled timing. The
// second is removed again, so only 1 and 3 run. The far-off timer keeps the session busy until
// endTool removes it together with the tool.
TEST(BoxSession, TimersRunWhenNothingIsQueuedAndGoWithTheirTool) {
    RecordingObserver observer;
    BoxSession session(observer);
    session.setTimingScale(0.01);
    std::vector<int> ran;
    const int id = session.beginTool({});
    std::promise<void> third;
    EXPECT_TRUE(done(session.runAndWait(jobOf(
        [&](BoxJobContext& ctx) {
            for (int i : {1, 2, 3}) {
                BoxJob job = jobOf(
                    [&, i](BoxJobContext&) {
                        ran.push_back(i);
                        if (i == 3)
                            third.set_value();
                        return Outcome::Done;
                    },
                    id);
                const int timer = ctx.session.schedule(100 * i, std::move(job));
                if (i == 2)
                    ctx.session.unschedule(timer);
            }
            // Far away: it must go with the tool, or the session never idles.
            ctx.session.schedule(1000000, jobOf([](BoxJobContext&) { return Outcome::Done; }, id));
            return Outcome::Done;
        },
        id))));
    ASSERT_EQ(third.get_future().wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_FALSE(session.idle());
    std::promise<void> idle;
    session.endTool(id);
    session.whenIdle([&idle] { idle.set_value(); });
    EXPECT_EQ(idle.get_future().wait_for(std::chrono::seconds(2)), std::future_status::ready);
}

// By the time shutdown returns, within 500 ms, both the running job and the queued job have
// finished as cancelled. That is why they are checked with a zero wait. release has also sent key
// 45.
TEST(BoxSession, ShutdownCallsOffTheRunningJobDropsTheQueueAndClosesTheTool) {
    SessionStandIn s(test::standInOptions({"silent:501"}), 1.0);
    ASSERT_TRUE(s.started());
    BoxTool tool;
    tool.release = [](BoxJobContext& ctx) { (void)sendKey(ctx.link, 45); };
    const int id = s.session().beginTool(std::move(tool));
    Awaited running, queued;
    s.session().submit(running.job(
        [&](BoxJobContext& ctx) {
            if (ctx.link.port.connectBox(s.connection().portName, false, 1) != 0)
                return Outcome::Failed;
            return queryVersion(ctx.link).empty() ? Outcome::Failed : Outcome::Done;
        },
        id));
    s.session().submit(queued.job([](BoxJobContext&) { return Outcome::Done; }, id));
    ASSERT_TRUE(s.saw("501"));
    const auto t0 = Clock::now();
    s.session().shutdown();
    EXPECT_LT(msSince(t0), 500.0);
    ASSERT_TRUE(running.endsWithin(std::chrono::milliseconds(0)));
    EXPECT_TRUE(running.result.get().second);
    ASSERT_TRUE(queued.endsWithin(std::chrono::milliseconds(0)));
    EXPECT_TRUE(queued.result.get().second);
    EXPECT_TRUE(s.saw("503 45")) << "the tool said goodbye";
    EXPECT_FALSE(s.session().port().isOpen());
    // Later jobs are told at once that they will not run.
    Awaited late;
    // After shutdown, a submitted job is finished at once as cancelled, without running.
    s.session().submit(late.job([](BoxJobContext&) { return Outcome::Done; }));
    ASSERT_TRUE(late.endsWithin(std::chrono::milliseconds(0)));
    EXPECT_TRUE(late.result.get().second);
}

// ---- Cancel during each kind of exchange ----------------------------------

class QuietSink : public UpdateSink {
public:
    void appendText(std::string) override {}
    void progressRange(int) override {}
    void progressStep() override { ++pieces; }
    void progressVisible(bool) override {}
    void cancelLocked() override {}
    void cancelBecomesClose() override {}
    void transferError() override {}
    // Reset to 0 before each case, because one sink serves all the cases.
    std::atomic<int> pieces{0};
};

TEST(BoxSession, CancelDuringEachExchangeLeavesTheBoxAsTheSameFaultWould) {
    // 3840 bytes of channels: about a second on the line, long enough to
    // cancel in the middle of the block.
    const ChannelStore boxList = test::randomStore(true, 100, 20, 30, 4, 0, 3);
    // Built with the same arguments as boxList except the last one, to give a list to upload.
    const ChannelStore sent = test::randomStore(true, 100, 20, 30, 4, 0, 4);
    QuietSink sink;
    const std::vector<std::uint8_t> app(64 * 1024, 0x5A);
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        // The exchange; the box's line decides when to cancel.
        std::function<Outcome(BoxJobContext&, const BoxConnection&)> job;
        std::function<bool(SessionStandIn&)> cancelNow;
        const char* faultLine; // what the box also sees after the same fault
    };
    ListFileContents received;
    SettingsBlock block;
    // A settings length for the read and write cases to use.
    block.settingsLength = 512;
    TeletextPageRecord page{};
    const Case cases[] = {
        {"download, in the channel block",
         {},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             bool noFavourites = false;
             return receiveBoxList(ctx.link, ctx.prompter, c, received, noFavourites);
         },
         [](SessionStandIn& s) { return s.saw("500 0 002"); },
         "911 2"},
        {"upload, in the channel block",
         {},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             TransferOptions o;
             o.connection = c;
             o.transferAsk = false;
             return uploadList(sent, ctx.link, ctx.prompter, o, quietHost());
         },
         [](SessionStandIn& s) { return s.saw("500 0 003"); },
         nullptr},
        {"version",
         {"silent:501"},
         [](BoxJobContext& ctx, const BoxConnection& c) {
             std::string text;
             return readBoxVersion(ctx.link, ctx.prompter, c, text);
         },
         [](SessionStandIn& s) { return s.saw("501"); },
         nullptr},
        {"event info",
         {"silent:503 87"},
         [](BoxJobContext& ctx, const BoxConnection& c) {
             std::string text;
             const Outcome o = fetchEventInfo(ctx.link, ctx.prompter, c, text);
             return done(o) && !text.empty() ? Outcome::Done : Outcome::Failed;
         },
         [](SessionStandIn& s) { return s.saw("503 87"); },
         nullptr},
        {"settings read",
         {"silent:505 1"},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             return readSettingsFromBox(block, ctx.link, ctx.prompter, c);
         },
         [](SessionStandIn& s) { return s.saw("505 1"); },
         "911 2"},
        {"settings write",
         {"silent:505 3"},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             return writeSettingsToBox(block, ctx.link, ctx.prompter, c);
         },
         [](SessionStandIn& s) { return s.saw("505 3"); },
         nullptr},
        {"teletext page",
         {"silent:504 0"},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             return fetchOneTeletextPage(ctx.link, ctx.prompter, c, 100, page);
         },
         [](SessionStandIn& s) { return s.saw("504 0 100"); },
         "911 2"},
        {"software update, in the file",
         {},
         [&](BoxJobContext& ctx, const BoxConnection& c) {
             UpdateResult result;
             return runSoftwareUpdate(ctx, c, app, sink, UpdateRun{}, result);
         },
         [&sink](SessionStandIn&) { return sink.pieces.load() >= 2; },
         "030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = test::standInOptions();
        for (const auto& f : c.faults)
            o.faults.push_back(test::parsedFault(f));
        o.baud = 38400;
        o.paceInput = true;
        ChannelStore served = boxList;
        test::TempDir dir;
        o.listFile = dir.file("box.cxf");
        test::writeBytes(o.listFile, serializeListFile(served, test::fixedTime()));
        SessionStandIn s(o, 0.2);
        ASSERT_TRUE(s.started());
        // Snapshots of the box's lists and settings, compared after shutdown to show that nothing
        // was changed.
        const auto listsBefore = s.box().storedFile();
        const auto settingsBefore = s.box().settings();
        sink.pieces = 0;

        Awaited a;
        s.session().submit(a.job([&](BoxJobContext& ctx) { return c.job(ctx, s.connection()); }));
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!c.cancelNow(s) && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Tells a case that never reached its cancel point apart from a cancel that was slow to
        // end.
        ASSERT_LT(Clock::now(), until) << "the exchange never reached its cancel point";
        s.session().cancel();
        ASSERT_TRUE(a.endsWithin(std::chrono::seconds(3)));
        const auto [outcome, cancelled] = a.result.get();
        EXPECT_TRUE(failed(outcome));
        // The update's Cancel is its ordinary end and says so in its own window.
        if (std::string(c.name).rfind("software", 0) != 0) {
            EXPECT_TRUE(cancelled);
            EXPECT_EQ(s.observer().lastStatus(), "Cancelled.");
        }
        for (const auto& m : s.observer().messages())
            EXPECT_NE(m.icon, Icon::Information) << m.text;
        const auto statuses = s.observer().statuses();
        // rfind(success, 0) is 0 only for a status that starts with success, so npos means that no
        // status reports success.
        for (const char* success : {"OK", "Loaded"})
            for (const auto& st : statuses)
                EXPECT_EQ(st.rfind(success, 0), std::string::npos) << st;
        if (c.faultLine) {
            // The box must also see the line it would see after the same fault. It may arrive
            // late, hence the 10 s wait.
            EXPECT_TRUE(s.saw(c.faultLine, std::chrono::seconds(10)));
        }
        EXPECT_FALSE(s.session().port().isOpen());
        BoxPort probe;
        EXPECT_EQ(probe.openBoxPort(s.box().slavePath(), false, 1), 0);
        probe.closeBoxPort();
        // What the box holds is what the same fault leaves: nothing stored.
        s.session().shutdown();
        EXPECT_EQ(s.box().storeCount(), 0);
        EXPECT_EQ(s.box().storedFile(), listsBefore);
        EXPECT_EQ(s.box().settings(), settingsBefore);
        EXPECT_TRUE(s.box().receivedApp().empty());
    }
}

} // namespace
} // namespace cf
