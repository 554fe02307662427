// Receiving a 64 KiB list block from the box stand-in pacing its output at
// 115200 8N1. The reported ratio is the time taken over the line time of the
// bytes sent (header, separator and data at 10 bits a byte); the block read
// has no reply gap, since every piece is read to its full length.

#include "boxsim/box_simulator.h"
#include "core/link/protocol.h"
#include "core/model/list_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace {

// Half the slots go to TV and half to radio, and receiveList is asked for this many 32-byte slots,
// so the block it expects is kSlots * 32 bytes.
constexpr int kSlots = 2048; // 2048 x 32 bytes = 64 KiB

std::string writeList() {
    cf::ChannelStore store;
    store.newListFormat = true;
    store.tvSlotCount = kSlots / 2;
    store.radioSlotCount = kSlots / 2;
    store.channelSlotCount = kSlots;
    store.transponderCount = 1;
    store.satelliteCount = 1;
    cf::ListTables t;
    for (int i = 0; i < kSlots; ++i) {
        cf::ChannelRecord ch;
        // Each of the first six words gets i * 7 + k and the rest cycle through 26 values from
        // 0x41; for i = 1 and k = 6 that is 0x41 + 7 = 0x48.
        for (std::size_t k = 0; k < cf::ChannelRecord::kWords; ++k)
            ch.w[k] = static_cast<std::uint16_t>(k < 6 ? i * 7 + k : 0x41 + (i + k) % 26);
        t.channels.push_back(ch);
    }
    t.transponders.resize(1);
    t.satellites.resize(1);
    store.mainList = std::move(t);
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mday = 1;
    const auto bytes = cf::serializeListFile(store, tm);
    char path[] = "/tmp/cfbenchXXXXXX";
    // mkstemp replaces the XXXXXX to create a unique empty file; its descriptor is closed and the
    // list is written through a stream on the same path, which the caller later removes.
    const int fd = ::mkstemp(path);
    if (fd >= 0)
        ::close(fd);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

void BM_ReceiveListBlockAt115200(benchmark::State& state) {
    const std::string list = writeList();
    cf::boxsim::BoxSimOptions o;
    o.boxType = 2;
    o.format = 1;
    o.baud = 115200;
    o.listFile = list;
    cf::boxsim::BoxSimulator box(o);
    std::string error;
    if (!box.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    cf::Timing timing(1.0);
    cf::BoxPort port;
    port.setTiming(&timing);
    cf::BoxLink link{port, timing, {}};
    if (port.openBoxPort(box.slavePath(), false, 2) != 0) {
        state.SkipWithError("cannot open the port");
        return;
    }
    const auto wire = box.lists().wire[0];
    // The header is rebuilt from the block's size and checksum only to learn its length; 65536
    // data bytes alone are 655360 bits, about 5.69 s at 115200 baud.
    const std::size_t lineBytes =
        cf::blockHeader(wire.size(), cf::boxCrc(wire.data(), wire.size())).size() + wire.size();
    const double lineSeconds = static_cast<double>(lineBytes) * 10.0 / 115200.0;
    std::vector<std::uint8_t> buf(wire.size());
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int r = cf::receiveList(link, cf::BoxList::Channels, kSlots, buf.data(), 32, nullptr);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // A short count or any differing byte ends the run, since the time of a failed read says
        // nothing about the line.
        if (r != static_cast<int>(wire.size()) || buf != wire) {
            state.SkipWithError("block not received");
            break;
        }
        // With UseManualTime this measured time, not the loop's own clock, is what the library
        // reports for the iteration.
        state.SetIterationTime(s);
        worst = std::max(worst, s / lineSeconds);
        total += s;
    }
    port.closeBoxPort();
    box.stop();
    std::remove(list.c_str());
    state.counters["line_s"] = lineSeconds;
    // The mean ratio divides the average iteration time by the line time; with no iteration it is
    // 0 instead of a division by zero.
    state.counters["ratio_mean"] =
        state.iterations() ? total / static_cast<double>(state.iterations()) / lineSeconds : 0;
    state.counters["ratio_worst"] = worst;
    // Only data bytes are counted here, not the header.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * wire.size()));
}

BENCHMARK(BM_ReceiveListBlockAt115200)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
