// One teletext page requested from the box stand-in, which paces its output
// at 38400 baud, 8E1 (11 bits a byte), and reads the line no faster
// (--pace-input), as the viewer loads a page: the request line, the status
// and block header, the page and the acknowledgement. Mode 2 sends the whole
// 1024-byte record, mode 4 its 960 bytes from the header on. The time runs
// until the stand-in has read the acknowledgement's last byte: the exchange
// is over for the box only then.
//
// The budget is the line time of every byte that crossed the line either way
// plus the waits of the exchange: the 100 ms of silence that ends a reply
// shorter than the read asked for (none when the box answers at once) and
// any pause the program makes. Counters: measured ms, line_ms, waits_ms,
// ratio = measured / (line_ms + waits_ms).

#include "bench/line_rig.h"
#include "boxsim/box_simulator.h"
#include "core/link/box_exchange.h"
#include "core/link/protocol.h"
#include "core/tools/teletext_page.h"
#include "core/ui/quiet_prompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace cf {
namespace {

void BM_FetchPage(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    boxsim::BoxSimOptions o;
    o.boxType = 1;
    o.baud = 38400;
    o.teletextMode = mode;
    o.paceInput = true;
    boxsim::BoxSimulator box(o);
    if (!box.start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    auto dev = std::make_unique<CountingDevice>(makePosixSerialDevice());
    CountingDevice* device = dev.get();
    device->bitsPerByte = 11.0;
    device->baud = 38400.0;
    CountingTiming timing;
    BoxPort port(std::move(dev));
    BoxLink link{port, timing, {}};
    QuietPrompter prompter;
    BoxExchange exchange(link, prompter, BoxConnection{box.slavePath(), 1});
    if (!exchange.ok()) {
        state.SkipWithError("the port did not open");
        return;
    }
    device->reset();
    timing.pausedMs = 0;
    double measuredMs = 0;
    int runs = 0;
    TeletextPageRecord record{};
    for (auto _ : state) {
        const std::size_t boxHad = box.bytesReceived();
        const std::size_t sentBefore = device->bytesOut;
        const auto t0 = std::chrono::steady_clock::now();
        const int rc = fetchTeletextPage(link, 100, mode, record.data());
        if (rc != 1) {
            state.SkipWithError("the page did not arrive");
            return;
        }
        const std::size_t sent = device->bytesOut - sentBefore;
        while (box.bytesReceived() < boxHad + sent)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        measuredMs += std::chrono::duration<double, std::milli>(box.lastReceived() - t0).count();
        ++runs;
    }
    const double lineMs =
        static_cast<double>(device->bytesIn + device->bytesOut) * 11.0 / 38400.0 * 1000.0 / runs;
    const double waitsMs = (static_cast<double>(timing.pausedMs) +
                            100.0 * static_cast<double>(device->gapEndedReads)) /
                           runs;
    state.counters["measured_ms"] = measuredMs / runs;
    state.counters["line_ms"] = lineMs;
    state.counters["waits_ms"] = waitsMs;
    state.counters["bytes_in"] = static_cast<double>(device->bytesIn) / runs;
    state.counters["ratio"] = (measuredMs / runs) / (lineMs + waitsMs);
}
BENCHMARK(BM_FetchPage)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
} // namespace cf
