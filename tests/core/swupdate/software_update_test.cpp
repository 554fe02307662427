// The software update against the stand-in's loader: what arrives, what the
// window is told, and the cancel and silent-box paths.

#include "core/swupdate/software_update.h"

#include "core/link/stand_in.h"
#include "core/model/model_test_support.h"
#include "core/swupdate/software_file.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace cf {
namespace {

using test::StandIn;
using test::standInOptions;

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

    // Waits until the text holds needle; false after the time-out.
    bool waitForText(const std::string& needle, std::chrono::milliseconds limit) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, limit, [&] { return text.find(needle) != std::string::npos; });
    }
    template <typename F> auto get(F f) {
        std::lock_guard lock(m_);
        return f();
    }

    std::string text, events;
    int progressMax = -1, steps = 0;
    std::vector<bool> visible;
    std::function<void()> onStep;

private:
    template <typename F> void with(F f) {
        {
            std::lock_guard lock(m_);
            f();
        }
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
    for (const Case& c : {Case{4096, 2}, Case{5000, 2}, Case{2047, 0}, Case{2048u * 70000, 4464}})
        EXPECT_EQ(updateProgressMaximum(c.size), c.maximum) << c.size;
}

TEST(SoftwareUpdate, SendsTheFileUnchangedAndRelaysTheBox) {
    for (std::size_t size : {std::size_t{5000}, std::size_t{4096}, std::size_t{700}}) {
        SCOPED_TRACE(size);
        StandIn s(standInOptions(), 0.05);
        ASSERT_TRUE(s.open(true));
        RecordingSink sink;
        const auto file = appFile(size);
        SoftwareUpdate update(s.link(), file, sink, Lang::English);
        ASSERT_TRUE(update.start());
        ASSERT_TRUE(sink.waitForText("998", std::chrono::seconds(5)))
            << sink.get([&] { return sink.text; });
        EXPECT_EQ(update.cancel(), SendResult::Sent);
        EXPECT_FALSE(update.workerRunning());
        EXPECT_EQ(s.box().receivedApp(), file);
        EXPECT_TRUE(s.saw("030"));
        const std::string text = sink.get([&] { return sink.text; });
        const auto loading = text.find("Loading Update");
        const auto ok = text.find("Transfer ok");
        const auto writing = text.find("005 Writing");
        ASSERT_NE(loading, std::string::npos);
        ASSERT_NE(ok, std::string::npos);
        ASSERT_NE(writing, std::string::npos);
        EXPECT_LT(loading, ok);
        EXPECT_LT(ok, writing);
        EXPECT_EQ(sink.get([&] { return sink.events; }), "LC");
        EXPECT_EQ(sink.progressMax, updateProgressMaximum(size));
        EXPECT_EQ(sink.steps, static_cast<int>((size + 2047) / 2048));
        EXPECT_EQ(sink.visible, (std::vector<bool>{true, false}));
    }
}

TEST(SoftwareUpdate, CancelBeforeStartSendsNothing) {
    StandIn s(standInOptions(), 0.05);
    ASSERT_TRUE(s.open(true));
    RecordingSink sink;
    SoftwareUpdate update(s.link(), appFile(3000), sink, Lang::English);
    EXPECT_EQ(update.cancel(), SendResult::NotSent);
    EXPECT_FALSE(update.start() && update.fileSent());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(s.commandLines().empty());
    EXPECT_TRUE(s.box().receivedApp().empty());
}

TEST(SoftwareUpdate, CancelMidFileStopsSendingAndTheBoxStoresNothing) {
    StandIn s(standInOptions(), 0.05);
    ASSERT_TRUE(s.open(true));
    RecordingSink sink;
    SoftwareUpdate* running = nullptr;
    // Hold the worker after its first piece until the cancel has been asked for.
    sink.onStep = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!running->cancelRequested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto file = appFile(40000);
    SoftwareUpdate update(s.link(), file, sink, Lang::English);
    running = &update;
    ASSERT_TRUE(update.start());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sink.get([&] { return sink.steps; }) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(update.cancel(), SendResult::Cancelled);
    const std::string text = sink.get([&] { return sink.text; });
    EXPECT_EQ(text.find("Transfer ok"), std::string::npos);
    EXPECT_NE(text.find("Update cancelled"), std::string::npos);
    EXPECT_TRUE(s.box().waitForLine("[loader cancelled", std::chrono::seconds(3)));
    EXPECT_TRUE(s.box().receivedApp().empty());
    EXPECT_LT(sink.steps, 19);
}

TEST(SoftwareUpdate, ASilentLoaderStoresNothingAndNeverSaysItIsDone) {
    StandIn s(standInOptions({"loader-silent:3000"}), 0.05);
    ASSERT_TRUE(s.open(true));
    RecordingSink sink;
    const auto file = appFile(9000);
    SoftwareUpdate update(s.link(), file, sink, Lang::English);
    ASSERT_TRUE(update.start());
    ASSERT_TRUE(sink.waitForText("Transfer ok", std::chrono::seconds(5)));
    EXPECT_TRUE(s.box().waitForLine("[loader silent", std::chrono::seconds(3)));
    EXPECT_FALSE(sink.waitForText("998", std::chrono::milliseconds(300)));
    EXPECT_EQ(update.cancel(), SendResult::Sent);
    EXPECT_EQ(sink.get([&] { return sink.events; }), "");
    EXPECT_TRUE(s.box().receivedApp().empty());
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
        EXPECT_EQ(p.lastStatus(), "");
        EXPECT_EQ(p.waitDepth, 0);
    }
}

} // namespace
} // namespace cf
