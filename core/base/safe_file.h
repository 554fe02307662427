#pragma once
// Replacing a file without ever losing the previous one: the new bytes go to
// a temporary file in the same directory, are flushed to disk, and only then
// take the target's name. Any failure before that leaves the target as it was.

#include <cstdint>
#include <string>
#include <vector>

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
// reader. Temporary files that an earlier, killed save of the same target
// left behind (our own naming pattern, written by a process that is gone)
// are removed first.
SafeWriteResult writeFileSafely(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                const std::string& backup);

} // namespace cf
