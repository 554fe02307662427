// Marking the differences between two full TV sub-lists of 999 channels on
// 250 transponders of four satellites: with nothing in common every update
// channel is compared with every main channel; with everything in common
// each search stops at its twin. Two harder lists: only the names differ,
// and the worst case of channels that all share their PIDs and service id,
// so that every pair is compared down to the names or the transponders.
// The red rows of the main list (names never compared) are measured for the
// list with nothing in common.

#include "core/compare/update_list.h"
#include "core/model/text_helpers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr unsigned kPositions[] = {192, 130, 235, 282};
constexpr unsigned kChannels = 999;
constexpr unsigned kTransponders = 250;

enum class Ids { Distinct, SharedBase, AllEqual };

// A full TV list; `variant` changes every name (and with Distinct every
// service id), so two variants share no channel.
cf::ListTables fullList(unsigned variant, Ids ids = Ids::Distinct) {
    cf::ChannelStore sizes;
    cf::ListTables t;
    t.channels.assign(sizes.channelSlotCount, cf::ChannelRecord::allOnes());
    t.transponders.resize(sizes.transponderCount);
    t.satellites.resize(sizes.satelliteCount);
    for (std::size_t i = 0; i < std::size(kPositions); ++i)
        t.satellites[i].setPosition(kPositions[i]);
    for (unsigned i = 0; i < kTransponders; ++i) {
        cf::TransponderRecord& tp = t.transponders[i];
        tp.setFrequency(10700 + 8 * i);
        tp.setPolarisation(i % 2);
        tp.setSymbolRate(27500);
        tp.setSatelliteIndex(i % 4);
        tp.setNetworkId(1);
        tp.setTransportStreamId(1000 + i);
    }
    for (unsigned i = 0; i < kChannels; ++i) {
        cf::ChannelRecord c;
        const std::string name = "Channel " + std::to_string(variant) + "-" + std::to_string(i);
        cf::encodeName(name, c.name(), true);
        const bool same = ids == Ids::AllEqual;
        c.setVideoPid(same ? 100 : 100 + i % 50);
        c.setAudioPid(same ? 200 : 200 + i % 50);
        c.setPcrPid(same ? 100 : 100 + i % 50);
        c.setTeletextPid(300);
        c.setServiceId(same ? 1 : (ids == Ids::Distinct ? variant * 2000 : 0) + i);
        c.setTransponderIndex(i % kTransponders);
        t.channels[i] = c;
    }
    return t;
}

cf::ChannelStore store(bool inCommon, Ids ids = Ids::Distinct) {
    cf::ChannelStore s;
    s.newListFormat = true;
    s.mainList = fullList(1, ids);
    s.updateList = fullList(inCommon ? 1 : 2, ids);
    s.shown = cf::ShownList::Update;
    s.listLoaded = true;
    return s;
}

void markDifferences(benchmark::State& state, bool inCommon, Ids ids = Ids::Distinct) {
    const cf::ChannelStore s = store(inCommon, ids);
    std::size_t marked = 0;
    for (auto _ : state) {
        const std::vector<int> rows = cf::differingUpdateSlots(s, false, false);
        marked = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["marked"] = static_cast<double>(marked);
}

void BM_MarkNothingInCommon(benchmark::State& state) {
    markDifferences(state, false);
}
void BM_MarkEverythingInCommon(benchmark::State& state) {
    markDifferences(state, true);
}

void BM_MarkOnlyNamesDiffer(benchmark::State& state) {
    markDifferences(state, false, Ids::SharedBase);
}
void BM_MarkAllIdsEqualNamesDiffer(benchmark::State& state) {
    markDifferences(state, false, Ids::AllEqual);
}

void BM_RedRowsNothingInCommon(benchmark::State& state) {
    const cf::ChannelStore s = store(false);
    std::size_t red = 0;
    for (auto _ : state) {
        const std::vector<int> rows = cf::missingMainSlots(s, false);
        red = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["red"] = static_cast<double>(red);
}

} // namespace

BENCHMARK(BM_MarkNothingInCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkEverythingInCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkOnlyNamesDiffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkAllIdsEqualNamesDiffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedRowsNothingInCommon)->Unit(benchmark::kMillisecond);
