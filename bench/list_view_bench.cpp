// Filling the list view's rows (core only): a full TV list of 999 slots with
// every column, and the switch from the TV to the radio list.

#include "core/model/text_helpers.h"
#include "core/view/list_rows.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 999 TV and 999 radio slots, all used, on 300 transponders over 50 satellites.
cf::ChannelStore makeFullStore() {
    cf::ChannelStore store;
    cf::ListTables t;
    t.satellites.resize(50);
    for (unsigned s = 0; s < 50; ++s) {
        cf::encodeName("Satellite " + std::to_string(s), t.satellites[s].name(), true);
        t.satellites[s].setPosition(s * 30);
    }
    t.transponders.resize(300);
    for (unsigned i = 0; i < 300; ++i) {
        auto& tp = t.transponders[i];
        tp.setFrequency(10700 + i * 7);
        tp.setPolarisation(i % 2);
        tp.setSymbolRate(27500);
        tp.setSatelliteIndex(i % 50);
    }
    t.channels.resize(1998);
    for (unsigned i = 0; i < 1998; ++i) {
        auto& c = t.channels[i];
        cf::encodeName("Programme " + std::to_string(i) + " HD", c.name(), true);
        c.setTransponderIndex(i % 300);
        c.setVideoPid(100 + i % 4000);
        c.setAudioPid(101 + i % 4000);
        c.setPcrPid(100 + i % 4000);
        c.setTeletextPid(104 + i % 4000);
        c.setServiceId(28000 + i);
    }
    store.mainList = std::move(t);
    store.updateList = store.mainList;
    store.shown = cf::ShownList::Main;
    store.listLoaded = true;
    store.newListFormat = true;
    return store;
}

cf::ViewOptions allColumns() {
    cf::ViewOptions o;
    o.screenMask = 0xFFF;
    o.redLines = true;
    return o;
}

void BM_RebuildTvList(benchmark::State& state) {
    cf::ChannelStore store = makeFullStore();
    const cf::ViewOptions options = allColumns();
    const cf::MissingFromUpdate missing = [](int slot) { return slot % 5 == 0; };
    cf::ListRows rows;
    rows.rebuildList(store, false, true, options, missing);
    for (auto _ : state) {
        rows.rebuildList(store, false, true, options, missing);
        benchmark::DoNotOptimize(rows.text(998, 11).data());
    }
}
BENCHMARK(BM_RebuildTvList)->Unit(benchmark::kMillisecond);

// The rows are recreated on each switch when the two sub-lists differ in length.
void BM_SwitchTvToRadio(benchmark::State& state) {
    cf::ChannelStore store = makeFullStore();
    store.tvSlotCount = 1000;
    store.radioSlotCount = 998;
    const cf::ViewOptions options = allColumns();
    cf::ListRows rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows.rebuildList(store, false, true, options);
        state.ResumeTiming();
        rows.rebuildList(store, true, true, options);
        benchmark::DoNotOptimize(rows.text(0, 1).data());
    }
}
BENCHMARK(BM_SwitchTvToRadio)->Unit(benchmark::kMillisecond);

} // namespace
