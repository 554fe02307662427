// Sorting a full TV sub-list (999 used slots on 300 transponders of 50
// satellites, names in no order) by each column key, as a header click does,
// and the duplicate search over the same sub-list, which compares every pair
// of channels.

#include "core/edit/duplicates.h"
#include "core/edit/sort.h"
#include "core/model/text_helpers.h"
#include "core/ui/list_host.h"
#include "core/view/list_rows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills one set of tables sized by the store's own satellite, transponder and slot counts, then
// makes it the shown main list of a loaded new-format list.
cf::ChannelStore makeFullStore() {
    cf::ChannelStore store;
    cf::ListTables t;
    t.satellites.resize(store.satelliteCount);
    for (unsigned s = 0; s < t.satellites.size(); ++s) {
        cf::encodeName("Satellite " + std::to_string(s), t.satellites[s].name(), true);
        t.satellites[s].setPosition(s * 30);
    }
    t.transponders.resize(store.transponderCount);
    for (unsigned i = 0; i < t.transponders.size(); ++i) {
        auto& tp = t.transponders[i];
        // Frequencies step by 37 modulo 2000, so neighbouring transponders are out of frequency
        // order: i = 1 gives 10737, and i = 55 gives 10700 + 2035 % 2000 = 10735.
        tp.setFrequency(10700 + (i * 37) % 2000);
        tp.setPolarisation(i % 2);
        tp.setSymbolRate(27500);
        tp.setSatelliteIndex(i % 50);
    }
    t.channels.resize(store.channelSlotCount);
    for (unsigned i = 0; i < t.channels.size(); ++i) {
        auto& c = t.channels[i];
        // Every tenth channel repeats the service of the one before it.
        const unsigned service = i % 10 == 9 ? i - 1 : i;
        // Name numbers are i * 7919 mod 1998, which takes them out of slot order: slot 1 gets
        // "Programme 1925" and slot 2 gets "Programme 1852".
        cf::encodeName("Programme " + std::to_string((i * 7919) % 1998), c.name(), true);
        // Transponder, PIDs and service id all derive from service and not from i, so slot 9
        // matches slot 8 in each of them while its name differs.
        c.setTransponderIndex((service * 13) % 300);
        c.setVideoPid(100 + service % 4000);
        c.setAudioPid(101 + service % 4000);
        c.setServiceId(28000 + service);
    }
    store.mainList = std::move(t);
    store.shown = cf::ShownList::Main;
    store.listLoaded = true;
    store.newListFormat = true;
    return store;
}

void BM_SortTvSubList(benchmark::State& state, int key) {
    const cf::ChannelStore unsorted = makeFullStore();
    const cf::ViewOptions options;
    for (auto _ : state) {
        state.PauseTiming();
        // The copy and the row rebuild run with timing paused, so each timed sort starts from the
        // unsorted order and not from the previous iteration's result.
        cf::ChannelStore store = unsorted;
        cf::ListRows rows;
        rows.rebuildList(store, false, true, options);
        state.ResumeTiming();
        const std::vector<int> order =
            cf::sortSubListByKey(store, rows, key, true, cf::quietHost());
        // The returned order covers only the TV sub-list, so its length must equal the TV slot
        // count.
        if (order.size() != store.tvSlotCount)
            state.SkipWithError("the sub-list was not sorted");
        benchmark::DoNotOptimize(store);
    }
}
// Each capture registers a separate benchmark named by its second argument, one for each column
// key.
BENCHMARK_CAPTURE(BM_SortTvSubList, number, cf::SortByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTvSubList, name, cf::SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTvSubList, satellite, cf::SortBySatellite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortTvSubList, frequency, cf::SortByFrequency)->Unit(benchmark::kMillisecond);

void BM_FindDuplicatesTv(benchmark::State& state) {
    const cf::ChannelStore store = makeFullStore();
    for (auto _ : state) {
        const std::vector<cf::DuplicateLine> lines = cf::findDuplicates(store);
        // Every tenth slot pairs with the one before it, and the check expects two lines for each
        // pair: with 999 TV slots that is 99 pairs and 198 lines.
        if (lines.size() != 2 * (store.tvSlotCount / 10))
            state.SkipWithError("unexpected duplicate groups");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_FindDuplicatesTv)->Unit(benchmark::kMillisecond);

} // namespace
