// BoxPort and the termios device over a real pseudo-terminal: the read
// time-outs, exclusive opening, line settings per box type, failures.

#include "core/link/box_exchange.h"
#include "core/link/posix_serial_device.h"
#include "stand_in.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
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

TEST(SerialPort, AReplyWaitAfterALongWriteStartsWhenTheBytesCanHaveLeft) {
    // Nobody reads the other side: the pseudo-terminal takes the bytes at
    // once, but at 38400 8E1 they need 4096 x 11 / 38400 = 1173 ms on a line.
    // The box can answer only after the last one, so the read's time-out
    // (here (2000 + 10 x 31) x 0.05 = 116 ms) starts then.
    RawPty pty;
    struct CallOff : Timing {
        using Timing::Timing;
        bool cancelled() const override { return off.load(); }
        std::atomic<bool> off{false};
    } timing(0.05);
    BoxPort port;
    port.setTiming(&timing);
    ASSERT_EQ(port.openBoxPort(pty.slave, false, 1), 0);
    const std::vector<std::uint8_t> block(4096, 0x55);
    ASSERT_EQ(port.writeBox(block.data(), block.size()), 4096);
    std::uint8_t reply[31];
    int n = -2;
    double ms = elapsedMs([&] { n = port.readBox(reply, sizeof reply); });
    EXPECT_EQ(n, 0);
    EXPECT_GE(ms, 1173.0 + 116.0 * 0.9);
    EXPECT_LT(ms, 1173.0 + 116.0 + 300.0);

    // A wait that is called off ends at once all the same.
    ASSERT_EQ(port.writeBox(block.data(), block.size()), 4096);
    std::thread caller([&timing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        timing.off = true;
    });
    ms = elapsedMs([&] { n = port.readBox(reply, sizeof reply); });
    caller.join();
    EXPECT_EQ(n, 0);
    EXPECT_LT(ms, 100.0 + 200.0);
}

TEST(SerialPort, ClosingPutsBackTheSettingsTheDeviceHad) {
    RawPty pty;
    const int fd = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(fd, &before), 0);
    ::cfsetispeed(&before, B9600);
    ::cfsetospeed(&before, B9600);
    before.c_lflag |= ICANON | ECHO;
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &before), 0);
    ASSERT_EQ(::tcgetattr(fd, &before), 0);

    Timing timing(0.1);
    BoxPort port;
    port.setTiming(&timing);
    ASSERT_EQ(port.openBoxPort(pty.slave, false, 2), 0);
    termios during{};
    ASSERT_EQ(::tcgetattr(fd, &during), 0);
    EXPECT_EQ(::cfgetospeed(&during), speed_t{B115200});
    EXPECT_EQ(during.c_lflag & ICANON, 0u);
    port.closeBoxPort();
    termios after{};
    ASSERT_EQ(::tcgetattr(fd, &after), 0);
    EXPECT_EQ(::cfgetospeed(&after), speed_t{B9600});
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    ::close(fd);
}

TEST(SerialPort, AFailedOpeningSaysWhichDeviceAndWhy) {
    StandIn s(standInOptions());
    ASSERT_TRUE(s.open());
    test::TempDir dir;
    const std::string plainFile = dir.file("not-a-tty");
    test::writeBytes(plainFile, {1, 2, 3});
    struct Case {
        std::string device;
        std::string english, german;
    };
    const Case cases[] = {
        {"/nonexistent/ttyUSB9", "/nonexistent/ttyUSB9: there is no such device.",
         "/nonexistent/ttyUSB9: Dieses Gerät gibt es nicht."},
        {plainFile, plainFile + " is not a serial device.",
         plainFile + " ist keine serielle Schnittstelle."},
        {s.box().slavePath(), s.box().slavePath() + ": the device is in use by another program.",
         s.box().slavePath() + ": Das Gerät wird von einem anderen Programm benutzt."},
    };
    for (const Case& c : cases) {
        BoxPort port;
        ASSERT_EQ(port.openBoxPort(c.device, false, 1), -1) << c.device;
        EXPECT_EQ(port.openFailure().device, c.device);
        EXPECT_EQ(portFailureText(Lang::English, port.openFailure()),
                  "Cannot initialize COM port.\n\n" + c.english);
        EXPECT_EQ(portFailureText(Lang::German, port.openFailure()),
                  "COM-Port kann nicht initialisiert werden.\n\n" + c.german);
    }
    // Permission is only refused to other users than this one, who may be root.
    const BoxPort::OpenFailure denied{"/dev/ttyS0", EACCES};
    EXPECT_NE(portFailureText(Lang::English, denied).find("dialout"), std::string::npos);
    EXPECT_NE(portFailureText(Lang::German, denied).find("dialout"), std::string::npos);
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
