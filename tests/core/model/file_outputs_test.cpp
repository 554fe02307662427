// Every file the program writes, on a full disk, under the file-size limit,
// with a FIFO in the file's place and in a folder that cannot be written:
// the writer says why, and the previous file is byte for byte what it was,
// with no temporary left beside it. The line trace is a stream: it refuses
// what is no regular file and says when it could not be written to the end.

#include "core/base/safe_file.h"
#include "core/io/list_export.h"
#include "core/link/line_trace.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/settings/settings_block.h"
#include "core/tools/teletext_render.h"
#include "core/tools/ttx_file.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cf {
namespace {

using test::TempDir;

// What a writer did: its outcome and the messages it showed.
struct Result {
    bool done = false;
    std::vector<int> messages;
};

using WriteFile = std::function<Outcome(const std::string& path, Prompter& prompter)>;

Result runWriter(const WriteFile& write, const std::string& path) {
    RecordingPrompter p;
    Result r;
    r.done = cf::done(write(path, p));
    r.messages = p.messageIds();
    return r;
}

// Every write fails as on a full disk, while this lives.
class FullDisk {
public:
    FullDisk() : previous_(setFileWriteCall(fail)) {}
    ~FullDisk() { setFileWriteCall(previous_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static ssize_t fail(int, const void*, std::size_t) {
        errno = ENOSPC;
        return -1;
    }
    FileWriteCall previous_;
};

// The file-size limit of this process, with its signal ignored as the
// programs ignore it, while this lives.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~SizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

// Runs f on its own thread; whether it came back within a few seconds. If
// not, release() frees it before the test fails.
bool returnsAtOnce(const std::function<void()>& f, const std::function<void()>& release) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    release();
    done.wait();
    return false;
}

constexpr uid_t kNobody = 65534;

// Runs f in a child process without root's power over file permissions
// (as nobody when the test runs as root), so that a folder without write
// permission is one; f's result comes back through a pipe.
Result runUnprivileged(const std::function<Result()>& f) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(1);
        const Result r = f();
        std::vector<int> words{r.done ? 1 : 0, static_cast<int>(r.messages.size())};
        words.insert(words.end(), r.messages.begin(), r.messages.end());
        const auto size = static_cast<ssize_t>(words.size() * sizeof(int));
        ::_exit(::write(fds[1], words.data(), static_cast<std::size_t>(size)) == size ? 0 : 1);
    }
    ::close(fds[1]);
    std::vector<int> words(64);
    const ssize_t got = child > 0 ? ::read(fds[0], words.data(), words.size() * sizeof(int)) : 0;
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed";
    Result r;
    if (got < static_cast<ssize_t>(2 * sizeof(int)))
        return r;
    r.done = words[0] == 1;
    const int n = std::min<int>(words[1], static_cast<int>(got / sizeof(int)) - 2);
    r.messages.assign(words.begin() + 2, words.begin() + 2 + std::max(n, 0));
    return r;
}

// A folder the unprivileged child can enter but not write in, holding a file
// it may write.
void makeReadOnlyFolder(const TempDir& dir, const std::string& folder, const std::string& file) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool isFifo(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

enum class Trouble { FullDisk, SizeLimit, Fifo, ReadOnlyFolder };

const char* nameOf(Trouble t) {
    switch (t) {
    case Trouble::FullDisk:
        return "full disk";
    case Trouble::SizeLimit:
        return "size limit";
    case Trouble::Fifo:
        return "FIFO";
    case Trouble::ReadOnlyFolder:
        return "read-only folder";
    }
    return "?";
}

constexpr Trouble kTroubles[] = {Trouble::FullDisk, Trouble::SizeLimit, Trouble::Fifo,
                                 Trouble::ReadOnlyFolder};

// Smaller than every file below, larger than the previous file.
constexpr rlim_t kSizeLimit = 100;

struct Writer {
    const char* what;
    std::string fileName;
    WriteFile write;
};

// The whole-file writers of the program, each with something to write.
class EveryWriter : public ::testing::Test {
protected:
    EveryWriter() {
        settings.settingsLength = 512;
        std::fill(settings.bytes.begin(), settings.bytes.end(), 0x5A);
        for (std::size_t i = 0; i < page.size(); ++i)
            page[i] = static_cast<std::uint8_t>(0x20 + i % 90);
        (void)renderer.selectCharacterSet(kAutomaticCharacterSet);
        renderer.renderPage(page, RenderMode::Screen);
        rows = listLineRows(store, nullptr, nullptr);
    }

    std::vector<Writer> writers() {
        return {
            {"list file", "list.cxf",
             [this](const std::string& path, Prompter& p) {
                 return writeListFile(store, path, p);
             }},
            {"text export", "list.txt",
             [this](const std::string& path, Prompter& p) {
                 return exportList(store, {}, rows, path, ExportFormat::Text, p);
             }},
            {"CSV export", "list.csv",
             [this](const std::string& path, Prompter& p) {
                 return exportList(store, {}, rows, path, ExportFormat::Csv, p);
             }},
            {"system settings", "box.dss",
             [this](const std::string& path, Prompter& p) {
                 return saveSettingsFile(settings, path, p);
             }},
            {"teletext page", "page.ttx",
             [this](const std::string& path, Prompter& p) { return writeTtxFile(path, page, p); }},
            {"teletext text", "page.txt",
             [this](const std::string& path, Prompter& p) {
                 return writePageTextFile(path, renderer.pageText(page), p);
             }},
            {"teletext bitmap", "page.bmp",
             [this](const std::string& path, Prompter& p) {
                 return writePageBitmapFile(path, renderer.pageImage(), p);
             }},
        };
    }

    ChannelStore store = test::randomStore(true, 12, 8, 10, 4, 11, 41);
    std::vector<ListLineRow> rows;
    SettingsBlock settings;
    TeletextPageRecord page{};
    TeletextRenderer renderer;
    TempDir dir;
};

TEST_F(EveryWriter, KeepsThePreviousFileAndSaysWhy) {
    const std::vector<std::uint8_t> previous{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'};
    int n = 0;
    for (const Writer& w : writers()) {
        for (const Trouble t : kTroubles) {
            SCOPED_TRACE(std::string(w.what) + ", " + nameOf(t));
            const std::string folder = dir.file("case" + std::to_string(n++));
            ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
            const std::string path = folder + "/" + w.fileName;
            if (t == Trouble::Fifo)
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            else
                test::writeBytes(path, previous);

            Result r;
            switch (t) {
            case Trouble::FullDisk: {
                FullDisk full;
                r = runWriter(w.write, path);
                break;
            }
            case Trouble::SizeLimit: {
                SizeLimit limit(kSizeLimit);
                r = runWriter(w.write, path);
                break;
            }
            case Trouble::Fifo:
                // Were the FIFO opened, the writer would wait for a reader.
                EXPECT_TRUE(
                    returnsAtOnce([&] { r = runWriter(w.write, path); },
                                  [&] { ::close(::open(path.c_str(), O_RDONLY | O_NONBLOCK)); }));
                break;
            case Trouble::ReadOnlyFolder:
                makeReadOnlyFolder(dir, folder, path);
                r = runUnprivileged([&] { return runWriter(w.write, path); });
                ::chmod(folder.c_str(), 0755);
                break;
            }

            const bool cannotCreate = t == Trouble::Fifo || t == Trouble::ReadOnlyFolder;
            EXPECT_FALSE(r.done);
            EXPECT_EQ(r.messages, std::vector<int>{cannotCreate ? 106 : 107});
            if (t == Trouble::Fifo) {
                EXPECT_TRUE(isFifo(path));
            } else {
                EXPECT_EQ(test::readBytes(path), previous);
            }
            EXPECT_EQ(namesIn(folder), std::vector<std::string>{w.fileName}) << "no leftovers";
        }
    }
}

TEST_F(EveryWriter, RefusesADeviceAndAReadOnlyFile) {
    const std::string device = dir.file("full");
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        if (haveDevice) {
            EXPECT_EQ(runWriter(w.write, device).messages, std::vector<int>{106});
        }
        // The user made the file read-only: it is not replaced behind their back.
        const std::string folder = dir.file(std::string("ro-") + w.fileName);
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const std::string path = folder + "/" + w.fileName;
        test::writeBytes(path, {1, 2, 3});
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        const Result r = runUnprivileged([&] { return runWriter(w.write, path); });
        EXPECT_EQ(r.messages, std::vector<int>{106});
        EXPECT_EQ(test::readBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{w.fileName});
    }
}

// The writers still write: with nothing in the way, each replaces the file.
TEST_F(EveryWriter, ReplacesThePreviousFileWhenAllGoesWell) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.what);
        const std::string path = dir.file(w.fileName);
        test::writeBytes(path, {1});
        const Result r = runWriter(w.write, path);
        EXPECT_TRUE(r.done);
        EXPECT_TRUE(r.messages.empty());
        EXPECT_GT(test::readBytes(path).size(), kSizeLimit);
    }
}

std::string textOf(const std::string& path) {
    const auto bytes = test::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

TEST(TraceFile, SaysWhenItCouldNotBeWrittenToTheEnd) {
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "size limit");
        TempDir dir;
        const std::string path = dir.file("trace.txt");
        auto trace = LineTrace::create(path, [] { return std::uint64_t{7}; });
        ASSERT_NE(trace, nullptr);
        int told = 0;
        trace->setOnIncomplete([&] { ++told; });
        trace->note("open");
        const std::string before = textOf(path);
        EXPECT_FALSE(trace->incomplete());
        {
            std::optional<FullDisk> full;
            std::optional<SizeLimit> limit;
            if (fullDisk)
                full.emplace();
            else
                limit.emplace(before.size() + 10);
            const std::string reply(100, 'x');
            trace->bytes(TraceDirection::Received,
                         reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
            trace->note("close");
        }
        EXPECT_TRUE(trace->incomplete());
        EXPECT_EQ(told, 1);
        // Nothing more is written, even where it would fit now.
        trace->note("later");
        EXPECT_EQ(told, 1);
        const std::string after = textOf(path);
        EXPECT_EQ(after.substr(0, before.size()), before);
        EXPECT_EQ(after.find("later"), std::string::npos);
        EXPECT_LE(after.size(), before.size() + 10);
    }
}

TEST(TraceFile, OnlyARegularFileBecomesATrace) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // a reader does not make it one
    ASSERT_GE(reader, 0);
    std::vector<std::string> refused{fifo, dir.path()};
    const std::string device = dir.file("full");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        refused.push_back(device);
    for (const std::string& path : refused) {
        bool none = false;
        EXPECT_TRUE(returnsAtOnce([&] { none = LineTrace::create(path) == nullptr; }, [] {}))
            << path;
        EXPECT_TRUE(none) << path;
    }
    ::close(reader);
    EXPECT_TRUE(isFifo(fifo));

    // No trace file can be made in a folder that cannot be written.
    const std::string folder = dir.file("ro");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    test::writeBytes(folder + "/other", {1});
    makeReadOnlyFolder(dir, folder, folder + "/other");
    const Result r = runUnprivileged([&] {
        return Result{LineTrace::create(folder + "/trace.txt") != nullptr, {}};
    });
    EXPECT_FALSE(r.done);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"other"});
}

} // namespace
} // namespace cf
