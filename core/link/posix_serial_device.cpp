#include "core/link/posix_serial_device.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace cf {

namespace {

// A wait looks at the cancel flag at least this often.
constexpr auto kCancelSlice = std::chrono::milliseconds(20);

bool speedConstant(unsigned baud, speed_t& out) {
    switch (baud) {
    case 9600:
        out = B9600;
        return true;
    case 19200:
        out = B19200;
        return true;
    case 38400:
        out = B38400;
        return true;
    case 57600:
        out = B57600;
        return true;
    case 115200:
        out = B115200;
        return true;
    default:
        return false;
    }
}

// A pseudo-terminal drops PARENB, and the C library then reports the whole
// tcsetattr as failed although everything else was applied. That is the only
// refusal taken as success.
bool onlyParityRefused(int fd, const termios& wanted) {
    if (errno != EINVAL || !(wanted.c_cflag & PARENB))
        return false;
    termios now{};
    if (::tcgetattr(fd, &now) != 0)
        return false;
    const tcflag_t cflagMask = static_cast<tcflag_t>(~(PARENB | PARODD));
    return (now.c_cflag & cflagMask) == (wanted.c_cflag & cflagMask) &&
           now.c_iflag == wanted.c_iflag && now.c_oflag == wanted.c_oflag &&
           now.c_lflag == wanted.c_lflag && ::cfgetospeed(&now) == ::cfgetospeed(&wanted) &&
           ::cfgetispeed(&now) == ::cfgetispeed(&wanted);
}

// Bytes the driver still holds for sending; 0 when it cannot tell (a
// pseudo-terminal always says 0).
int outputQueued(int fd) {
    int queued = 0;
    if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued < 0)
        return 0;
    return queued;
}

} // namespace

std::unique_ptr<SerialDevice> makePosixSerialDevice() {
    return std::make_unique<PosixSerialDevice>();
}

std::unique_ptr<SerialDevice> makeSystemSerialDevice() {
    return makePosixSerialDevice();
}

PosixSerialDevice::~PosixSerialDevice() {
    close();
}

void PosixSerialDevice::failOpen(int fd, int error) {
    ::close(fd);
    openError_ = error;
}

bool PosixSerialDevice::open(const std::string& path) {
    if (fd_ >= 0)
        return false;
    openError_ = 0;
    if (path.empty()) {
        openError_ = ENOENT;
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return false;
    }
    if (!::isatty(fd)) {
        failOpen(fd, ENOTTY);
        return false;
    }
    // Another program may already have taken the line with TIOCEXCL (open
    // fails then) or with a lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        failOpen(fd, errno == EWOULDBLOCK ? EBUSY : errno);
        return false;
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        failOpen(fd, errno);
        return false;
    }
    termios found{};
    found_.reset();
    if (::tcgetattr(fd, &found) == 0)
        found_ = found;
    fd_ = fd;
    lineFreeAt_ = Clock::now();
    return true;
}

bool PosixSerialDevice::configure(const LineSettings& line) {
    if (fd_ < 0)
        return false;
    speed_t speed{};
    if (!speedConstant(line.baud, speed))
        return false;
    termios t{};
    if (::tcgetattr(fd_, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(INPCK | IGNPAR | PARMRK | ISTRIP | IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    if (line.evenParity)
        t.c_cflag |= PARENB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0)
        return false;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0 && !onlyParityRefused(fd_, t))
        return false;
    // DTR and RTS held off; a pseudo-terminal has no modem lines and refuses.
    int bits = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd_, TIOCMBIC, &bits);
    applied_ = line;
    return true;
}

PosixSerialDevice::Clock::time_point PosixSerialDevice::lineFree() const {
    const auto now = Clock::now();
    const auto queuedOut = now + lineTime(applied_, static_cast<std::size_t>(outputQueued(fd_)));
    return std::max({now, lineFreeAt_, queuedOut});
}

void PosixSerialDevice::drainOutput() {
    int queued = outputQueued(fd_);
    if (queued == 0)
        return;
    const auto until = Clock::now() + 2 * lineTime(applied_, static_cast<std::size_t>(queued)) +
                       std::chrono::milliseconds(100);
    while (queued > 0 && !cancelled() && Clock::now() < until) {
        std::this_thread::sleep_for(std::min<Clock::duration>(
            kCancelSlice,
            std::max<Clock::duration>(lineTime(applied_, static_cast<std::size_t>(queued)),
                                      std::chrono::milliseconds(1))));
        queued = outputQueued(fd_);
    }
}

void PosixSerialDevice::dropUnsentOnCancel() {
    if (!cancelled()) {
        unsentDropped_ = false;
        return;
    }
    if (unsentDropped_)
        return;
    unsentDropped_ = true;
    ::tcflush(fd_, TCOFLUSH);
    lineFreeAt_ = Clock::now();
}

void PosixSerialDevice::purge() {
    if (fd_ < 0)
        return;
    dropUnsentOnCancel();
    // A write counts as done once its bytes have left: what was written goes
    // out first, then unread input is dropped. Flushing the output as well
    // lost key presses written just before a purge (and on a
    // pseudo-terminal it drops what the other side has not read yet).
    drainOutput();
    ::tcflush(fd_, TCIFLUSH);
}

void PosixSerialDevice::close() {
    if (fd_ < 0)
        return;
    if (found_) {
        // The device is left with the settings it had; bytes still on their
        // way keep the line's settings until they are out.
        drainOutput();
        (void)::tcsetattr(fd_, TCSADRAIN, &*found_);
        found_.reset();
    }
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

std::chrono::microseconds PosixSerialDevice::scaled(unsigned long ms) const {
    if (timing_)
        return timing_->scaled(static_cast<long>(ms));
    return std::chrono::microseconds(static_cast<long long>(ms) * 1000);
}

bool PosixSerialDevice::waitFor(short events, Clock::time_point deadline) {
    auto now = Clock::now();
    auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
    if (wait.count() < 0)
        wait = std::chrono::nanoseconds(0);
    if (timing_ != nullptr && wait > kCancelSlice)
        wait = kCancelSlice;
    pollfd p{fd_, events, 0};
    timespec ts{static_cast<time_t>(wait.count() / 1000000000),
                static_cast<long>(wait.count() % 1000000000)};
    const int r = ::ppoll(&p, 1, &ts, nullptr);
    if (r < 0)
        return errno == EINTR;
    // The line went away (a pseudo-terminal whose other side closed).
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

int PosixSerialDevice::readAvailable(std::uint8_t* buffer, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd_, buffer, n);
        if (r > 0)
            return static_cast<int>(r);
        if (r == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

int PosixSerialDevice::readPolling(std::uint8_t* buffer, std::size_t n) {
    int got = readAvailable(buffer, n);
    if (got != 0 || cancelled())
        return got;
    // Nothing buffered: give the line the constant time-out once.
    const auto deadline = Clock::now() + scaled(timeouts_.constantMs);
    if (!waitFor(POLLIN, deadline))
        return -1;
    return readAvailable(buffer, n);
}

int PosixSerialDevice::read(std::uint8_t* buffer, std::size_t n) {
    if (fd_ < 0)
        return -1;
    if (n == 0)
        return 0;
    dropUnsentOnCancel();
    if (timeouts_.polling)
        return readPolling(buffer, n);

    // The box answers a long write only after its last byte: the wait for
    // the answer starts when that byte can have left the line.
    const auto totalDeadline =
        lineFree() +
        scaled(timeouts_.constantMs + static_cast<unsigned long>(timeouts_.multiplierMs) * n);
    const auto interval = timing_ ? timing_->silence(static_cast<long>(timeouts_.intervalMs))
                                  : scaled(timeouts_.intervalMs);
    std::size_t got = 0;
    Clock::time_point lastByte{};
    for (;;) {
        const int r = readAvailable(buffer + got, n - got);
        if (r < 0)
            return -1;
        if (r > 0) {
            got += static_cast<std::size_t>(r);
            lastByte = Clock::now();
            if (got == n)
                return static_cast<int>(got);
            continue;
        }
        auto deadline = totalDeadline;
        // The interval counts from the last byte received, once one has come.
        if (got > 0 && timeouts_.intervalMs > 0)
            deadline = std::min(deadline, lastByte + interval);
        if (Clock::now() >= deadline || cancelled())
            return static_cast<int>(got);
        if (!waitFor(POLLIN, deadline))
            return -1;
    }
}

int PosixSerialDevice::write(const std::uint8_t* buffer, std::size_t n) {
    if (fd_ < 0)
        return -1;
    if (n == 0)
        return 0;
    dropUnsentOnCancel();
    const auto start = Clock::now();
    const auto deadline =
        start + scaled(timeouts_.writeConstantMs +
                       static_cast<unsigned long>(timeouts_.writeMultiplierMs) * n);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::write(fd_, buffer + done, n - done);
        if (r > 0) {
            done += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        // A write that times out, or is called off, reports what went out.
        if (Clock::now() >= deadline || cancelled())
            break;
        if (!waitFor(POLLOUT, deadline))
            return -1;
    }
    lineFreeAt_ = std::max(lineFreeAt_, start) + lineTime(applied_, done);
    return static_cast<int>(done);
}

} // namespace cf
