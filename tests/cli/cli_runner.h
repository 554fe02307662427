#pragma once
// Runs chanforge-cli and collects its exit status and output: the built
// binary (for exit codes, stderr and signals at the process boundary), or
// the same entry point in this process (quicker, on a scaled timing).

#include "cli/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cf::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string cliBinary() {
    const char* dir = std::getenv("CHANFORGE_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/cli/chanforge-cli";
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the binary; its output goes through files, so large dumps cannot
// fill a pipe and block. finishCli waits for it and collects the output.
inline pid_t startCli(const std::vector<std::string>& args, const std::string& workDir) {
    const std::string outPath = workDir + "/.stdout";
    const std::string errPath = workDir + "/.stderr";
    const std::string binary = cliBinary();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Uploads back up the box's list under the data folder: keep that in
        // the test's own folder.
        ::setenv("XDG_DATA_HOME", (workDir + "/.data").c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

inline CliResult finishCli(pid_t pid, const std::string& workDir) {
    const std::string outPath = workDir + "/.stdout";
    const std::string errPath = workDir + "/.stderr";
    CliResult r;
    int wstatus = 0;
    if (pid > 0 && ::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return r;
}

inline CliResult runCli(const std::vector<std::string>& args, const std::string& workDir) {
    return finishCli(startCli(args, workDir), workDir);
}

// Runs the verbs in this process, through the entry point the binary uses,
// with the box's pauses and time-outs scaled as in the core tests.
inline CliResult runCliHere(const std::vector<std::string>& args, double boxTimingScale = 0.2) {
    std::vector<const char*> argv{"chanforge-cli"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    CliResult r;
    r.status = cli::runCli(static_cast<int>(argv.size()), argv.data(), out, err, boxTimingScale);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace cf::test
