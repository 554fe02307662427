// How long `chanforge-cli info FILE` takes as a whole process, from fork to
// exit, next to a C program that does nothing. Scripts call the command line
// once per list, so its start-up is most of what they wait for; the verbs on
// lists must not load what only print needs.
//
// Each iteration runs both programs once, in turn, so that a busy machine
// slows both alike. Counters: the medians of both, and extra_ms, the median
// of chanforge-cli over the do-nothing program (target: at most 2 ms).

#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/quiet_prompter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the program with its output on /dev/null; the wall time in ms, or a
// negative number when it did not exit with 0.
double runOnce(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string sampleList() {
    static const std::string path = [] {
        std::string p = "/tmp/chanforge-cli-start-" + std::to_string(::getpid()) + ".cxf";
        cf::ChannelStore store;
        cf::loadIntoStore(store, cf::makeSampleList());
        cf::QuietPrompter quiet;
        if (cf::failed(cf::writeListFile(store, p, quiet)))
            p.clear();
        return p;
    }();
    return path;
}

void BM_CliInfoOverNothing(benchmark::State& state) {
    const std::string list = sampleList();
    if (list.empty()) {
        state.SkipWithError("cannot write the sample list");
        return;
    }
    const std::vector<std::string> nothing{CHANFORGE_NOTHING_PROGRAM};
    const std::vector<std::string> info{CHANFORGE_CLI_PROGRAM, "info", list};
    std::vector<double> nothingMs, infoMs;
    for (auto _ : state) {
        const double a = runOnce(nothing);
        const double b = runOnce(info);
        if (a < 0 || b < 0) {
            state.SkipWithError("a program did not run");
            break;
        }
        nothingMs.push_back(a);
        infoMs.push_back(b);
    }
    state.counters["nothing_ms"] = median(nothingMs);
    state.counters["cli_info_ms"] = median(infoMs);
    state.counters["extra_ms"] = median(infoMs) - median(nothingMs);
}
BENCHMARK(BM_CliInfoOverNothing)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
