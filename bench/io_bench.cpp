// Importing a 4000-record DVB2000 list into a full-size main list, and
// exporting a full TV sub-list as text and as CSV (core only).

#include "core/io/dvb_import.h"
#include "core/io/list_export.h"
#include "core/model/text_helpers.h"
#include "core/ui/quiet_prompter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 999 TV and 999 radio slots on 300 transponders (the first 200 in use)
// over 50 satellites.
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
        tp.w[2] = 0xF800;
        tp.setFrequency(10700 + i * 7);
        tp.setPolarisation(i % 2);
        tp.setSymbolRate(27500);
        // Satellite indices cycle through 0 to 3, so only the first four of the 50 satellites
        // carry transponders.
        tp.setSatelliteIndex(i % 4);
        // Transponders 200 to 299 are marked vacant; channels use i % 200, so every channel sits
        // on an occupied one.
        tp.setVacant(i >= 200);
    }
    t.channels.resize(1998);
    for (unsigned i = 0; i < 1998; ++i) {
        auto& c = t.channels[i];
        cf::encodeName("Programme " + std::to_string(i) + " HD", c.name(), true);
        c.setTransponderIndex(i % 200);
        c.setVideoPid(100 + i % 4000);
        c.setAudioPid(101 + i % 4000);
        c.setPcrPid(100 + i % 4000);
        c.setTeletextPid(104 + i % 4000);
        c.setServiceId(28000 + i);
    }
    store.mainList = std::move(t);
    store.shown = cf::ShownList::Main;
    store.listLoaded = true;
    store.newListFormat = true;
    return store;
}

// 4000 records: a group header every 100, TV and radio alternating, on 400
// transponders (half of them new to the main list).
std::vector<std::uint8_t> makeDvb() {
    // Each record is 64 bytes: a four-byte tag, a big-endian frequency in bytes 8 and 9, 27500 in
    // bytes 10 and 11, k % 2 in byte 14 and k % 4 in byte 15 with k = i % 400 (the main list's
    // polarisation and satellite index pattern), 1 or 2 alternating in byte 27, and the name from
    // byte 32.
    std::vector<std::uint8_t> out;
    for (unsigned i = 0; i < 4000; ++i) {
        std::uint8_t r[64] = {'D', 'V', 'S', 'O'};
        // Every hundredth record gets frequency 0; otherwise record 405, for example, has k = 5
        // and 10700 + 35 = 10735, stored as 0x29 then 0xEF.
        const unsigned freq = i % 100 == 0 ? 0 : 10700 + (i % 400) * 7;
        r[8] = static_cast<std::uint8_t>(freq >> 8);
        r[9] = static_cast<std::uint8_t>(freq);
        r[10] = 27500 >> 8;
        r[11] = 27500 & 0xFF;
        r[14] = (i % 400) % 2;
        r[15] = (i % 400) % 4;
        r[27] = static_cast<std::uint8_t>(1 + i % 2);
        const std::string name = "Channel " + std::to_string(i);
        std::copy(name.begin(), name.end(), r + 32);
        out.insert(out.end(), r, r + 64);
    }
    return out;
}

void BM_ImportDvb4000(benchmark::State& state) {
    const cf::ChannelStore full = makeFullStore();
    const std::vector<std::uint8_t> dvb = makeDvb();
    cf::QuietPrompter prompter;
    for (auto _ : state) {
        // The store is copied with timing paused because the import changes it, so each iteration
        // starts from the same full list and only the import is measured.
        state.PauseTiming();
        cf::ChannelStore store = full;
        state.ResumeTiming();
        const auto r = cf::importDvbRecords(store, dvb, cf::DvbGroups::All, prompter);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ImportDvb4000)->Unit(benchmark::kMillisecond);

void BM_ExportFullSubList(benchmark::State& state) {
    const cf::ChannelStore store = makeFullStore();
    // Rows are built once outside the loop, so only the formatting of text or CSV is timed;
    // argument 0 picks text and 1 picks CSV.
    const auto rows = cf::listLineRows(store, nullptr, nullptr);
    const cf::ListLineOptions options{.mask = 0xFFF};
    const bool csv = state.range(0) != 0;
    for (auto _ : state) {
        const std::string out = csv ? cf::exportCsv(store, *store.mainList, options, rows)
                                    : cf::exportText(store, *store.mainList, options, rows);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(csv ? "csv" : "text");
}
BENCHMARK(BM_ExportFullSubList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
