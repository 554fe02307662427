// Sending a 256 KiB box software file to the stand-in, which reads the line
// at 115200 8N1 (--pace-input). The time runs from Start to the end of the
// sending step; counter `ratio` is that time over the line time of the file
// (10 bits a byte) plus the fixed wait of 1000 ms before the first piece.

#include "boxsim/box_simulator.h"
#include "core/link/protocol.h"
#include "core/swupdate/software_update.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
    const double expectedSeconds = static_cast<double>(kFileBytes) * 10.0 / 115200.0 + 1.0;
    double worst = 0.0, sum = 0.0;
    int runs = 0;
    for (auto _ : state) {
        cf::Timing timing;
        cf::BoxPort port;
        port.setTiming(&timing);
        if (port.openBoxPort(box.slavePath(), true, 2) != 0) {
            state.SkipWithError("cannot open the stand-in's line");
            return;
        }
        cf::BoxLink link{port, timing, {}};
        QuietSink sink;
        const auto t0 = std::chrono::steady_clock::now();
        cf::SoftwareUpdate update(link, file, sink, cf::Lang::English);
        (void)update.start(); // a fresh update always starts
        while (!update.fileSent())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        if (update.cancel() != cf::SendResult::Sent)
            state.SkipWithError("the file did not go out whole");
        port.closeBoxPort();
        const double ratio = seconds / expectedSeconds;
        worst = std::max(worst, ratio);
        sum += ratio;
        ++runs;
        // Let the stand-in's loader take the file before the next run.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    state.counters["ratio_mean"] = runs ? sum / runs : 0.0;
    state.counters["ratio_worst"] = worst;
    state.counters["line_s"] = expectedSeconds - 1.0;
}

BENCHMARK(BM_SendSoftwareAt115200)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
