#include "core/base/file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cf {

FileReadResult readRegularFile(const std::string& path, std::uint64_t limit, OverLimit over,
                               std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileReadResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return FileReadResult::ReadError;
    }
    // A regular file never makes a read wait; plain reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const auto fileSize = static_cast<std::uint64_t>(st.st_size);
    if (fileSize > limit && over == OverLimit::Refuse) {
        ::close(fd);
        return FileReadResult::TooLarge;
    }
    const auto size = static_cast<std::size_t>(std::min(fileSize, limit));
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done < size) {
        bytes.clear();
        return FileReadResult::ReadError;
    }
    return FileReadResult::Ok;
}

} // namespace cf
