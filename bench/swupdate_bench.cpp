// Sending a 256 KiB box software file to the stand-in, which reads the line
// at 115200 8N1 (--pace-input). The time runs from Start until the stand-in
// has read the file's last byte: a write that returns is not a byte on the
// line, and only the box's receipt shows what the line took. Counter `ratio`
// is that time over the line time of "902" and the file (10 bits a byte)
// plus the fixed wait of 1000 ms before the first piece; it cannot honestly
// be below 1.

#include "boxsim/box_simulator.h"
#include "core/link/box_session.h"
#include "core/swupdate/software_update.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr std::size_t kFileBytes = 256 * 1024;

class QuietSink : public cf::UpdateSink {
public:
    void appendText(std::string) override {}
    void progressRange(int) override {}
    void progressStep() override {}
    void progressVisible(bool) override {}
    void cancelLocked() override {}
    void cancelBecomesClose() override {}
    void transferError() override {}
};

class QuietObserver : public cf::BoxObserver {
public:
    cf::Lang language() const override { return cf::Lang::English; }
    void message(int, const std::string&, cf::Icon) override {}
    void status(const std::string&) override {}
    void progressBegin(int, int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void waitBegin() override {}
    void waitEnd() override {}
    void deliver(std::function<void()> call) override { call(); }
};

void BM_SendSoftwareAt115200(benchmark::State& state) {
    cf::boxsim::BoxSimOptions o;
    o.boxType = 2;
    o.baud = 115200;
    o.paceInput = true;
    cf::boxsim::BoxSimulator box(o);
    std::string error;
    if (!box.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::uint8_t> file(kFileBytes);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
    const std::size_t sent = kFileBytes + 4; // "902\n" and the file
    const double expectedSeconds = static_cast<double>(sent) * 10.0 / 115200.0 + 1.0;
    const cf::BoxConnection connection{box.slavePath(), 2};
    QuietObserver observer;
    cf::BoxSession session(observer);
    double worst = 0.0, sum = 0.0;
    int runs = 0;
    for (auto _ : state) {
        QuietSink sink;
        cf::UpdateResult result;
        const std::size_t before = box.bytesReceived();
        const auto t0 = std::chrono::steady_clock::now();
        cf::BoxJob job;
        job.run = [&](cf::BoxJobContext& ctx) {
            return cf::runSoftwareUpdate(ctx, connection, file, sink,
                                         cf::UpdateRun{.endWhenDone = true}, result);
        };
        std::promise<void> ended;
        job.finished = [&ended](cf::Outcome, bool) { ended.set_value(); };
        session.submit(std::move(job));
        while (box.bytesReceived() < before + sent)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double seconds = std::chrono::duration<double>(box.lastReceived() - t0).count();
        state.SetIterationTime(seconds);
        ended.get_future().wait();
        if (result.sent != cf::SendResult::Sent || !result.boxDone)
            state.SkipWithError("the file did not go out whole");
        const double ratio = seconds / expectedSeconds;
        worst = std::max(worst, ratio);
        sum += ratio;
        ++runs;
    }
    state.counters["ratio_mean"] = runs ? sum / runs : 0.0;
    state.counters["ratio_worst"] = worst;
    state.counters["line_s"] = expectedSeconds - 1.0;
}

BENCHMARK(BM_SendSoftwareAt115200)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
