#pragma once
// Runs chanforge-cli and collects its exit status and output: in this
// process through the entry point main() calls (runCliInProcess), or as the
// built program (runCli) where the process itself is under test.

#include "cli/commands.h"
#include "core/base/platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace cf::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string cliBinary() {
    const char* dir = std::getenv("CHANFORGE_BINARY_DIR");
#ifdef _WIN32
    return std::string(dir ? dir : ".") + "/cli/chanforge-cli.exe";
#else
    return std::string(dir ? dir : ".") + "/cli/chanforge-cli";
#endif
}

// Sets an environment variable until it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value.c_str());
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const char* value) {
#ifdef _WIN32
        ::_putenv_s(name_, value ? value : ""); // an empty value removes it
#else
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};

// Uploads back up the box's list under the user's data folder: a test keeps
// that in its own folder.
inline const char* dataFolderVariable() {
#ifdef _WIN32
    return "LOCALAPPDATA";
#else
    return "XDG_DATA_HOME";
#endif
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// Output goes through files, so large dumps cannot fill a pipe and block.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& workDir) {
    const std::string outPath = workDir + "/.stdout";
    const std::string errPath = workDir + "/.stderr";
    // Each argument quoted; none of the tests' arguments holds a quote.
    std::wstring command = L"\"" + wideFromUtf8(cliBinary()) + L"\"";
    for (const auto& a : args)
        command += L" \"" + wideFromUtf8(a) + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const auto create = [&](const std::string& path) {
        return ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    const HANDLE out = create(outPath);
    const HANDLE err = create(errPath);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = err;
    const ScopedEnv data(dataFolderVariable(), workDir + "/.data");
    PROCESS_INFORMATION pi{};
    CliResult r;
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                         &pi)) {
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        if (::GetExitCodeProcess(pi.hProcess, &code))
            r.status = static_cast<int>(code);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    // Text on Windows ends its lines with CR LF; the tests compare lines.
    const auto lines = [](std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
            text.erase(at, 1);
        return text;
    };
    r.out = lines(slurp(outPath));
    r.err = lines(slurp(errPath));
    ::DeleteFileW(wideFromUtf8(outPath).c_str());
    ::DeleteFileW(wideFromUtf8(errPath).c_str());
    return r;
}
#else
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
        ::setenv(dataFolderVariable(), (workDir + "/.data").c_str(), 1);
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
#endif

// The same run as runCli without starting a program: main()'s entry point
// with string streams for stdout and stderr. Box verbs take the box's pauses
// and time-outs scaled by boxTimingScale, as the core tests do.
inline CliResult runCliInProcess(const std::vector<std::string>& args, const std::string& workDir,
                                 double boxTimingScale = 1.0) {
    std::vector<const char*> argv{"chanforge-cli"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const ScopedEnv data(dataFolderVariable(), workDir + "/.data");
    std::ostringstream out, err;
    CliResult r;
    r.status =
        cli::runCli(static_cast<int>(argv.size()) - 1, argv.data(), out, err, boxTimingScale);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace cf::test
