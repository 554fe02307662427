/*
 * The POSIX side of the fsys calls, made of thin wrappers over open, stat, read, write, link and
 * rename that turn errno outcomes into the small results the header declares. The opens for
 * reading and for streamed writing use O_NONBLOCK and check fstat before clearing that flag, so a
 * FIFO or device at the path neither blocks them nor gets used. EINTR is retried inside readSome
 * and writeSome.
 */
#include "core/base/file_system.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cf::fsys {

bool isSeparator(char c) {
    return c == '/';
}

char separator() {
    return '/';
}

PathInfo pathInfo(const std::string& path) {
    struct stat st {};
    PathInfo info;
    // A path that stat cannot reach, such as a missing file, a dangling link or a folder without
    // search permission, stays Missing and not writable.
    if (::stat(path.c_str(), &st) != 0)
        return info;
    info.kind = S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
    info.writable = ::access(path.c_str(), W_OK) == 0;
    // Keeps the permission, setuid, setgid and sticky bits, the part that copyMode passes to
    // fchmod.
    info.mode = st.st_mode & 07777;
    return info;
}

bool isPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string linkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    // realpath follows the whole chain of links; when it fails, for example on a dangling link,
    // the path comes back unchanged.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string target = real;
    std::free(real);
    return target;
}

int createNewFile(const std::string& path, bool& exists) {
    // The mode follows the umask as a freshly created file's would.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    exists = fd < 0 && errno == EEXIST;
    return fd;
}

int openStreamFile(const std::string& path) {
    // Turns away a directory, FIFO or device that is already there; a missing path passes and gets
    // created.
    if (pathInfo(path).kind == PathKind::Other)
        return -1;
    // Non-blocking, so that a FIFO put there in the meantime cannot make the
    // open wait for a reader.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    // fstat on the open descriptor checks what was actually opened, which may differ from what
    // pathInfo saw; only then is an existing file emptied.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

OpenForRead openForReading(const std::string& path, int& fd, std::uint64_t& size) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenForRead::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        fd = -1;
        return OpenForRead::NotRegular;
    }
    // A regular file never makes a read wait; plain reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(st.st_size);
    return OpenForRead::Ok;
}

long writeSome(int fd, const void* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(fd, data, size);
        // A call interrupted by a signal before it transferred anything is retried; other errors
        // return -1 with errno left as it is.
        if (n >= 0 || errno != EINTR)
            return static_cast<long>(n);
    }
}

long readSome(int fd, void* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n >= 0 || errno != EINTR)
            return static_cast<long>(n);
    }
}

void copyMode(int fd, const PathInfo& info) {
    ::fchmod(fd, static_cast<mode_t>(info.mode));
}

bool syncFile(int fd) {
    return ::fsync(fd) == 0;
}

bool closeFile(int fd) {
    return ::close(fd) == 0;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

BackupKept keepBackup(const std::string& target, const std::string& backup) {
    // A second name for the same file leaves the target in place until it
    // is replaced; where hard links are not possible the file is moved.
    if (::link(target.c_str(), backup.c_str()) == 0)
        return BackupKept::Linked;
    // An existing backup name is never replaced; other link failures, such as a file system
    // without hard links, fall back to a move that also refuses to replace.
    if (errno == EEXIST)
        return BackupKept::No;
    return ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0
               ? BackupKept::Moved
               : BackupKept::No;
}

bool replaceFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr)
        return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(d);
    return names;
}

long processId() {
    return static_cast<long>(::getpid());
}

bool processGone(long pid) {
    // A pid of 0 or less counts as gone, because kill would then address a process group or every
    // process; only ESRCH means gone, so EPERM, a process of another user, counts as running.
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

} // namespace cf::fsys

namespace cf {

// With SIGXFSZ ignored, a write past the file-size limit fails with EFBIG instead of ending the
// process.
void ignoreFileSizeSignal() {
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace cf
