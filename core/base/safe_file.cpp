#include "core/base/safe_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cf {

namespace {

std::atomic<FileWriteCall> writeCall{nullptr};

ssize_t systemWrite(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

std::string directoryOf(const std::string& path) {
    const auto sep = path.rfind('/');
    if (sep == std::string::npos)
        return ".";
    return sep == 0 ? "/" : path.substr(0, sep);
}

std::string baseNameOf(const std::string& path) {
    const auto sep = path.rfind('/');
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Temporary files: "." base "." pid "." serial ".tmp" next to the target.
std::string temporaryName(const std::string& targetBaseName, long pid, unsigned serial) {
    return "." + targetBaseName + "." + std::to_string(pid) + "." + std::to_string(serial) + ".tmp";
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 18 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a directory entry is a temporary file for the target, by any
// process: then pid is the process that made it.
bool isTemporaryFor(const std::string& targetBaseName, const std::string& entryName, long& pid) {
    const std::string head = "." + targetBaseName + ".";
    const std::string_view tail = ".tmp";
    std::string_view name = entryName;
    if (name.size() <= head.size() + tail.size() || name.substr(0, head.size()) != head ||
        name.substr(name.size() - tail.size()) != tail)
        return false;
    name = name.substr(head.size(), name.size() - head.size() - tail.size());
    const auto dot = name.find('.');
    if (dot == std::string_view::npos || !allDigits(name.substr(0, dot)) ||
        !allDigits(name.substr(dot + 1)))
        return false;
    pid = std::stol(std::string(name.substr(0, dot)));
    return true;
}

// Opens a new, unique file next to target; its mode follows the umask as a
// freshly created file's would.
int createTemporary(const std::string& target, std::string& tmpPath) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = directoryOf(target);
    const std::string base = baseNameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = dir + "/" + temporaryName(base, ::getpid(), counter++);
        const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool processGone(long pid) {
    if (pid == static_cast<long>(::getpid()))
        return true; // saves run one at a time: ours is a leftover of a failed one
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// A save killed halfway (by the file-size limit, say) leaves its temporary
// file behind; the next save of the same target removes it. Only names of
// our exact pattern for this target, from processes that no longer run.
void removeStaleTemporaries(const std::string& target) {
    const std::string dir = directoryOf(target);
    const std::string base = baseNameOf(target);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        long pid = 0;
        if (isTemporaryFor(base, e->d_name, pid) && processGone(pid))
            stale.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const std::string& name : stale) {
        const std::string p = dir + "/" + name;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(p.c_str());
    }
}

} // namespace

FileWriteCall setFileWriteCall(FileWriteCall call) {
    return writeCall.exchange(call);
}

bool writeWholly(int fd, const void* data, std::size_t size) {
    const FileWriteCall call = writeCall.load();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = (call ? call : systemWrite)(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ignoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

int openStreamFile(const std::string& path) {
    // Looked at before opening: opening a device may already do something.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return -1;
    // Non-blocking, so that a FIFO put there in the meantime cannot make the
    // open wait for a reader.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

SafeWriteResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                const std::string& backup) {
    // A symbolic link stays a link: the file it points to is replaced.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return SafeWriteResult::CannotCreate;
    removeStaleTemporaries(target);

    std::string tmp;
    const int fd = createTemporary(target, tmp);
    if (fd < 0)
        return SafeWriteResult::CannotCreate;
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    bool ok = writeWholly(fd, bytes.data(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return SafeWriteResult::WriteError;
    }

    // Keep the previous file under the backup name. A second name for the
    // same file leaves the target in place until the rename below; where hard
    // links are not possible the file is moved and moved back on failure.
    bool movedToBackup = false;
    if (exists && !backup.empty() && ::link(target.c_str(), backup.c_str()) != 0 &&
        errno != EEXIST) {
        movedToBackup =
            ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        if (movedToBackup)
            ::rename(backup.c_str(), target.c_str());
        return SafeWriteResult::WriteError;
    }
    syncDirectory(directoryOf(target));
    return SafeWriteResult::Ok;
}

} // namespace cf
