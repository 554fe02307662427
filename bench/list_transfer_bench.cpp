// A full format-1 list (1998 slots, 300 transponders, 50 satellites) loaded
// from and sent to the box stand-in, which paces what it sends and reads the
// line no faster than its rate (--pace-input): box type 1 at 38400 8E1 (11
// bits a byte), box type 2 at 115200 8N1 (10 bits a byte).
//
// The budget of one transfer is the line time of every byte that crossed
// the line in either direction plus the waits the transfer is made of: its
// fixed pauses (1000 ms before the blocks, 100 ms at the end, 100 ms after a
// resynchronisation) and the 100 ms of silence that ends each reply shorter
// than the read asked for. Counters: measured ms, line_ms, waits_ms, ratio =
// measured / (line_ms + waits_ms); a ratio below 1 would mean a transfer
// faster than its line. The download runs once more with the line trace
// recording every byte to a file: tracing must leave the ratio where it was.

#include "bench/line_rig.h"
#include "boxsim/box_simulator.h"
#include "core/link/list_transfer.h"
#include "core/model/list_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

namespace cf {
namespace {

class SilentPrompter : public Prompter {
public:
    Lang language() const override { return Lang::English; }
    void message(int id, std::string_view, Icon) override { lastMessage = id; }
    Answer ask(int, std::string_view, Buttons, Icon) override { return Answer::Yes; }
    void status(std::string_view) override {}
    void progressBegin(int, int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void beginWait() override {}
    void endWait() override {}
    int lastMessage = 0;
};

ChannelStore fullList(unsigned seed) {
    std::mt19937 rng(seed);
    auto word = [&] { return static_cast<std::uint16_t>(rng()); };
    ChannelStore s;
    s.newListFormat = true;
    s.tvSlotCount = 999;
    s.radioSlotCount = 999;
    s.channelSlotCount = 1998;
    s.transponderCount = 300;
    s.satelliteCount = 50;
    ListTables t;
    t.channels.resize(1998);
    for (auto& c : t.channels)
        for (std::size_t i = 0; i < ChannelRecord::kWords; ++i)
            c.w[i] = i >= layout::channelNameWord ? word() & 0xFF : word();
    t.transponders.resize(300);
    for (auto& r : t.transponders)
        for (auto& w : r.w)
            w = word();
    t.satellites.resize(50);
    for (auto& r : t.satellites)
        for (std::size_t i = 0; i < SatelliteRecord::kWords; ++i)
            r.w[i] = i < kNameUnits ? word() & 0xFF : word();
    s.mainList = std::move(t);
    s.shown = ShownList::Main;
    s.listLoaded = true;
    return s;
}

struct Rig {
    std::string listPath;
    std::unique_ptr<boxsim::BoxSimulator> box;
    CountingDevice* device = nullptr;
    CountingTiming timing;
    std::unique_ptr<BoxPort> port;
    std::unique_ptr<BoxLink> link;
    TransferOptions options;

    int boxType = 2;
    double bitsPerByte() const { return boxType == 2 ? 10.0 : 11.0; }
    double baud() const { return boxType == 2 ? 115200.0 : 38400.0; }

    bool start(int type) {
        boxType = type;
        char path[] = "/tmp/cfbenchXXXXXX";
        const int fd = ::mkstemp(path);
        if (fd < 0)
            return false;
        ::close(fd);
        listPath = path;
        std::tm tm{};
        const auto bytes = serializeListFile(fullList(1), tm);
        std::ofstream(listPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        boxsim::BoxSimOptions o;
        o.format = 1;
        o.boxType = boxType;
        o.baud = static_cast<unsigned>(baud());
        o.paceInput = true;
        o.listFile = listPath;
        box = std::make_unique<boxsim::BoxSimulator>(o);
        if (!box->start())
            return false;
        auto dev = std::make_unique<CountingDevice>(makePosixSerialDevice());
        device = dev.get();
        port = std::make_unique<BoxPort>(std::move(dev));
        link = std::make_unique<BoxLink>(BoxLink{*port, timing, {}});
        options.connection.portName = box->slavePath();
        options.connection.boxType = boxType;
        options.transferAsk = false;
        return true;
    }
    ~Rig() {
        box.reset();
        if (!listPath.empty())
            std::remove(listPath.c_str());
    }

    void report(benchmark::State& state, double measuredMs, int runs) {
        const double lineMs = static_cast<double>(device->bytesIn + device->bytesOut) *
                              bitsPerByte() / baud() * 1000.0 / runs;
        const double waitsMs = (static_cast<double>(timing.pausedMs) +
                                100.0 * static_cast<double>(device->gapEndedReads)) /
                               runs;
        state.counters["measured_ms"] = measuredMs / runs;
        state.counters["line_ms"] = lineMs;
        state.counters["waits_ms"] = waitsMs;
        state.counters["bytes_in"] = static_cast<double>(device->bytesIn) / runs;
        state.counters["bytes_out"] = static_cast<double>(device->bytesOut) / runs;
        state.counters["ratio"] = (measuredMs / runs) / (lineMs + waitsMs);
    }
};

// state.range(0): the box type; state.range(1) = 1: the line trace records
// the transfer.
void BM_DownloadFormat1Full(benchmark::State& state) {
    Rig rig;
    if (!rig.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const std::string tracePath = rig.listPath + ".trace";
    if (state.range(1) == 1) {
        rig.port->setTrace(LineTrace::create(tracePath));
        if (rig.port->trace() == nullptr) {
            state.SkipWithError("the trace file cannot be written");
            return;
        }
    }
    double measuredMs = 0;
    int runs = 0;
    for (auto _ : state) {
        ChannelStore store;
        DocumentState doc;
        SilentPrompter p;
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome rc = downloadList(store, doc, *rig.link, p, rig.options, quietHost());
        const auto t1 = std::chrono::steady_clock::now();
        if (failed(rc) || store.channelSlotCount != 1998) {
            state.SkipWithError("the download failed");
            return;
        }
        measuredMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++runs;
    }
    rig.report(state, measuredMs, runs);
    rig.port->setTrace(nullptr);
    std::remove(tracePath.c_str());
}

// state.range(0): the box type.
void BM_UploadFormat1Full(benchmark::State& state) {
    Rig rig;
    if (!rig.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const ChannelStore list = fullList(2);
    double measuredMs = 0;
    int runs = 0;
    for (auto _ : state) {
        SilentPrompter p;
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome rc = uploadList(list, *rig.link, p, rig.options, quietHost());
        const auto t1 = std::chrono::steady_clock::now();
        if (failed(rc)) {
            state.SkipWithError("the upload failed");
            return;
        }
        measuredMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++runs;
    }
    rig.report(state, measuredMs, runs);
}

BENCHMARK(BM_DownloadFormat1Full)
    ->ArgNames({"boxType", "traced"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_UploadFormat1Full)
    ->ArgName("boxType")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace cf
