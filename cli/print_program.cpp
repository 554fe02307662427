/*
 * Hands the print verb to a separate helper program, relays that program's output, and holds the
 * process-wide PDF writer slot that the helper fills. On POSIX, runPrintProgram looks for the
 * helper beside this executable or under a relative install directory. It starts the helper with
 * the same command line through fork and execv, copies its stdout and stderr through two pipes to
 * the invocation's streams, then waits and passes on its exit status. The Windows build only
 * reports that it cannot print. setPdfWriter and pdfWriter share one function-local static.
 */
#include "cli/print_program.h"

#include "core/text/message_ids.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifndef CHANFORGE_PRINT_PROGRAM_FROM_BIN
// The path from the program's directory to the installed helper directory, used unless the build
// defines it otherwise.
#define CHANFORGE_PRINT_PROGRAM_FROM_BIN "../libexec/chanforge"
#endif

namespace cf::cli {

namespace {

constexpr const char* kPrintProgram = "chanforge-print";

PdfWriter& writer() {
    // A function-local static, so the slot is initialised on first use; it stays null until
    // setPdfWriter runs.
    static PdfWriter w = nullptr;
    return w;
}

#ifndef _WIN32

bool executable(const std::string& path) {
    struct stat st {};
    // Only a regular file this process may execute counts, so a directory with its execute bit set
    // is passed over.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Beside this program in the build tree, or where the installation puts
// helper programs relative to the program directory.
std::string printProgramPath() {
    char self[PATH_MAX];
    // One byte is kept back and n serves as the length, since readlink adds no terminator. If the
    // link cannot be read, the bare program name is returned.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return kPrintProgram;
    const std::string exe(self, static_cast<std::size_t>(n));
    // The directory part is everything before the last slash.
    const std::string dir = exe.substr(0, exe.rfind('/'));
    for (const std::string& candidate :
         {dir + "/" + kPrintProgram,
          dir + "/" + CHANFORGE_PRINT_PROGRAM_FROM_BIN + "/" + kPrintProgram}) {
        if (executable(candidate))
            return candidate;
    }
    // When neither candidate is executable, the path beside this program is still returned, and
    // execv's failure then names that path.
    return dir + "/" + kPrintProgram;
}

// Copies what the child writes on its two pipes to the two streams until
// both are closed.
void relay(int outFd, int errFd, std::ostream& out, std::ostream& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::ostream* streams[2] = {&out, &err};
    // Counts the pipes still open; the loop ends once both have reached end of file or failed.
    int open = 2;
    char buf[4096];
    while (open > 0) {
        // poll waits with no timeout. An interrupting signal makes it retry, and any other poll
        // error ends the relaying.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A finished pipe is marked with fd -1, which poll also ignores.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                streams[i]->write(buf, got);
                // Each chunk is flushed at once, so the helper's output appears as it is produced.
                streams[i]->flush();
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

#endif

} // namespace

void setPdfWriter(PdfWriter w) {
    writer() = w;
}

PdfWriter pdfWriter() {
    return writer();
}

#ifdef _WIN32
// The Windows build has no Qt, so no print program to start.
int runPrintProgram(Invocation& inv) {
    inv.err << "chanforge-cli: printing is not part of this Windows build\n";
    report(inv.prompter, msg::CannotPrint, Icon::Error);
    return kExitFailure;
}
#else
int runPrintProgram(Invocation& inv) {
    const std::string path = printProgramPath();
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // O_CLOEXEC keeps these pipe ends out of programs started later. dup2 in the child makes fresh
    // descriptors without that flag, so the new stdout and stderr survive execv.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
        inv.err << "chanforge-cli: cannot start " << path << ": " << std::strerror(errno) << '\n';
        report(inv.prompter, msg::CannotPrint, Icon::Error);
        return kExitFailure;
    }
    // argv[0] is the helper's path, followed by the whole command line unchanged, so the helper
    // runs the same verb.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : inv.commandLine)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    // In the child, the pipes' write ends become stdout and stderr before execv.
    if (pid == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::execv(path.c_str(), argv.data());
        // Reached only when execv failed. The message goes out by a raw write, and the child
        // leaves through _exit with 127, which the parent treats as not started.
        const char* reason = std::strerror(errno);
        const std::string line = "chanforge-cli: cannot start " + path + ": " + reason + '\n';
        (void)!::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends are closed just above so that relay sees end of file once the
    // child's copies close; without that, relay would never return. A failed fork leaves only the
    // read ends to close.
    if (pid < 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        inv.err << "chanforge-cli: cannot start " << path << ": " << std::strerror(errno) << '\n';
        report(inv.prompter, msg::CannotPrint, Icon::Error);
        return kExitFailure;
    }
    relay(outPipe[0], errPipe[0], inv.out, inv.err);
    int status = 0;
    // waitpid is retried only when a signal interrupted it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit passes its status on. Exit 127, the child's not-started code, and death by a
    // signal both fall through to the CannotPrint report.
    if (WIFEXITED(status) && WEXITSTATUS(status) != 127)
        return WEXITSTATUS(status);
    report(inv.prompter, msg::CannotPrint, Icon::Error);
    return kExitFailure;
}

#endif

} // namespace cf::cli
