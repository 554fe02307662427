// BoxPort and the termios device over a real pseudo-terminal: the read
// time-outs, exclusive opening, line settings per box type, failures.

#include "core/link/posix_serial_device.h"
#include "stand_in.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cf {
namespace {

using test::elapsedMs;
using test::StandIn;
using test::standInOptions;

// A bare pseudo-terminal whose master side the test drives itself.
struct RawPty {
    int master = -1;
    std::string slave;
    RawPty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(master, 0);
        EXPECT_EQ(::grantpt(master), 0);
        EXPECT_EQ(::unlockpt(master), 0);
        char name[128];
        EXPECT_EQ(::ptsname_r(master, name, sizeof name), 0);
        slave = name;
    }
    ~RawPty() {
        if (master >= 0)
            ::close(master);
    }
};

boxsim::BoxSimOptions withVersion(const std::string& text) {
    auto o = standInOptions();
    o.versionText = text;
    return o;
}

TEST(SerialPort, ReplyShorterThanAskedEndsAfterTheInterByteGap) {
    // Real timing: the 100 ms gap is the reply delimiter of the protocol.
    StandIn s(withVersion("0123456789"), 1.0);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    std::uint8_t buf[31];
    int n = 0;
    const double ms = elapsedMs([&] { n = s.port().readBox(buf, sizeof buf); });
    EXPECT_EQ(n, 10);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), "0123456789");
    EXPECT_GE(ms, 95.0);
    EXPECT_LT(ms, 400.0); // far below the 2310 ms total time-out
}

TEST(SerialPort, ReadReturnsAsSoonAsAllBytesAreThere) {
    StandIn s(withVersion("0123456789"), 1.0);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    std::uint8_t buf[10];
    int n = 0;
    const double ms = elapsedMs([&] { n = s.port().readBox(buf, sizeof buf); });
    EXPECT_EQ(n, 10);
    EXPECT_LT(ms, 90.0);
}

TEST(SerialPort, InterByteGapCountsFromTheLastByte) {
    // 1024 bytes paced at 38400 8E1 take about 293 ms: the read keeps going
    // while bytes arrive, then ends 100 ms after the last one.
    auto o = withVersion(std::string(1024, 'v'));
    o.baud = 38400;
    StandIn s(o, 1.0);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    std::vector<std::uint8_t> buf(2000);
    int n = 0;
    const double ms = elapsedMs([&] { n = s.port().readBox(buf.data(), buf.size()); });
    EXPECT_EQ(n, 1024);
    EXPECT_GE(ms, 293.0 + 95.0);
    EXPECT_LT(ms, 293.0 + 400.0);
}

TEST(SerialPort, SilentLineEndsAtTheTotalTimeOut) {
    // 2000 + 10 x 31 ms, scaled by 0.1.
    StandIn s(standInOptions({"silent:501"}), 0.1);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    std::uint8_t buf[31];
    int n = -2;
    const double ms = elapsedMs([&] { n = s.port().readBox(buf, sizeof buf); });
    EXPECT_EQ(n, 0);
    EXPECT_GE(ms, 231.0 * 0.98);
    EXPECT_LT(ms, 231.0 + 150.0);
}

TEST(SerialPort, PollingReadReturnsAtOnce) {
    StandIn s(withVersion("polled text"), 1.0);
    ASSERT_TRUE(s.open(true));
    std::uint8_t buf[64];
    int n = -2;
    double ms = elapsedMs([&] { n = s.port().readBox(buf, sizeof buf); });
    EXPECT_EQ(n, 0);
    EXPECT_LT(ms, 30.0);

    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    ASSERT_TRUE(s.saw("501"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ms = elapsedMs([&] { n = s.port().readBox(buf, sizeof buf); });
    EXPECT_EQ(n, 11);
    EXPECT_LT(ms, 30.0);
}

TEST(SerialPort, IdleHookRunsWhileAReadWaits) {
    StandIn s(standInOptions({"silent:501"}), 0.2); // 462 ms total
    std::vector<std::chrono::steady_clock::time_point> calls;
    s.port().idle = [&] { calls.push_back(std::chrono::steady_clock::now()); };
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(sendLine(s.link(), "501\n"));
    std::uint8_t buf[31];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(s.port().readBox(buf, sizeof buf), 0);
    const auto end = std::chrono::steady_clock::now();
    ASSERT_GE(calls.size(), 10u);
    auto previous = start;
    for (const auto& c : calls) {
        EXPECT_LT(c - previous, std::chrono::milliseconds(60));
        previous = c;
    }
    EXPECT_LT(end - previous, std::chrono::milliseconds(60));
}

TEST(SerialPort, OpeningIsExclusive) {
    StandIn s(standInOptions());
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.port().openBoxPort(s.box().slavePath(), false, 1), -1) << "already open";
    EXPECT_TRUE(s.port().isOpen());

    BoxPort second;
    EXPECT_EQ(second.openBoxPort(s.box().slavePath(), false, 1), -1);

    // Another program cannot take the line either.
    const std::string path = s.box().slavePath();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::_exit(locked ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process got the line";

    // The port still works, and the line is free after closing.
    EXPECT_EQ(queryListFormat(s.link()), 1);
    s.port().closeBoxPort();
    EXPECT_EQ(second.openBoxPort(s.box().slavePath(), false, 1), 0);
}

TEST(SerialPort, ClosingAClosedPortDoesNothing) {
    BoxPort port;
    port.closeBoxPort();
    EXPECT_FALSE(port.isOpen());
    std::uint8_t b = 0;
    EXPECT_EQ(port.readBox(&b, 1), -1);
    EXPECT_EQ(port.writeBox(&b, 1), -1);
    EXPECT_EQ(port.openBoxPort("/nonexistent/tty", false, 1), -1);
    EXPECT_FALSE(port.isOpen());
}

TEST(SerialPort, LineSettingsFollowTheBoxTypeAtEveryOpening) {
    for (int boxType : {2, 1, 2}) {
        auto o = standInOptions();
        o.boxType = boxType;
        StandIn s(o);
        ASSERT_TRUE(s.open());
        const LineSettings line = s.port().device().appliedLine();
        EXPECT_EQ(line.baud, boxType == 2 ? 115200u : 38400u);
        EXPECT_EQ(line.evenParity, boxType != 2);
        // The box sees the speed on its side of the line and answers.
        EXPECT_EQ(queryListFormat(s.link()), 1);
        EXPECT_EQ(s.box().lastLineBaud(), boxType == 2 ? 115200u : 38400u);
    }
}

TEST(SerialPort, WrongBoxTypeIsNotUnderstood) {
    // A port opened for box type 1 at a type-2 box: 38400 against 115200,
    // the box hears noise and does not answer.
    auto o = standInOptions();
    o.boxType = 2;
    StandIn s(o);
    ASSERT_EQ(s.port().openBoxPort(s.box().slavePath(), false, 1), 0);
    EXPECT_EQ(queryListFormat(s.link()), -1);
    EXPECT_EQ(s.count("[noise"), 1);
    s.port().closeBoxPort();
    ASSERT_EQ(s.port().openBoxPort(s.box().slavePath(), false, 2), 0);
    EXPECT_EQ(queryListFormat(s.link()), 1);
}

TEST(SerialPort, ConnectBoxRunsTheHookFirst) {
    StandIn s(standInOptions());
    std::vector<std::string> order;
    s.port().beforeConnect = [&] {
        order.push_back(s.port().isOpen() ? "hook-open" : "hook-closed");
        s.port().closeBoxPort(); // as the remote control window does
    };
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.port().connectBox(s.box().slavePath(), false, 1), 0);
    order.push_back(s.port().isOpen() ? "open" : "closed");
    EXPECT_EQ(order, (std::vector<std::string>{"hook-open", "open"}));
}

TEST(SerialPort, ReadFailsWhenTheLineGoesAway) {
    RawPty pty;
    Timing timing(0.1);
    BoxPort port;
    port.setTiming(&timing);
    ASSERT_EQ(port.openBoxPort(pty.slave, false, 1), 0);
    ::close(pty.master);
    pty.master = -1;
    std::uint8_t buf[8];
    EXPECT_EQ(port.readBox(buf, sizeof buf), -1);
    EXPECT_EQ(port.writeBox(buf, sizeof buf), -1);
    BoxLink link{port, timing, {}};
    EXPECT_FALSE(sendLine(link, "501\n"));
}

TEST(SerialPort, WriteThatTimesOutReturnsWhatWentOut) {
    // Nobody reads the master side: the pseudo-terminal's queue fills up.
    RawPty pty;
    Timing timing(0.0002); // (1000 + 10 x 262144) ms -> about 524 ms
    BoxPort port;
    port.setTiming(&timing);
    ASSERT_EQ(port.openBoxPort(pty.slave, false, 2), 0);
    std::vector<std::uint8_t> data(262144, 0x55);
    int n = -2;
    const double ms = elapsedMs([&] { n = port.writeBox(data.data(), data.size()); });
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 262144);
    EXPECT_GE(ms, 524.0 * 0.98);
    EXPECT_LT(ms, 524.0 + 300.0);
}

} // namespace
} // namespace cf
