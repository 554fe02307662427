// Reading and writing .cxf files on disk, with the program's messages.

#include "core/model/document.h"
#include "core/model/list_file.h"
#include "core/model/safe_file.h"
#include "core/model/text_helpers.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cf {

namespace {

namespace msg {
constexpr int CannotOpen = 102;
constexpr int WrongSize = 103;
constexpr int ReadError = 104;
constexpr int WrongVersion = 105;
constexpr int CannotCreate = 106;
constexpr int WriteError = 107;
constexpr int ReadingFile = 134;
constexpr int NumbersUnsorted = 143;
constexpr int FileLabel = 147;
} // namespace msg

Outcome fail(Prompter& prompter, int id) {
    prompter.status({});
    report(prompter, id);
    return Outcome::Failed;
}

enum class ReadResult { Ok, CannotOpen, ReadError, TooLarge };

// Only a regular file is read: a FIFO, a pipe or a device has no size to
// check the list against and may never deliver its end. The open does not
// wait for a FIFO's writer; anything but a regular file is a read error.
ReadResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ReadResult::CannotOpen;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::ReadError;
    }
    // A regular file never makes a read wait; plain reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const std::uint64_t size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (size > kMaxListFileBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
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
    return done < size ? ReadResult::ReadError : ReadResult::Ok;
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

} // namespace

Outcome readListFileContents(const std::string& path, Prompter& prompter, ListFileContents& out) {
    prompter.status(text(prompter.language(), msg::ReadingFile));
    std::vector<std::uint8_t> bytes;
    switch (readWholeFile(path, bytes)) {
    case ReadResult::CannotOpen:
        return fail(prompter, msg::CannotOpen);
    case ReadResult::ReadError:
        return fail(prompter, msg::ReadError);
    case ReadResult::TooLarge:
        return fail(prompter, msg::WrongSize);
    case ReadResult::Ok:
        break;
    }
    ListFileContents parsed;
    switch (parseListFile(bytes.data(), bytes.size(), parsed)) {
    case ParseResult::WrongSize:
        return fail(prompter, msg::WrongSize);
    case ParseResult::WrongVersion:
        return fail(prompter, msg::WrongVersion);
    case ParseResult::Ok:
        break;
    }
    out = std::move(parsed);
    return Outcome::Done;
}

Outcome readListFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                     ListHost& host) {
    ListFileContents contents;
    if (failed(readListFileContents(path, prompter, contents)))
        return Outcome::Failed;
    const bool showText = contents.textLength != 0;
    const std::string fileText = latin1ToUtf8(contents.text);
    loadIntoStore(store, std::move(contents));
    store.listModified = false;
    store.touch();
    host.listReplaced();
    host.documentChanged();
    if (showText) {
        const std::string label(text(prompter.language(), msg::FileLabel));
        prompter.status(formatString("%s: %s", label.c_str(), fileText.c_str()));
    } else {
        prompter.status({});
    }
    return Outcome::Done;
}

Outcome writeListFile(const ChannelStore& store, const std::string& path, Prompter& prompter) {
    if (store.numbersUnsorted &&
        prompter.ask(msg::NumbersUnsorted, text(prompter.language(), msg::NumbersUnsorted),
                     Buttons::YesNo, Icon::Question) != Answer::Yes)
        return Outcome::Failed;
    if (!store.mainList)
        return Outcome::Failed;
    const std::vector<std::uint8_t> bytes = serializeListFile(store, localNow());
    switch (writeFileSafely(path, bytes, backupPath(path))) {
    case SafeWriteResult::Ok:
        return Outcome::Done;
    case SafeWriteResult::CannotCreate:
        report(prompter, msg::CannotCreate);
        return Outcome::Failed;
    case SafeWriteResult::WriteError:
        report(prompter, msg::WriteError);
        return Outcome::Failed;
    }
    return Outcome::Failed;
}

} // namespace cf
