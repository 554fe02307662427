// Reading (parse + load into the store) and writing (serialize) a full list:
// 1998 slots, 300 transponders, 50 satellites, in both format generations.

#include "core/model/list_file.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

cf::ChannelStore fullList(bool newFormat) {
    // A fixed seed makes every run serialize the same bytes.
    std::mt19937 rng(7);
    cf::ChannelStore s;
    s.newListFormat = newFormat;
    cf::ListTables t;
    t.channels.resize(1998);
    t.transponders.resize(300);
    t.satellites.resize(50);
    for (auto& c : t.channels) {
        // Words from the name onward keep only their low byte, so each name unit stays below 256;
        // the words before it take full 16-bit random values.
        for (std::size_t i = 0; i < cf::ChannelRecord::kWords; ++i)
            c.w[i] =
                static_cast<std::uint16_t>(i >= cf::layout::channelNameWord ? rng() & 0xFF : rng());
    }
    for (auto& r : t.transponders)
        for (auto& w : r.w)
            w = static_cast<std::uint16_t>(rng());
    // Satellite name units are likewise masked to one byte; the remaining words stay fully random.
    for (auto& r : t.satellites)
        for (std::size_t i = 0; i < cf::SatelliteRecord::kWords; ++i)
            r.w[i] = static_cast<std::uint16_t>(i < cf::kNameUnits ? rng() & 0xFF : rng());
    s.mainList = std::move(t);
    // The favourites block holds 10 + 9 * 20 = 190 words, and its first word is set to 9.
    if (newFormat) {
        // Nine favourites lists of 20 entries each.
        s.favouritesWordCount = 10 + 9 * 20;
        s.favourites = cf::FavouritesBlock(s.favouritesWordCount, 20);
        (*s.favourites)[0] = 9;
    }
    return s;
}

// Only the year and the day of the month are set and the other fields stay zero, so reading and
// writing both pass one fixed time to serializeListFile.
std::tm someTime() {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mday = 1;
    return tm;
}

void readList(benchmark::State& state, bool newFormat) {
    // The file is built once; each iteration parses those same bytes and loads them into the same
    // store object.
    const std::vector<std::uint8_t> bytes = cf::serializeListFile(fullList(newFormat), someTime());
    cf::ChannelStore store;
    for (auto _ : state) {
        cf::ListFileContents contents;
        if (cf::parseListFile(bytes.data(), bytes.size(), contents) != cf::ParseResult::Ok)
            state.SkipWithError("parse failed");
        cf::loadIntoStore(store, std::move(contents));
        // Reading the channel data pointer keeps the load from being optimised away.
        benchmark::DoNotOptimize(store.mainList->channels.data());
    }
    // Throughput counts the serialized file's bytes once per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void writeList(benchmark::State& state, bool newFormat) {
    const cf::ChannelStore store = fullList(newFormat);
    const std::tm tm = someTime();
    // size keeps the last output length for the throughput counter after the loop.
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = cf::serializeListFile(store, tm);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_ReadNewFormat(benchmark::State& s) {
    readList(s, true);
}
void BM_ReadOldFormat(benchmark::State& s) {
    readList(s, false);
}
void BM_WriteNewFormat(benchmark::State& s) {
    writeList(s, true);
}
void BM_WriteOldFormat(benchmark::State& s) {
    writeList(s, false);
}

BENCHMARK(BM_ReadNewFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOldFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteNewFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOldFormat)->Unit(benchmark::kMicrosecond);

} // namespace
