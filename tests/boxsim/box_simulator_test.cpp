// The box stand-in itself: the program contract of chanforge-boxsim, the
// lists it serves and stores, the software loader, pacing and its log.

#include "boxsim/box_simulator.h"
#include "core/link/stand_in.h"
#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cf::boxsim {
namespace {

using test::StandIn;
using test::standInOptions;

// Finds the simulator program: under CHANFORGE_BINARY_DIR when that is set, else from this
// process's own path. The fallback drops two path components and appends boxsim/chanforge-boxsim,
// so /b/tests/x/t becomes /b/tests/boxsim/chanforge-boxsim.
std::string boxsimBinary() {
    if (const char* dir = std::getenv("CHANFORGE_BINARY_DIR"))
        return std::string(dir) + "/boxsim/chanforge-boxsim";
    // Without the variable: beside this test's own directory in the build tree.
    char self[4096] = {};
    // One byte is kept back, since readlink does not terminate the string; a failed read (n <= 0)
    // leaves the path empty.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/boxsim/chanforge-boxsim";
}

// ---- the program --------------------------------------------------------------

struct Child {
    // -1 until fork has run; 0 is never kept, because the child execs or exits.
    pid_t pid = -1;
    // Read end of the pipe carrying the child's standard output.
    FILE* out = nullptr;
};

// Runs args[0] as a path (execv does no PATH search) with its stdout sent into a pipe. The parent
// closes its copy of the write end, so reading out reaches end of file once the child exits.
Child spawn(const std::vector<std::string>& args) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    Child c;
    c.pid = ::fork();
    // The child: stdout becomes the pipe's write end. A failed exec exits with 127, so the parent
    // never runs on in the child.
    if (c.pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs the argument list to end with a null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    c.out = ::fdopen(fds[0], "r");
    return c;
}

// Blocks until pid ends. Returns its exit status, or -1 when it did not exit normally, for example
// when a signal killed it.
int waitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's first stdout line is the pseudo-terminal's slave path, and --link must be a
// symlink to that path. A client talks to it through the link. On SIGTERM the program exits with
// 0, removes the link and leaves the log of the lines it received.
TEST(BoxsimProgram, PrintsTheSlaveServesAndRemovesTheLinkOnSigterm) {
    test::TempDir dir;
    const std::string link = dir.file("box");
    const std::string log = dir.file("box.log");
    Child c = spawn({boxsimBinary(), "--link", link, "--log", log, "--box-type", "2"});
    ASSERT_GT(c.pid, 0);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, c.out), nullptr);
    std::string slave(line);
    ASSERT_FALSE(slave.empty());
    // Drops the newline that fgets kept.
    slave.pop_back();
    char target[256] = {};
    ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(slave, target);

    {
        // Scoped so the port is closed before the program is told to stop.
        Timing timing(0.3);
        BoxPort port;
        port.setTiming(&timing);
        BoxLink l{port, timing, {}};
        ASSERT_EQ(port.openBoxPort(link, false, 2), 0);
        EXPECT_EQ(queryListFormat(l), 1);
        EXPECT_TRUE(resyncBox(l));
    }
    ::kill(c.pid, SIGTERM);
    // SIGTERM counts as a normal stop, so the status is 0.
    EXPECT_EQ(waitExit(c.pid), 0);
    std::fclose(c.out);
    struct stat st {};
    EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link is still there";
    // The log holds the two lines the block sent, 500 0 000 and 998, each ending in a newline.
    EXPECT_EQ(test::readBytes(log),
              (std::vector<std::uint8_t>{'5', '0', '0', ' ', '0', ' ', '0', '0', '0', '\n', '9',
                                         '9', '8', '\n'}));
}

// --help exits with 0 and names the fault spellings. A bad fault is a usage error, status 2. A
// list file that cannot be read gives status 1, and no link is left behind.
TEST(BoxsimProgram, HelpAndUsageErrors) {
    Child help = spawn({boxsimBinary(), "--help"});
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, help.out))
        text += buf;
    std::fclose(help.out);
    EXPECT_EQ(waitExit(help.pid), 0);
    EXPECT_NE(text.find("refuse-store"), std::string::npos);

    Child bad = spawn({boxsimBinary(), "--link", "/tmp/x", "--fault", "nonsense"});
    // Closed unread: this child is only checked for its exit status.
    std::fclose(bad.out);
    EXPECT_EQ(waitExit(bad.pid), 2);

    test::TempDir dir;
    Child missing = spawn({boxsimBinary(), "--link", dir.file("box"), "--list", dir.file("none")});
    std::fclose(missing.out);
    EXPECT_EQ(waitExit(missing.pid), 1);
    struct stat st {};
    EXPECT_NE(::lstat(dir.file("box").c_str(), &st), 0);
}

// ---- lists ------------------------------------------------------------------------

// Every list the box holds, downloaded and uploaded again through the
// protocol, then stored: the --store file is the served file byte for byte.
void roundTrip(const ChannelStore& served, int format, int boxType) {
    // The served file is written first, and StandIn then serves its lists.
    test::TempDir dir;
    auto o = standInOptions();
    o.format = format;
    o.boxType = boxType;
    o.listFile = dir.file("served.cxf");
    o.storeFile = dir.file("stored.cxf");
    const auto file = serializeListFile(served, test::fixedTime());
    test::writeBytes(o.listFile, file);
    StandIn s(o);
    ASSERT_TRUE(s.open());
    const BoxLists held = s.box().lists();
    std::array<std::vector<std::uint8_t>, 4> got;
    // Downloads in the order 2, 1, 0, 3 and skips lists that hold no records.
    for (int list : {2, 1, 0, 3}) {
        const int records = held.count(list);
        if (records == 0)
            continue;
        const std::size_t rec = wireRecordBytes(format, list);
        // Each list's buffer is records times the wire record size of that list in this format.
        got[list].resize(records * rec);
        ASSERT_GE(receiveList(s.link(), static_cast<BoxList>(list), records, got[list].data(), rec,
                              nullptr),
                  0)
            << list;
    }
    // Ends the download; the upload follows with the other flag pair, after which the box stores
    // once.
    ASSERT_EQ(finishListTransfer(s.link(), 0, false, true), 1);
    for (int list : {2, 1, 0, 3}) {
        if (got[list].empty())
            continue;
        const std::size_t rec = wireRecordBytes(format, list);
        ASSERT_EQ(sendList(s.link(), static_cast<BoxList>(list),
                           static_cast<int>(got[list].size() / rec), got[list].data(), rec,
                           nullptr),
                  static_cast<int>(got[list].size()));
    }
    ASSERT_EQ(finishListTransfer(s.link(), 0, true, false), 1);
    EXPECT_EQ(s.box().storeCount(), 1);
    // The stored file must equal the served file byte for byte.
    EXPECT_EQ(test::readBytes(o.storeFile), file);
}

TEST(BoxLists, DownloadUploadRoundTripIsByteForByte) {
    // Format 1 with box types 1 and 2, then format 0 with box type 1.
    roundTrip(test::randomStore(true, 120, 40, 60, 7, 0, 11), 1, 1);
    roundTrip(test::randomStore(true, 300, 200, 90, 12, 75, 12), 1, 2);
    roundTrip(test::randomStore(false, 999, 999, 300, 50, 0, 13), 0, 1);
}

// Format 0 answers fixed table sizes whatever it serves: 1998 channels split 999 TV and 999 radio,
// 300 transponders, 50 satellites, no favourites. A new-format list file makes start fail with an
// old-format error.
TEST(BoxLists, Format0HasFixedTablesAndNeedsAnOldList) {
    auto o = standInOptions();
    o.format = 0;
    StandIn s(o);
    ASSERT_TRUE(s.open());
    const struct {
        BoxList list;
        int count;
    } expected[] = {{BoxList::Channels, 1998},
                    {BoxList::Transponders, 300},
                    {BoxList::Satellites, 50},
                    {BoxList::Favourites, 0}};
    for (const auto& e : expected) {
        int count = -1;
        EXPECT_TRUE(queryListSize(s.link(), e.list, count));
        EXPECT_EQ(count, e.count);
    }
    int tv = 0, radio = 0;
    EXPECT_TRUE(queryTvRadioSplit(s.link(), tv, radio));
    EXPECT_EQ(tv, 999);
    EXPECT_EQ(radio, 999);
    // 1998 channel records at 52 wire bytes each.
    EXPECT_EQ(s.box().lists().wire[0].size(), 1998u * 52);

    test::TempDir dir;
    auto n = standInOptions();
    n.format = 0;
    n.listFile = dir.file("new.cxf");
    test::writeBytes(n.listFile,
                     serializeListFile(test::randomStore(true, 10, 5, 3, 2, 0), test::fixedTime()));
    BoxSimulator box(n);
    std::string error;
    EXPECT_FALSE(box.start(&error));
    EXPECT_NE(error.find("old-format"), std::string::npos) << error;
}

// Under refuse-store, box type 2 reports the list's 40 favourite words and type 1 reports none. An
// upload of zeroed transponders is taken, but its store fails with -1: the held list is unchanged
// and no store file appears.
TEST(BoxLists, FavouritesOnlyForBoxType2AndAFailedStoreChangesNothing) {
    test::TempDir dir;
    const auto store = test::randomStore(true, 30, 20, 10, 3, 40);
    for (int boxType : {1, 2}) {
        auto o = standInOptions({"refuse-store"});
        o.boxType = boxType;
        o.listFile = dir.file("served.cxf");
        o.storeFile = dir.file("stored.cxf");
        test::writeBytes(o.listFile, serializeListFile(store, test::fixedTime()));
        StandIn s(o);
        ASSERT_TRUE(s.open());
        int words = -1;
        ASSERT_TRUE(queryListSize(s.link(), BoxList::Favourites, words));
        EXPECT_EQ(words, boxType == 2 ? 40 : 0);

        const auto held = s.box().lists();
        // Same byte count as the held transponder list, at 10 bytes per record.
        std::vector<std::uint8_t> tps(held.wire[1].size(), 0);
        ASSERT_GT(sendList(s.link(), BoxList::Transponders, held.count(1), tps.data(), 10, nullptr),
                  0);
        EXPECT_EQ(finishListTransfer(s.link(), 0, true, false), -1);
        EXPECT_EQ(s.box().lists().wire[1], held.wire[1]);
        EXPECT_FALSE(test::fileExists(o.storeFile));
        // A list of the wrong size is refused when announced.
        tps.resize(tps.size() + 10, 0);
        // One record more than the box holds is refused at the announcement, returning -1.
        EXPECT_EQ(
            sendList(s.link(), BoxList::Transponders, held.count(1) + 1, tps.data(), 10, nullptr),
            -1);
    }
}

// ---- software loader, teletext digits, pacing, log --------------------------------

TEST(Loader, TakesRawDataThenReportsProgressAndTheEnd) {
    // After entering the loader, raw bytes are written in two chunks. The replies are read for up
    // to 40 rounds until 998 appears, and a 005 progress line must come before it.
    test::TempDir dir;
    auto o = standInOptions();
    o.appStoreFile = dir.file("got.app");
    StandIn s(o);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(enterSoftwareLoader(s.link()));
    std::vector<std::uint8_t> app(5000);
    for (std::size_t i = 0; i < app.size(); ++i)
        app[i] = static_cast<std::uint8_t>(i * 31 + 7); // holds '\n' bytes too
    // 2048 + 2952 = 5000, the whole app.
    EXPECT_EQ(s.port().writeBox(app.data(), 2048), 2048);
    EXPECT_EQ(s.port().writeBox(app.data() + 2048, app.size() - 2048), 2952);
    std::string text;
    for (int i = 0; i < 40 && text.find("998") == std::string::npos; ++i) {
        char buf[1024];
        const int n = s.port().readBox(reinterpret_cast<std::uint8_t*>(buf), sizeof buf);
        if (n > 0)
            text.append(buf, static_cast<std::size_t>(n));
    }
    const auto progress = text.find("005 ");
    ASSERT_NE(progress, std::string::npos) << text;
    EXPECT_LT(progress, text.find("998"));
    EXPECT_EQ(s.box().receivedApp(), app);
    EXPECT_EQ(test::readBytes(o.appStoreFile), app);
    ASSERT_TRUE(leaveSoftwareLoader(s.link()));
    // The last line is read back as a list-format query, which shows the box is back in command
    // mode.
    EXPECT_TRUE(s.saw("030"));
    EXPECT_EQ(queryListFormat(s.link()), 1); // back to commands
}

// In mode 0 the digit keys set the page, so a fetch naming 100 returns page 456. Page 150 steps
// through kRotatingSubpages subpages and wraps: fetch k + 1 gives (k + 1 - 1) % k + 1 = 1 again.
TEST(Teletext, DigitKeysChooseThePageInBasicModeAndPage150Rotates) {
    auto o = standInOptions();
    o.teletextMode = 0;
    StandIn s(o);
    ASSERT_TRUE(s.open());
    std::array<std::uint8_t, 1024> page{};
    ASSERT_TRUE(sendPageDigits(s.link(), 456));
    ASSERT_EQ(fetchTeletextPage(s.link(), 100, 0, page.data()), 1);
    EXPECT_EQ(page, generatedPage(456, 0));
    ASSERT_TRUE(sendPageDigits(s.link(), 150));
    for (int sub = 1; sub <= kRotatingSubpages + 1; ++sub) {
        ASSERT_EQ(fetchTeletextPage(s.link(), 150, 0, page.data()), 1);
        EXPECT_EQ(page, generatedPage(150, (sub - 1) % kRotatingSubpages + 1));
    }
}

// At 38400 baud a byte counts 11 bits and at 115200 it counts 10. Then 4000 bytes must take at
// least 4000 × 11 × 1000 / 38400 ≈ 1146 ms at the lower rate, and about 347 ms at the higher one,
// with 3% slack.
TEST(Pacing, OutputIsNoFasterThanTheLineRate) {
    for (unsigned baud : {38400u, 115200u}) {
        auto o = standInOptions();
        o.baud = baud;
        o.versionText = std::string(4000, 'p');
        StandIn s(o, 1.0);
        ASSERT_TRUE(s.open());
        std::vector<std::uint8_t> buf(4000);
        ASSERT_TRUE(sendLine(s.link(), "501\n"));
        const double ms =
            test::elapsedMs([&] { EXPECT_EQ(s.port().readBox(buf.data(), buf.size()), 4000); });
        const double lineMs = 4000.0 * (baud == 38400 ? 11 : 10) * 1000.0 / baud;
        EXPECT_GE(ms, lineMs * 0.97) << baud;
    }
}

// crc:2 corrupts the satellite list, so its download fails with -1, while the transponder upload
// is taken. Every line received and every block is noted, both in lines() and in the log file.
TEST(Log, EveryLineAndEveryBlockIsNoted) {
    test::TempDir dir;
    auto o = standInOptions({"crc:2"});
    o.logFile = dir.file("log.txt");
    StandIn s(o);
    ASSERT_TRUE(s.open());
    std::vector<std::uint8_t> sats(s.box().lists().wire[2].size());
    EXPECT_EQ(receiveList(s.link(), BoxList::Satellites, s.box().lists().count(2), sats.data(), 40,
                          nullptr),
              -1);
    std::vector<std::uint8_t> tps = s.box().lists().wire[1];
    EXPECT_GT(sendList(s.link(), BoxList::Transponders, s.box().lists().count(1), tps.data(), 10,
                       nullptr),
              0);
    // The logged header line leaves out the header's last two characters.
    const std::string header = blockHeader(tps.size(), boxCrc(tps.data(), tps.size()));
    // The block note's 3000 bytes is the transponder list's wire size.
    const std::vector<std::string> expected = {"500 2 002 0 49", "911 2", "500 1 003 0 299",
                                               header.substr(0, header.size() - 2),
                                               "[block 3000 bytes, taken]"};
    EXPECT_EQ(s.lines(), expected);
    const auto bytes = test::readBytes(o.logFile);
    std::string joined;
    for (const auto& e : expected)
        joined += e + "\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), joined);
}

} // namespace
} // namespace cf::boxsim
