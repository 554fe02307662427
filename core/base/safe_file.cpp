#include "core/base/safe_file.h"

#include "core/base/file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

namespace cf {

namespace {

std::atomic<FileWriteCall> writeCall{nullptr};

std::ptrdiff_t systemWrite(int fd, const void* data, std::size_t size) {
    return static_cast<std::ptrdiff_t>(fsys::writeSome(fd, data, size));
}

std::size_t lastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (fsys::isSeparator(path[i - 1]))
            return i - 1;
    }
    return std::string::npos;
}

std::string directoryOf(const std::string& path) {
    const auto sep = lastSeparator(path);
    if (sep == std::string::npos)
        return ".";
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

std::string baseNameOf(const std::string& path) {
    const auto sep = lastSeparator(path);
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

// Opens a new, unique file next to target.
int createTemporary(const std::string& target, std::string& tmpPath) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = directoryOf(target);
    const std::string base = baseNameOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpPath = dir + fsys::separator() + temporaryName(base, fsys::processId(), counter++);
        bool exists = false;
        const int fd = fsys::createNewFile(tmpPath, exists);
        if (fd >= 0 || !exists)
            return fd;
    }
    return -1;
}

bool processGone(long pid) {
    if (pid == fsys::processId())
        return true; // saves run one at a time: ours is a leftover of a failed one
    return fsys::processGone(pid);
}

// A save killed halfway (by the file-size limit, say) leaves its temporary
// file behind; the next save of the same target removes it. Only names of
// our exact pattern for this target, from processes that no longer run.
void removeStaleTemporaries(const std::string& target) {
    const std::string dir = directoryOf(target);
    const std::string base = baseNameOf(target);
    for (const std::string& name : fsys::namesIn(dir)) {
        long pid = 0;
        if (!isTemporaryFor(base, name, pid) || !processGone(pid))
            continue;
        const std::string p = dir + fsys::separator() + name;
        if (fsys::isPlainFile(p))
            fsys::removeFile(p);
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
        const std::ptrdiff_t n = (call ? call : systemWrite)(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int openStreamFile(const std::string& path) {
    return fsys::openStreamFile(path);
}

void closeStreamFile(int fd) {
    (void)fsys::closeFile(fd); // every byte went out with writeWholly, or was reported lost
}

SafeWriteResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                const std::string& backup) {
    // A symbolic link stays a link: the file it points to is replaced.
    const std::string target = fsys::linkTarget(path);
    const fsys::PathInfo info = fsys::pathInfo(target);
    const bool exists = info.kind != fsys::PathKind::Missing;
    if (info.kind == fsys::PathKind::Other || (exists && !info.writable))
        return SafeWriteResult::CannotCreate;
    removeStaleTemporaries(target);

    std::string tmp;
    const int fd = createTemporary(target, tmp);
    if (fd < 0)
        return SafeWriteResult::CannotCreate;
    if (exists)
        fsys::copyMode(fd, info);
    bool ok = writeWholly(fd, bytes.data(), bytes.size());
    ok = ok && fsys::syncFile(fd);
    ok = fsys::closeFile(fd) && ok;
    if (!ok) {
        fsys::removeFile(tmp);
        return SafeWriteResult::WriteError;
    }

    // Keep the previous file under the backup name; a file moved there goes
    // back when the replacement fails.
    const fsys::BackupKept kept =
        exists && !backup.empty() ? fsys::keepBackup(target, backup) : fsys::BackupKept::No;
    if (!fsys::replaceFile(tmp, target)) {
        fsys::removeFile(tmp);
        if (kept == fsys::BackupKept::Moved)
            (void)fsys::replaceFile(backup, target); // nothing better is left to try
        return SafeWriteResult::WriteError;
    }
    fsys::syncDirectory(directoryOf(target));
    return SafeWriteResult::Ok;
}

} // namespace cf
