// The recovery copy of a full list with unsaved changes (1998 slots, 300
// transponders, 50 satellites, favourites, the TV rows sorted by name so all
// 999 number labels go into the sidecar):
//  - WindowThread: what the window's timer costs, Workspace::keepRecoveryCopy
//    (the list turned into the bytes a save writes, the sidecar, the hand-over
//    to the writer thread);
//  - WholeCopy: the same plus the writer's work until both files are on disk
//    (temporary files, flush, rename), which runs on the keeper's own thread.

#include "core/app/recovery_keeper.h"
#include "core/app/workspace.h"
#include "core/base/command_ids.h"
#include "core/edit/sort.h"
#include "core/model/list_file.h"
#include "core/model/text_helpers.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/quiet_prompter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

cf::ListFileContents fullList() {
    std::mt19937 rng(7);
    cf::ListFileContents c;
    c.newFormat = true;
    c.tvSlotCount = 999;
    c.radioSlotCount = 999;
    c.transponderCount = 300;
    c.satelliteCount = 50;
    c.tables.channels.resize(1998);
    c.tables.transponders.resize(300);
    c.tables.satellites.resize(50);
    for (auto& ch : c.tables.channels) {
        ch = cf::ChannelRecord{};
        ch.setTransponderIndex(rng() % 300);
        ch.setVideoPid(100 + rng() % 1000);
        ch.setAudioPid(200 + rng() % 1000);
        ch.setServiceId(rng() % 60000);
        const std::string name = "Sender " + std::to_string(rng() % 100000);
        cf::encodeName(name, ch.name(), true);
    }
    for (auto& t : c.tables.transponders) {
        t.setFrequency(10700 + rng() % 2000);
    }
    c.favouritesWordCount = 10 + 9 * 20;
    c.favourites = cf::FavouritesBlock(c.favouritesWordCount, 20);
    c.favourites[0] = 9;
    return c;
}

struct Rig {
    std::string dir;
    cf::recovery::Clock::time_point now{};
    cf::QuietPrompter prompter;
    cf::MemoryClipboard clipboard;
    std::unique_ptr<cf::RecoveryKeeper> keeper;
    std::unique_ptr<cf::Workspace> ws;

    Rig() {
        char tmpl[] = "/tmp/cfrecoverybenchXXXXXX";
        dir = ::mkdtemp(tmpl);
        keeper = std::make_unique<cf::RecoveryKeeper>(cf::RecoveryKeeper::Config{
            dir, cf::recovery::SessionKind::Normal, 1, 0, [this] { return now; }, {}});
        ws = std::make_unique<cf::Workspace>(prompter, cf::quietHost(), clipboard);
        ws->takeList(fullList());
        ws->attachRecovery(keeper.get());
        cf::ViewOptions o = ws->options();
        o.sortMainList = true;
        ws->setOptions(o);
        (void)ws->run(cf::cmd::HeaderSort, cf::Gesture{-1, -1, cf::SortByName});
    }
    ~Rig() {
        ws.reset();
        keeper.reset();
        std::filesystem::remove_all(dir);
    }
    // The next copy is due.
    void edited() {
        now += std::chrono::seconds(5);
        keeper->settled(true, true);
        now += std::chrono::seconds(5);
    }
};

void WindowThread(benchmark::State& state) {
    Rig r;
    if (!r.ws->store().listModified || !r.ws->store().numbersUnsorted)
        state.SkipWithError("the list is not in the state to copy");
    for (auto _ : state) {
        state.PauseTiming();
        r.keeper->flush();
        r.edited();
        state.ResumeTiming();
        r.ws->keepRecoveryCopy();
    }
    r.keeper->flush();
    if (!std::filesystem::exists(r.keeper->sidecarPath()))
        state.SkipWithError("no copy was written");
}

void WholeCopy(benchmark::State& state) {
    Rig r;
    for (auto _ : state) {
        state.PauseTiming();
        r.edited();
        state.ResumeTiming();
        r.ws->keepRecoveryCopy();
        r.keeper->flush();
    }
    if (!std::filesystem::exists(r.keeper->sidecarPath()))
        state.SkipWithError("no copy was written");
}

} // namespace

BENCHMARK(WindowThread)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeCopy)->Unit(benchmark::kMillisecond);
