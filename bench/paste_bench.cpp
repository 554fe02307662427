// Pasting a full TV sub-list (999 channels on 250 transponders of four
// satellites) from another list into an empty one: every transponder is
// searched for and added to the vacant table, the rest merge into them.

#include "core/edit/block_ops.h"
#include "core/edit/clipboard_block.h"
#include "core/ui/quiet_prompter.h"

#include <benchmark/benchmark.h>

namespace {

// Transponder tp gets satellite index tp % 4 and position kPositions[tp % 4], so every pasted
// transponder's index and position agree with the four satellites emptyList sets up.
constexpr unsigned kPositions[] = {192, 130, 235, 282};

// Every channel slot is all ones, every transponder word 0xFFFF and every satellite vacant except
// the first four, which get the positions above.
cf::ChannelStore emptyList() {
    cf::ChannelStore s;
    cf::ListTables t;
    t.channels.assign(s.channelSlotCount, cf::ChannelRecord::allOnes());
    cf::TransponderRecord vacant;
    vacant.w.fill(0xFFFF);
    t.transponders.assign(s.transponderCount, vacant);
    cf::SatelliteRecord vacantSat;
    vacantSat.setVacant(true);
    t.satellites.assign(s.satelliteCount, vacantSat);
    for (std::size_t i = 0; i < std::size(kPositions); ++i) {
        t.satellites[i].setVacant(false);
        t.satellites[i].setPosition(kPositions[i]);
    }
    s.mainList = std::move(t);
    s.shown = cf::ShownList::Main;
    s.listLoaded = true;
    return s;
}

std::vector<std::uint8_t> fullBlock() {
    std::vector<cf::ClipboardEntry> entries(999);
    for (unsigned i = 0; i < entries.size(); ++i) {
        // Entries are spread over 250 transponders; entry 251, for example, lands on transponder
        // 1: 10708, polarisation 1, satellite 1 at position 130.
        const unsigned tp = i % 250;
        cf::ClipboardEntry& e = entries[i];
        e.channel.setServiceId(i);
        e.channel.setVideoPid(100 + i);
        e.channel.setTransponderIndex(tp);
        e.transponder.setFrequency(10700 + tp * 8);
        e.transponder.setPolarisation(tp % 2);
        e.transponder.setSymbolRate(27500);
        e.transponder.setSatelliteIndex(tp % 4);
        e.transponder.setNetworkId(1);
        e.transponder.setTransportStreamId(tp);
        e.satellite.setPosition(kPositions[tp % 4]);
    }
    return cf::serializeClipboardEntries(entries);
}

void BM_Paste999WithMerging(benchmark::State& state) {
    const cf::ChannelStore empty = emptyList();
    const std::vector<std::uint8_t> block = fullBlock();
    cf::QuietPrompter prompter;
    for (auto _ : state) {
        // The copy is not timed; each paste needs a fresh empty list because the paste fills the
        // store.
        state.PauseTiming();
        cf::ChannelStore store = empty;
        state.ResumeTiming();
        const cf::PasteResult r = cf::pasteChannels(
            store, {0}, std::span(block), cf::PasteMode::Insert, cf::quietHost(), prompter);
        // The expected result is all 999 channels pasted, all 250 transponders added and none left
        // behind; anything else marks the run as an error.
        if (!r.pasted || r.count != 999 || r.merge.added != 250 || r.merge.notCopied != 0)
            state.SkipWithError("the paste did not take every channel");
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_Paste999WithMerging)->Unit(benchmark::kMillisecond);

} // namespace
