#pragma once
// Replacing a file without ever losing the previous one: the new bytes go to
// a temporary file in the same directory, are flushed to disk, and only then
// take the target's name. Any failure before that leaves the target as it was.
//
// Every file the program writes goes through here: whole files through
// writeFileSafely, files written as a stream (the line trace) through
// openStreamFile and writeWholly.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cf {

enum class [[nodiscard]] SafeWriteResult{
    Ok,
    CannotCreate, // the temporary could not be made, or the target is no regular file
    WriteError,   // a write, the flush, the close or the final rename failed
};

// Writes bytes to path. When backup is not empty and path names an existing
// regular file, the previous file is kept under the name backup, unless a
// file of that name exists already (then that older backup stays).
// Only regular files are written: a target that exists as anything else (a
// FIFO, a device, a directory) is refused at once, without waiting for a
// reader; so is a file the user may not write (made read-only), which a
// rename would otherwise replace. A full disk or the file-size limit
// (EFBIG: see ignoreFileSizeSignal) is a WriteError; the temporary is then
// removed. Temporary files that an earlier, killed save of the same target
// left behind (our own naming pattern, written by a process that is gone)
// are removed first.
SafeWriteResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                const std::string& backup);

// Opens path for a file written as a stream, piece by piece: created, or
// emptied when it exists. Regular files only: a FIFO, a device or a
// directory is refused at once (the open never waits for a FIFO's reader).
// The descriptor, or -1.
[[nodiscard]] int openStreamFile(const std::string& path);

// Closes a descriptor of openStreamFile.
void closeStreamFile(int fd);

// Writes all of data to fd; false when a write fails or stops short (a full
// disk, the file-size limit).
[[nodiscard]] bool writeWholly(int fd, const void* data, std::size_t size);

// The system call the writers above use for every write. Tests put in one
// that fails as a full disk does; nullptr puts the system's write back.
// Returns the call it replaces.
using FileWriteCall = std::ptrdiff_t (*)(int fd, const void* data, std::size_t size);
FileWriteCall setFileWriteCall(FileWriteCall call);

// The file-size limit (ulimit -f) ends a process with SIGXFSZ in the middle
// of a write, before it can say anything or clean up. Each program ignores
// it at start-up, so that the write fails with EFBIG and is reported like a
// full disk.
void ignoreFileSizeSignal();

} // namespace cf
