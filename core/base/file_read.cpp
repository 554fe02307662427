/*
 * Reads a user-named file into memory through the fsys calls: it opens the file as a regular file
 * and learns its size, refuses it or caps it at the limit, then reads in a loop until the capped
 * size is filled. On any shortfall the buffer is cleared, so a caller gets all the requested bytes
 * or none.
 */
#include "core/base/file_read.h"

#include "core/base/file_system.h"

#include <algorithm>

namespace cf {

FileReadResult readRegularFile(const std::string& path, std::uint64_t limit, OverLimit over,
                               std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    int fd = -1;
    std::uint64_t fileSize = 0;
    switch (fsys::openForReading(path, fd, fileSize)) {
    case fsys::OpenForRead::CannotOpen:
        return FileReadResult::CannotOpen;
    case fsys::OpenForRead::NotRegular:
        return FileReadResult::ReadError;
    case fsys::OpenForRead::Ok:
        break;
    }
    if (fileSize > limit && over == OverLimit::Refuse) {
        (void)fsys::closeFile(fd); // nothing was read
        return FileReadResult::TooLarge;
    }
    // The min keeps the size at or below the limit: a 25-byte file with a limit of 10 under
    // TakeFirst yields bytes 0-9 and Ok.
    const auto size = static_cast<std::size_t>(std::min(fileSize, limit));
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const long n = fsys::readSome(fd, bytes.data() + done, size - done);
        // Zero means the file ended before its earlier size (it shrank) and -1 means a read error;
        // both leave done short.
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    (void)fsys::closeFile(fd); // what was read is all there is
    if (done < size) {
        bytes.clear();
        return FileReadResult::ReadError;
    }
    return FileReadResult::Ok;
}

} // namespace cf
