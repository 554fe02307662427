// The software update against the stand-in's loader: what arrives, what the
// window is told, and the cancel and silent-box paths.

#include "core/swupdate/software_update.h"

#include "core/link/session_stand_in.h"
#include "core/model/model_test_support.h"
#include "core/swupdate/software_file.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>

namespace cf {
namespace {

using test::standInOptions;

// Records what the update tells its window. Every callback but boxSilent changes the fields under
// the mutex and then wakes the waits, so the test thread can wait for state the running job sets.
// events gets L for cancelLocked, C for cancelBecomesClose and E for transferError.
class RecordingSink : public UpdateSink {
public:
    void appendText(std::string t) override {
        with([&] { text += t; });
    }
    void progressRange(int maximum) override {
        with([&] { progressMax = maximum; });
    }
    void progressStep() override {
        with([&] { ++steps; });
        // onStep runs after the lock is released, so it may take the lock itself through get.
        if (onStep)
            onStep();
    }
    void progressVisible(bool v) override {
        with([&] { visible.push_back(v); });
    }
    void cancelLocked() override {
        with([&] { events += "L"; });
    }
    void cancelBecomesClose() override {
        with([&] { events += "C"; });
    }
    void transferError() override {
        with([&] { events += "E"; });
    }
    void boxSilent() override {
        // boxSilent only relays to onSilent; it takes no lock and wakes no wait.
        if (onSilent)
            onSilent();
    }

    // Waits until the text holds needle; false after the time-out.
    bool waitForText(const std::string& needle, std::chrono::milliseconds limit) {
        std::unique_lock lock(m_);
        // The predicate is checked under the lock before the first wait and on each wake, so text
        // already present returns at once.
        return cv_.wait_for(lock, limit, [&] { return text.find(needle) != std::string::npos; });
    }
    // Waits until pred holds; false after 5 s.
    template <typename P> bool waitFor(P pred) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(5), pred);
    }
    // Runs f under the lock and returns its result, for reading fields the job may still change.
    template <typename F> auto get(F f) {
        std::lock_guard lock(m_);
        return f();
    }

    std::string text, events;
    int progressMax = -1, steps = 0;
    std::vector<bool> visible;
    std::function<void()> onStep;
    std::function<void()> onSilent;

private:
    template <typename F> void with(F f) {
        {
            std::lock_guard lock(m_);
            f();
        }
        // Notifying after the inner block lets the woken waiter take the freed lock at once.
        cv_.notify_all();
    }
    std::mutex m_;
    std::condition_variable cv_;
};

std::vector<std::uint8_t> appFile(std::size_t size) {
    std::vector<std::uint8_t> f(size);
    for (std::size_t i = 0; i < size; ++i)
        f[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 8));
    return f;
}

TEST(SoftwareUpdate, PiecesAndProgress) {
    struct Case {
        std::size_t size;
        int maximum;
    };
    // The first three cases count whole 2048-byte pieces, rounded down: 5000 gives 2, 2047 gives
    // 0. A file of 70000 pieces gives 4464, so the maximum is not always the piece count.
    for (const Case& c : {Case{4096, 2}, Case{5000, 2}, Case{2047, 0}, Case{2048u * 70000, 4464}})
        EXPECT_EQ(updateProgressMaximum(c.size), c.maximum) << c.size;
}

// The update job on a box session against the stand-in's loader.
struct Update {
    explicit Update(boxsim::BoxSimOptions box, double scale = 0.05) : s(std::move(box), scale) {}
    BoxJob job(std::vector<std::uint8_t> file, UpdateRun run = {}) {
        // The lambda holds this and reaches s, sink and result through it, so an Update must
        // outlive every job it makes.
        return test::jobOf([this, file = std::move(file), run](BoxJobContext& ctx) {
            return runSoftwareUpdate(ctx, s.connection(), file, sink, run, result);
        });
    }
    std::string text() {
        return sink.get([&] { return sink.text; });
    }
    test::SessionStandIn s;
    RecordingSink sink;
    UpdateResult result;
};

TEST(SoftwareUpdate, SendsTheFileUnchangedAndSaysOkOnlyAfterTheBoxIsDone) {
    // 5000 and 700 end in a partial piece, 4096 in two whole ones; steps count pieces rounded up,
    // so 5000 makes 3 steps against a maximum of 2.
    for (std::size_t size : {std::size_t{5000}, std::size_t{4096}, std::size_t{700}}) {
        SCOPED_TRACE(size);
        Update u(standInOptions());
        ASSERT_TRUE(u.s.started());
        const auto file = appFile(size);
        std::promise<Outcome> ended;
        BoxJob job = u.job(file);
        job.finished = [&ended](Outcome o, bool) { ended.set_value(o); };
        u.s.session().submit(std::move(job));
        // The window relays until the user presses Close.
        ASSERT_TRUE(u.sink.waitForText("Transfer ok", std::chrono::seconds(5))) << u.text();
        // This cancel plays the Close press that ends the relay.
        u.s.session().cancel();
        // Close pressed twice: the ending still runs whole, "030" included.
        u.s.session().cancel();
        EXPECT_TRUE(done(ended.get_future().get()));
        EXPECT_EQ(u.s.box().receivedApp(), file);
        EXPECT_TRUE(u.s.saw("030"));
        EXPECT_FALSE(u.s.session().port().isOpen());
        const std::string text = u.text();
        std::size_t at = 0;
        // Each step is searched from where the previous one was found, so the texts must come in
        // this order.
        for (const char* step :
             {"Loading Update", "File sent; waiting", "005 Writing", "998", "Transfer ok"}) {
            const auto found = text.find(step, at);
            ASSERT_NE(found, std::string::npos) << step << " in " << text;
            at = found;
        }
        // events must read L then C, once each, and the progress bar is shown once and hidden
        // once.
        EXPECT_EQ(u.sink.get([&] { return u.sink.events; }), "LC");
        EXPECT_EQ(u.sink.progressMax, updateProgressMaximum(size));
        EXPECT_EQ(u.sink.steps, static_cast<int>((size + 2047) / 2048));
        EXPECT_EQ(u.sink.visible, (std::vector<bool>{true, false}));
        EXPECT_TRUE(u.result.boxDone);
        EXPECT_EQ(u.result.sent, SendResult::Sent);
    }
}

TEST(SoftwareUpdate, ASilentLoaderIsReportedAsAFailureNeverAsOk) {
    // The loader stops after 1000 of 5000 bytes and never answers.
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "window");
        Update u(standInOptions({"loader-silent:1000"}));
        ASSERT_TRUE(u.s.started());
        bool silent = false;
        u.sink.onSilent = [&silent] { silent = true; };
        Outcome outcome = Outcome::Done;
        // The command-line run ends by itself through endWhenDone; the window run waits for the
        // silence text before cancel plays Close. Both must fail with boxSilent set and nothing
        // stored.
        if (commandLine) {
            outcome =
                u.s.session().runAndWait(u.job(appFile(5000), UpdateRun{.endWhenDone = true}));
        } else {
            // The window says so and waits for Close.
            std::promise<Outcome> ended;
            BoxJob job = u.job(appFile(5000));
            job.finished = [&ended](Outcome o, bool) { ended.set_value(o); };
            u.s.session().submit(std::move(job));
            ASSERT_TRUE(u.sink.waitForText("did not report", std::chrono::seconds(5)));
            u.s.session().cancel();
            outcome = ended.get_future().get();
        }
        EXPECT_TRUE(failed(outcome));
        EXPECT_TRUE(u.result.boxSilent);
        EXPECT_FALSE(u.result.boxDone);
        EXPECT_TRUE(silent);
        const std::string text = u.text();
        EXPECT_EQ(text.find("Transfer ok"), std::string::npos) << text;
        EXPECT_NE(text.find("The box did not report the end of the update."), std::string::npos);
        EXPECT_TRUE(u.s.box().receivedApp().empty());
    }
}

TEST(SoftwareUpdate, CancelMidFileStopsSendingAndTheBoxStoresNothing) {
    auto box = standInOptions();
    box.baud = 115200;
    // Pacing makes a cancel after two progress steps land mid-file; 40000 bytes are 20 pieces, so
    // fewer than 19 steps shows sending stopped early.
    box.paceInput = true; // 40000 bytes take 350 ms on the line
    Update u(box);
    ASSERT_TRUE(u.s.started());
    std::promise<Outcome> ended;
    BoxJob job = u.job(appFile(40000));
    job.finished = [&ended](Outcome o, bool) { ended.set_value(o); };
    u.s.session().submit(std::move(job));
    ASSERT_TRUE(u.sink.waitFor([&] { return u.sink.steps >= 2; }));
    u.s.session().cancel();
    EXPECT_TRUE(failed(ended.get_future().get()));
    EXPECT_EQ(u.result.sent, SendResult::Cancelled);
    const std::string text = u.text();
    EXPECT_EQ(text.find("Transfer ok"), std::string::npos);
    EXPECT_NE(text.find("Update cancelled"), std::string::npos);
    EXPECT_TRUE(u.s.saw("[loader cancelled"));
    EXPECT_TRUE(u.s.box().receivedApp().empty());
    EXPECT_LT(u.sink.steps, 19);
}

// A device that plays the loader's answer in given pieces, one a read.
class PiecewiseLoader : public SerialDevice {
public:
    // No written data is kept, only a count of bytes.
    explicit PiecewiseLoader(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
    bool open(const std::string&) override { return open_ = true; }
    bool configure(const LineSettings&) override { return true; }
    void setTimeouts(const ReadTimeouts&) override {}
    void purge() override {}
    int read(std::uint8_t* buffer, std::size_t n) override {
        std::lock_guard lk(m_);
        // The greeting read after "902" takes nothing; the pieces follow the file.
        if (written_ <= 4 || next_ >= pieces_.size())
            return 0;
        // Each read hands out one whole piece cut to n; a cut-off remainder is not kept, and once
        // the pieces run out reads return 0.
        const std::string& p = pieces_[next_++];
        const std::size_t take = std::min(n, p.size());
        std::memcpy(buffer, p.data(), take);
        return static_cast<int>(take);
    }
    int write(const std::uint8_t*, std::size_t n) override {
        std::lock_guard lk(m_);
        written_ += n;
        return static_cast<int>(n);
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    std::mutex m_;
    std::vector<std::string> pieces_;
    std::size_t next_ = 0, written_ = 0;
    bool open_ = false;
};

// Most answers split "998" across reads, and the last has no line end after it; each run must
// still end done with C as the last event.
TEST(SoftwareUpdate, TheBoxsEndIsFoundWhereverTheReadsSplitIt) {
    const std::vector<std::vector<std::string>> answers = {
        {"9", "9", "8 Update finished\r\n"},
        {"005 Writing 5000 bytes\r\n998 Update finished\r\n"},
        {"0", "05 Writ", "ing\r\n99", "8 Update finished\r\n"},
        {"Flash ok 99", "8"},
    };
    for (const auto& pieces : answers) {
        SCOPED_TRACE(pieces.front());
        test::RecordingObserver observer;
        BoxSession session(observer, std::make_unique<PiecewiseLoader>(pieces));
        session.setTimingScale(0.01);
        RecordingSink sink;
        UpdateResult result;
        const auto file = appFile(3000);
        const Outcome outcome = session.runAndWait(test::jobOf([&](BoxJobContext& ctx) {
            return runSoftwareUpdate(ctx, BoxConnection{"scripted", 2}, file, sink,
                                     UpdateRun{.endWhenDone = true}, result);
        }));
        EXPECT_TRUE(done(outcome));
        EXPECT_TRUE(result.boxDone);
        EXPECT_EQ(sink.events.back(), 'C');
    }
    // Markers are found once each, in the order they come.
    LoaderTextScanner scanner;
    using M = LoaderTextScanner::Marker;
    // The scanner keeps unfinished digits between feeds: "00" and "5" make Writing, the held "9"
    // and "98" make one Done and "998" another, and the final "8" adds none.
    EXPECT_EQ(scanner.feed("00"), std::vector<M>{});
    EXPECT_EQ(scanner.feed("5 ok 9"), std::vector<M>{M::Writing});
    EXPECT_EQ(scanner.feed("98 998"), (std::vector<M>{M::Done, M::Done}));
    EXPECT_EQ(scanner.feed("8"), std::vector<M>{});
}

TEST(SoftwareFile, EmptyMissingAndWholeFiles) {
    test::TempDir dir;
    test::writeBytes(dir.file("empty.app"), {});
    const auto file = appFile(3000);
    test::writeBytes(dir.file("box.app"), file);
    struct Case {
        std::string path;
        std::vector<int> messages;
    };
    // A failure leaves the output empty rather than with its earlier {1, 2, 3}: 102 for a missing
    // file, 61381 for an empty one, 104 for a directory; a readable file comes back byte for byte.
    const Case cases[] = {
        {dir.file("missing.app"), {102}},
        {dir.file("empty.app"), {61381}},
        {dir.path(), {104}},
        {dir.file("box.app"), {}},
    };
    for (const Case& c : cases) {
        RecordingPrompter p;
        std::vector<std::uint8_t> bytes{1, 2, 3};
        const Outcome r = readSoftwareFile(c.path, p, bytes);
        EXPECT_EQ(p.messageIds(), c.messages) << c.path;
        EXPECT_EQ(done(r), c.messages.empty()) << c.path;
        EXPECT_EQ(bytes, c.messages.empty() ? file : std::vector<std::uint8_t>{}) << c.path;
        // No status text remains and no wait stays open after any case.
        EXPECT_EQ(p.lastStatus(), "");
        EXPECT_EQ(p.waitDepth, 0);
    }
}

} // namespace
} // namespace cf
