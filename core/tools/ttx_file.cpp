#include "core/tools/ttx_file.h"

#include "core/model/safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cf {
namespace {

namespace msg {
constexpr int CannotOpen = 102;
constexpr int ReadError = 104;
constexpr int CannotCreate = 106;
constexpr int WriteError = 107;
} // namespace msg

Outcome fail(Prompter& prompter, int id) {
    report(prompter, id);
    return Outcome::Failed;
}

Outcome writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                   Prompter& prompter) {
    switch (writeFileSafely(path, bytes, {})) {
    case SafeWriteResult::Ok:
        return Outcome::Done;
    case SafeWriteResult::CannotCreate:
        return fail(prompter, msg::CannotCreate);
    case SafeWriteResult::WriteError:
        return fail(prompter, msg::WriteError);
    }
    return Outcome::Failed;
}

} // namespace

Outcome readTtxFile(const std::string& path, TeletextPageRecord& record, Prompter& prompter) {
    // No waiting for a FIFO's writer; only a regular file has bytes to read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(prompter, msg::CannotOpen);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(prompter, msg::ReadError);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    TeletextPageRecord bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done < bytes.size())
        return fail(prompter, msg::ReadError);
    record = bytes;
    return Outcome::Done;
}

Outcome writeTtxFile(const std::string& path, const TeletextPageRecord& record,
                     Prompter& prompter) {
    return writeBytes(path, std::vector<std::uint8_t>(record.begin(), record.end()), prompter);
}

Outcome writePageTextFile(const std::string& path, const PageText& text, Prompter& prompter) {
    return writeBytes(path, pageTextFileBytes(text), prompter);
}

Outcome writePageBitmapFile(const std::string& path, const TeletextBitmap& image,
                            Prompter& prompter) {
    return writeBytes(path, bitmapFileBytes(image), prompter);
}

} // namespace cf
