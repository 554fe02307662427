// readListFile and writeListFile on disk: messages, status texts, the store
// left alone on every failure, the backup rule, and saves that fail without
// costing the previous file.

#include "core/model/document.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#endif

namespace cf {
namespace {

using test::fileExists;
using test::fixedTime;
using test::le32;
using test::putLe32;
using test::randomStore;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Names come back sorted so that tests can compare them with a sorted list. Because the error code
// is swallowed, a directory that cannot be listed gives an empty list rather than an exception.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(dir), ec))
        names.push_back(utf8FromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Builds the last status a successful read leaves: English text 147, then ": ", then the file's
// own text. For example, fileStatus("abc") is text 147 followed by ": abc".
std::string fileStatus(const std::string& fileText) {
    return std::string(text(Lang::English, 147)) + ": " + fileText;
}

// A store that already holds a list, an update list and set flags, so that a
// failed read has something to leave alone.
ChannelStore busyStore() {
    // The arguments are, in order: new format, TV slots, radio slots, transponders, satellites,
    // favourites words and seed. The layout tests bear this order out through the header fields.
    ChannelStore s = randomStore(true, 30, 20, 40, 5, 15, 31);
    // Only the main list of a second store is taken, so the update list has the same counts with
    // different contents.
    s.updateList = randomStore(true, 30, 20, 40, 5, 0, 32).mainList;
    // Each of these fields is set so that a read which touched it would show up in
    // expectSameStore.
    s.shown = ShownList::Update;
    s.radioShown = true;
    s.listModified = true;
    s.numbersUnsorted = true;
    s.dominantSystem = DeliverySystem::Cable;
    return s;
}

TEST(ReadListFile, SuccessSetsStoreStatusAndRebuildsView) {
    TempDir dir;
    const ChannelStore src = randomStore(true, 12, 8, 10, 4, 11, 33);
    auto bytes = serializeListFile(src, fixedTime());
    const std::string path = dir.file("list.cxf");
    writeBytes(path, bytes);

    // busyStore's update list has 30+20 slots, 40 transponders and 5 satellites, while src has
    // 12+8, 10 and 4. The load therefore has to drop that update list and go back to the main
    // view.
    ChannelStore store = busyStore();
    RecordingPrompter p;
    RecordingHost host;
    ASSERT_EQ(readListFile(store, path, p, host), Outcome::Done);
    // The host must hear exactly these two notices, in this order.
    EXPECT_EQ(host.notices, (std::vector<std::string>{"replaced", "document"}));
    EXPECT_FALSE(store.listModified);
    EXPECT_TRUE(p.messages.empty());
    ASSERT_GE(p.statuses.size(), 2u);
    // The first status is text 134 and the last is the file's own text. Any statuses in between
    // are not checked.
    EXPECT_EQ(p.statuses.front(), text(Lang::English, 134));
    EXPECT_EQ(p.lastStatus(), fileStatus("Chanforge 2.1  2024-03-05 07:09"));
    EXPECT_TRUE(store.mainList == src.mainList);
    EXPECT_TRUE(store.favourites == src.favourites);
    EXPECT_FALSE(store.updateList.has_value()); // counts changed
    EXPECT_EQ(store.shown, ShownList::Main);

    // Text length 0: the status pane ends empty.
    putLe32(bytes, 32, 0);
    writeBytes(path, bytes);
    // quietHost() stands in for the host here, because the notices were already checked above.
    ASSERT_EQ(readListFile(store, path, p, quietHost()), Outcome::Done);
    EXPECT_EQ(p.lastStatus(), "");
}

TEST(ReadListFile, FileTextIsShownAsUtf8) {
    TempDir dir;
    auto bytes = serializeListFile(randomStore(true, 1, 1, 1, 1, 0), fixedTime());
    // Offset 36 is the first text byte, the 'C' of the stamp. The reader must turn this single
    // byte into its two-byte UTF-8 form, C3 84.
    bytes[36] = 0xC4; // an A-umlaut in ISO-8859-1
    const std::string path = dir.file("list.cxf");
    writeBytes(path, bytes);
    ChannelStore store;
    RecordingPrompter p;
    ASSERT_EQ(readListFile(store, path, p, quietHost()), Outcome::Done);
    EXPECT_EQ(p.lastStatus(), fileStatus("\xC3\x84hanforge 2.1  2024-03-05 07:09"));
}

TEST(ReadListFile, EveryFailureLeavesTheStoreAlone) {
    TempDir dir;
    const auto goodNew = serializeListFile(randomStore(true, 5, 5, 5, 2, 0), fixedTime());
    // The old format with 999+999 slots is the only slot total it accepts: 1998 is written at
    // offset 32.
    const auto goodOld = serializeListFile(randomStore(false, 999, 999, 300, 50, 0), fixedTime());
    struct Case {
        const char* what;
        std::function<std::string()> make; // returns the path to read
        int message;
    };
    // Writes the bytes under the given name and returns the full path, so that each case builds
    // its file lazily inside make().
    auto file = [&](const char* name, std::vector<std::uint8_t> bytes) {
        const std::string path = dir.file(name);
        writeBytes(path, bytes);
        return path;
    };
    const std::vector<Case> cases{
        {"missing file", [&] { return dir.file("missing.cxf"); }, 102},
        {"new format cut short",
         [&] {
             // Dropping one byte is the same cut that the parser tests reject as WrongSize. Here
             // that surfaces as message 103.
             return file("short.cxf", {goodNew.begin(), goodNew.end() - 1});
         },
         103},
        {"old format cut short",
         [&] {
             return file("shortold.cxf", {goodOld.begin(), goodOld.end() - 1});
         },
         103},
        {"unknown magic",
         [&] {
             // Six bytes with the magic "CXF3": a valid magic is missing, so the file is rejected
             // as an unknown format (105), not as a short one.
             return file("magic.cxf", {'C', 'X', 'F', '3', 0, 0});
         },
         105},
        {"empty file", [&] { return file("empty.cxf", {}); }, 105},
        {"old format with 1997 slots",
         [&] {
             auto b = goodOld;
             // Offset 32 holds the old format's slot count, normally 1998. Any other value, even
             // in a file of the right size, is message 105.
             putLe32(b, 32, 1997);
             return file("v1997.cxf", b);
         },
         105},
        {"offset near 2^32",
         [&] {
             auto b = goodNew;
             // Offset 12 is the channel table offset. Adding the table's size to 0xFFFFFFF0 would
             // wrap 32 bits. It must be caught as a size error (103), not wrap into range.
             putLe32(b, 12, 0xFFFFFFF0u);
             return file("hostile.cxf", b);
         },
         103},
    };
    // Each case gets a fresh busy store and a copy of it, so one case cannot hide a change made by
    // another.
    for (const auto& c : cases) {
        ChannelStore store = busyStore();
        const ChannelStore before = store;
        RecordingPrompter p;
        RecordingHost host;
        EXPECT_EQ(readListFile(store, c.make(), p, host), Outcome::Failed) << c.what;
        // Exactly one message with the expected id, with no status text left behind and no host
        // notice.
        EXPECT_EQ(p.messageIds(), std::vector<int>{c.message}) << c.what;
        EXPECT_EQ(p.lastStatus(), "") << c.what;
        EXPECT_TRUE(host.notices.empty()) << c.what;
        test::expectSameStore(store, before);
    }
}

// Runs f on its own thread and reports whether it came back within a few
// seconds; if not, release() is called to free it before the test fails.
#ifndef _WIN32
bool returnsAtOnce(const std::function<void()>& f, const std::function<void()>& release) {
    // The future from std::async blocks in its destructor until f returns. That is why, on
    // timeout, release() must unblock f before done.wait(); otherwise the test would hang instead
    // of failing.
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    release();
    done.wait();
    return false;
}
#endif

// Only regular files are lists: a FIFO has no size to check a list against
// and may never end, so it is refused at once, whether or not anyone writes.
#ifndef _WIN32
TEST(ReadListFile, AnythingButARegularFileIsAReadError) {
    TempDir dir;
    const std::string fifo = dir.file("fifo.cxf");
    // A FIFO in the temporary directory, first with nobody writing and then with a complete list
    // buffered in it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto list = serializeListFile(randomStore(true, 5, 5, 5, 2, 0), fixedTime());
    struct Case {
        const char* what;
        std::string path;
        bool listInFifo;
    };
    const std::vector<Case> cases{{"FIFO without a writer", fifo, false},
                                  {"FIFO holding a whole list", fifo, true},
                                  {"directory", dir.path(), false}};
    for (const auto& c : cases) {
        int writer = -1;
        if (c.listInFifo) {
            // This end keeps the FIFO open while the read runs, so the bytes written next stay
            // available to a reader.
            writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK); // never waits
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, list.data(), list.size()), static_cast<ssize_t>(list.size()));
        }
        ChannelStore store = busyStore();
        const ChannelStore before = store;
        RecordingPrompter p;
        std::optional<Outcome> result;
        // If the read hangs, opening the FIFO for writing and closing it at once lets a reader
        // blocked on the FIFO go on to end of file. In the directory case this release is
        // harmless.
        EXPECT_TRUE(returnsAtOnce([&] { result = readListFile(store, c.path, p, quietHost()); },
                                  [&] { ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)); }))
            << c.what;
        // The writer stays open until the read has returned, so the buffered list is there for the
        // whole attempt.
        if (writer >= 0)
            ::close(writer);
        EXPECT_EQ(result, Outcome::Failed) << c.what;
        // All three cases, including the FIFO that holds a whole valid list, get message 104, not
        // the size (103) or format (105) messages.
        EXPECT_EQ(p.messageIds(), std::vector<int>{104}) << c.what;
        EXPECT_EQ(p.lastStatus(), "") << c.what;
        test::expectSameStore(store, before);
    }
}
#endif

class WriteListFile : public ::testing::Test {
protected:
    // 12+8 slots, 10 transponders, 4 satellites and 11 favourites words. The new format with
    // favourites makes the file well over 200 bytes.
    ChannelStore store = randomStore(true, 12, 8, 10, 4, 11, 41);
    RecordingPrompter p;
    TempDir dir;
};

TEST_F(WriteListFile, UnsortedNumbersAskFirst) {
    store.numbersUnsorted = true;
    store.listModified = true;
    const std::string path = dir.file("list.cxf");
    for (Answer a : {Answer::No, Answer::Cancel}) {
        // Each question takes the next queued answer, so exactly one question is allowed per
        // attempt.
        p.answers = {a};
        EXPECT_EQ(writeListFile(store, path, p), Outcome::Failed);
        EXPECT_FALSE(fileExists(path));
    }
    // Two questions, one for the No and one for the Cancel, both with text 143. No error message
    // comes with them, and the modified flag survives.
    EXPECT_EQ(p.questions.size(), 2u);
    EXPECT_EQ(p.questions[0].id, 143);
    EXPECT_TRUE(p.messages.empty());
    EXPECT_TRUE(store.listModified);

    p.answers = {Answer::Yes};
    // Only Yes lets the save go ahead while the numbers are still unsorted.
    EXPECT_EQ(writeListFile(store, path, p), Outcome::Done);
    EXPECT_TRUE(fileExists(path));
}

TEST_F(WriteListFile, SortedNumbersDoNotAsk) {
    // With sorted numbers, an empty answer queue is never consulted.
    EXPECT_EQ(writeListFile(store, dir.file("list.cxf"), p), Outcome::Done);
    EXPECT_TRUE(p.questions.empty());
}

TEST_F(WriteListFile, WrittenFileReadsBack) {
    const std::string path = dir.file("list.cxf");
    ASSERT_EQ(writeListFile(store, path, p), Outcome::Done);
    ChannelStore back;
    ASSERT_EQ(readListFile(back, path, p, quietHost()), Outcome::Done);
    EXPECT_TRUE(back.mainList == store.mainList);
    EXPECT_TRUE(back.favourites == store.favourites);
    // Only the minute-stamped text may differ from a file written now.
    auto expected = serializeListFile(store, fixedTime());
    auto written = readBytes(path);
    ASSERT_EQ(written.size(), expected.size());
    // Bytes 36 to 66 are the 31-character text. Copying them from the written file into the
    // expected one leaves every other byte to be compared.
    std::copy(written.begin() + 36, written.begin() + 67, expected.begin() + 36);
    EXPECT_EQ(written, expected);
}

TEST_F(WriteListFile, BackupRule) {
    // The backup name replaces only the last extension: my.list.cxf becomes my.list.bak.
    const std::string path = dir.file("my.list.cxf");
    const std::string backup = dir.file("my.list.bak");
    ASSERT_EQ(writeListFile(store, path, p), Outcome::Done);
    // There was nothing to back up on the first save, so no backup is made.
    EXPECT_FALSE(fileExists(backup));
    const auto first = readBytes(path);

    ChannelStore second = randomStore(true, 3, 3, 3, 3, 0, 42);
    ASSERT_EQ(writeListFile(second, path, p), Outcome::Done);
    // The second save first keeps the bytes of the first file in the backup.
    EXPECT_EQ(readBytes(backup), first);
    const auto secondBytes = readBytes(path);
    EXPECT_NE(secondBytes, first);

    // An existing backup stays; the file itself is replaced.
    ChannelStore third = randomStore(true, 4, 4, 4, 4, 0, 43);
    ASSERT_EQ(writeListFile(third, path, p), Outcome::Done);
    EXPECT_EQ(readBytes(backup), first);
    // Only the size is compared, because the text stamp depends on the time of the save.
    EXPECT_EQ(readBytes(path).size(), serializeListFile(third, fixedTime()).size());
    EXPECT_TRUE(p.messages.empty());
}

TEST_F(WriteListFile, BackupStaysInTheFilesOwnDirectory) {
    // The directory name has a dot while the file has none. The backup must become channels.bak
    // next to the file, using no extension taken from the directory.
    ASSERT_TRUE(std::filesystem::create_directory(pathFromUtf8(dir.file("lists.v2"))));
    const std::string path = dir.file("lists.v2/channels");
    writeBytes(path, {1, 2, 3});
    ASSERT_EQ(writeListFile(store, path, p), Outcome::Done);
    EXPECT_EQ(readBytes(dir.file("lists.v2/channels.bak")), (std::vector<std::uint8_t>{1, 2, 3}));
    // Only lists.v2 is in the parent directory, so neither the backup nor a temporary file landed
    // there.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"lists.v2"});

    const std::string plain = dir.file("plainlist");
    writeBytes(plain, {4, 5});
    ASSERT_EQ(writeListFile(store, plain, p), Outcome::Done);
    EXPECT_EQ(readBytes(dir.file("plainlist.bak")), (std::vector<std::uint8_t>{4, 5}));
}

// An old-format source of 999+999 slots, 300 transponders and 50 satellites, read and then saved
// again.
TEST_F(WriteListFile, OldFormatListIsSavedInOldFormat) {
    const std::string src = dir.file("old.cxf");
    writeBytes(src, serializeListFile(randomStore(false, 999, 999, 300, 50, 0, 44), fixedTime()));
    ChannelStore loaded;
    ASSERT_EQ(readListFile(loaded, src, p, quietHost()), Outcome::Done);
    const std::string out = dir.file("copy.cxf");
    ASSERT_EQ(writeListFile(loaded, out, p), Outcome::Done);
    const auto b = readBytes(out);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DACL");
    // Offsets 80, 3080 and 6080 are the satellite, transponder and channel tables, as in the
    // old-format layout test.
    EXPECT_EQ(le32(b, 4), 80u);
    EXPECT_EQ(le32(b, 8), 3080u);
    EXPECT_EQ(le32(b, 12), 6080u);
    const auto original = readBytes(src);
    // From offset 80 onward, every table is identical to the source. Only the header, which holds
    // the stamp at 48 to 78, may differ.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 80, b.end()),
              std::vector<std::uint8_t>(original.begin() + 80, original.end()));
}

#ifndef _WIN32
TEST_F(WriteListFile, KeepsFileModeAndFollowsSymbolicLinks) {
    const std::string real = dir.file("real.cxf");
    writeBytes(real, {9, 9});
    // A mode other than the default, so that a save which replaced the file without carrying the
    // mode over would show.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = dir.file("link.cxf");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // The save goes through the link: the link must remain a link while the real file gets the new
    // list.
    ASSERT_EQ(writeListFile(store, link, p), Outcome::Done);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(real).size(), serializeListFile(store, fixedTime()).size());
    // The backup takes its name from the path given, link.cxf, so it is link.bak rather than
    // real.bak.
    EXPECT_EQ(readBytes(dir.file("link.bak")), (std::vector<std::uint8_t>{9, 9}));
}
#endif

TEST_F(WriteListFile, CannotCreateWhenTheDirectoryIsAFile) {
    const std::string notADir = dir.file("plainfile");
    writeBytes(notADir, {1});
    // A path under a regular file cannot be created. That is message 106, and plainfile keeps its
    // single byte.
    EXPECT_EQ(writeListFile(store, notADir + "/list.cxf", p), Outcome::Failed);
    EXPECT_EQ(p.messageIds(), std::vector<int>{106});
    EXPECT_EQ(readBytes(notADir), std::vector<std::uint8_t>{1});
}

#ifndef _WIN32
TEST_F(WriteListFile, FailedWriteKeepsThePreviousFile) {
    const std::string path = dir.file("keep.cxf");
    const std::vector<std::uint8_t> old(100, 0x5A);
    writeBytes(path, old);

    // The file size limit makes the kernel refuse the write part-way, as a
    // full disk would; it holds for root too.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past the limit makes the write call fail instead of killing
    // the test process.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The fixture's file needs at least 128 + 4×40 bytes before the transponders, so a 200-byte
    // cap always cuts it short.
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The old limit and handler are restored at once, before any check, so later writes by the
    // test are not capped.
    const Outcome result = writeListFile(store, path, p);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, Outcome::Failed);
    // A write cut short is message 107, which differs from 106 for a file that cannot be created.
    EXPECT_EQ(p.messageIds(), std::vector<int>{107});
    EXPECT_EQ(readBytes(path), old);
    // The 100-byte original is untouched and no keep.bak exists, so a failed save makes no backup
    // either.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"keep.cxf"}); // no backup, no leftovers
}
#endif

// Saving onto a FIFO or a device would wait for a reader or write somewhere
// else than a file: refused at once, and the special file stays as it was.
#ifndef _WIN32
TEST_F(WriteListFile, AnythingButARegularFileCannotBeCreated) {
    const std::string fifo = dir.file("fifo.cxf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> targets{fifo};
    // A private "full" device (major 1, minor 7), where one can be made.
    const std::string full = dir.file("full");
    // mknod needs privileges that may be missing. In that case only the FIFO is tried.
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        targets.push_back(full);
    for (const auto& target : targets) {
        RecordingPrompter q;
        std::optional<Outcome> result;
        int reader = -1; // kept open until the write is over, so it cannot fail on a broken pipe
        // For the FIFO, opening a reader lets a writer blocked in open() go on. The reader stays
        // open until the write is over.
        EXPECT_TRUE(returnsAtOnce([&] { result = writeListFile(store, target, q); },
                                  [&] { reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK); }))
            << target;
        if (reader >= 0)
            ::close(reader);
        EXPECT_EQ(result, Outcome::Failed) << target;
        // Both special files are refused as files that cannot be created (106), in the same way as
        // a path under a regular file.
        EXPECT_EQ(q.messageIds(), std::vector<int>{106}) << target;
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        // The target is still the FIFO or device, not a regular file renamed over it.
        EXPECT_FALSE(S_ISREG(st.st_mode)) << target;
    }
    std::vector<std::string> names;
    for (const auto& t : targets)
        names.push_back(titleFromPath(t));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(filesIn(dir.path()), names); // no temporary, no backup
}
#endif

// A save killed by the file-size limit leaves its temporary file; the next
// save of that file removes it, and nothing that is not one.
#ifndef _WIN32
TEST_F(WriteListFile, NextSaveRemovesTheTemporaryOfAKilledSave) {
    const std::string path = dir.file("keep.cxf");
    writeBytes(path, std::vector<std::uint8_t>(100, 0x5A));
    // The killed save runs in a child, so the signal ends only the child and leaves its temporary
    // file behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action for SIGXFSZ is to kill the process, which is the case this test
        // needs. The test binary itself may ignore the signal.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        // Setting the hard limit too means the child has no way to raise it again.
        small.rlim_cur = small.rlim_max = 200;
        ::setrlimit(RLIMIT_FSIZE, &small);
        RecordingPrompter q;
        (void)writeListFile(store, path, q); // the size limit kills it before it returns
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died from SIGXFSZ. If writeListFile had returned normally, _exit(0)
    // would have ended it with status 0 instead.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    const auto left = filesIn(dir.path());
    ASSERT_EQ(left.size(), 2u);
    // The temporary is named ".", then the target's name, the writer's process id, a serial number
    // and ".tmp". The test checks everything up to the serial.
    const std::string prefix = ".keep.cxf." + std::to_string(child) + ".";
    EXPECT_EQ(left[0].substr(0, prefix.size()), prefix); // "<serial>.tmp" follows
    EXPECT_EQ(left[1], "keep.cxf");

    // Names that are not a temporary of this target by a finished process.
    const std::string dead = std::to_string(child);
    const std::vector<std::string> others{
        ".keep.cxf.1.0.tmp",                // process 1 still runs
        ".other.cxf." + dead + ".0.tmp",    // another file's
        "keep.cxf." + dead + ".0.tmp",      // no leading dot
        ".keep.cxf." + dead + ".x.tmp",     // not a serial number
        ".keep.cxf." + dead + ".0.tmp.bak", // something after the pattern
        ".keep.cxf." + dead + ".tmp",       // no serial
    };
    for (const auto& name : others)
        writeBytes(dir.file(name), {7});
    // A second stale temporary of the same dead process, with serial 12. It must be removed along
    // with the first.
    const std::string stale2 = ".keep.cxf." + dead + ".12.tmp";
    writeBytes(dir.file(stale2), {7});
    // A directory that matches the pattern must be left alone, because only regular files count as
    // temporaries.
    ASSERT_EQ(::mkdir(dir.file(".keep.cxf." + dead + ".3.tmp").c_str(), 0755), 0); // not a file

    ASSERT_EQ(writeListFile(store, path, p), Outcome::Done);
    // What must remain is every decoy, the directory, the new backup of the 100-byte file and the
    // saved file itself. Both temporaries of the dead process must be gone.
    std::vector<std::string> expected = others;
    expected.push_back(".keep.cxf." + dead + ".3.tmp");
    expected.push_back("keep.bak");
    expected.push_back("keep.cxf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir.path()), expected);
}
#endif

TEST_F(WriteListFile, NoMainListWritesNothing) {
    ChannelStore empty;
    // A store that has no main list fails without creating the file.
    EXPECT_EQ(writeListFile(empty, dir.file("none.cxf"), p), Outcome::Failed);
    EXPECT_FALSE(fileExists(dir.file("none.cxf")));
}

} // namespace
} // namespace cf
