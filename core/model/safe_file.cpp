#include "core/model/safe_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cf {

namespace {

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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

// Opens a new, unique file next to target; its mode follows the umask as a
// freshly created file's would.
int createTemporary(const std::string& target, std::string& tmpPath) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = directoryOf(target);
    const std::string base = baseNameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = dir + "/." + base + "." + std::to_string(::getpid()) + "." +
                  std::to_string(counter++) + ".tmp";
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

SafeWriteResult writeInPlace(const std::string& target, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return SafeWriteResult::CannotCreate;
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    return written && closed ? SafeWriteResult::Ok : SafeWriteResult::WriteError;
}

} // namespace

SafeWriteResult writeFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes,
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
    if (exists && !S_ISREG(st.st_mode))
        return writeInPlace(target, bytes);

    std::string tmp;
    const int fd = createTemporary(target, tmp);
    if (fd < 0)
        return SafeWriteResult::CannotCreate;
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    bool ok = writeAll(fd, bytes);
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
