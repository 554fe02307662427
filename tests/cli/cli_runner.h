#pragma once
// Runs chanforge-cli and collects its exit status and output: in this
// process through the entry point main() calls (runCliInProcess), or as the
// built program (runCli) where the process itself is under test.

#include "cli/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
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

// Output goes through files, so large dumps cannot fill a pipe and block.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& workDir) {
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

// Sets an environment variable until it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The same run as runCli without starting a program: main()'s entry point
// with string streams for stdout and stderr.
inline CliResult runCliInProcess(const std::vector<std::string>& args, const std::string& workDir) {
    std::vector<const char*> argv{"chanforge-cli"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const ScopedEnv data("XDG_DATA_HOME", workDir + "/.data");
    std::ostringstream out, err;
    CliResult r;
    r.status = cli::runCli(static_cast<int>(argv.size()) - 1, argv.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace cf::test
