#pragma once
// The system calls behind the file reader and the safe writer, one file per
// system (posix_file_system.cpp, win32_file_system.cpp). Paths are UTF-8 on
// every system; the Windows side hands them to the system as UTF-16.
// Descriptors are C runtime descriptors on both, so the writers' loops are
// the same. Only core/base uses this header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cf::fsys {

// The separators a path may use here ('/' everywhere, '\\' on Windows too),
// and the one to join with.
[[nodiscard]] bool isSeparator(char c);
[[nodiscard]] char separator();

enum class PathKind {
    Missing,
    Regular,
    Other, // a directory, a FIFO, a device (on Windows also NUL, CON, COM1, ...)
};

struct PathInfo {
    PathKind kind = PathKind::Missing;
    bool writable = false;  // the user may write it (not made read-only)
    unsigned long mode = 0; // permission bits to give a replacement (POSIX)
};

// What path names, following symbolic links. Never opens it: opening a
// device may already do something.
[[nodiscard]] PathInfo pathInfo(const std::string& path);
// Whether path itself (a symbolic link not followed) is a regular file.
[[nodiscard]] bool isPlainFile(const std::string& path);
// The file a symbolic link at path leads to; path itself when it is none.
[[nodiscard]] std::string linkTarget(const std::string& path);

// A new file, created exclusively for writing; -1 when it cannot be made
// (exists is then set when a file of that name was there).
[[nodiscard]] int createNewFile(const std::string& path, bool& exists);
// Opens for a file written piece by piece: created, or emptied when it
// exists; regular files only, without waiting for a FIFO's reader. -1 else.
[[nodiscard]] int openStreamFile(const std::string& path);

enum class OpenForRead { Ok, CannotOpen, NotRegular };
// Opens a regular file for reading and tells its size; never waits for a
// FIFO's writer.
[[nodiscard]] OpenForRead openForReading(const std::string& path, int& fd, std::uint64_t& size);

// Plain calls on a descriptor: bytes or -1 (with errno set).
[[nodiscard]] long writeSome(int fd, const void* data, std::size_t size);
[[nodiscard]] long readSome(int fd, void* data, std::size_t size);
// Gives the file the permissions of the file it will replace (POSIX).
void copyMode(int fd, const PathInfo& info);
[[nodiscard]] bool syncFile(int fd);
[[nodiscard]] bool closeFile(int fd);

void removeFile(const std::string& path);
enum class BackupKept { No, Linked, Moved };
// Keeps the file at target also under the name backup: a second name where
// the file system allows one, else target is moved there. Never over an
// existing backup (No then).
[[nodiscard]] BackupKept keepBackup(const std::string& target, const std::string& backup);
// Gives the file at from the name to, replacing what was there, on disk
// before it returns where the system can promise that.
[[nodiscard]] bool replaceFile(const std::string& from, const std::string& to);
// Makes a rename in dir durable (where the system needs it).
void syncDirectory(const std::string& dir);
// The names in a folder ("." and ".." left out); empty when unreadable.
[[nodiscard]] std::vector<std::string> namesIn(const std::string& dir);

[[nodiscard]] long processId();
// Whether no process with this id runs.
[[nodiscard]] bool processGone(long pid);

} // namespace cf::fsys
