/*
 * Runs a BoxBehaviour behind a pseudo-terminal so a program can talk to it as it would to a serial
 * box. start loads lists, settings and teletext pages, connects the behaviour's callbacks to
 * output files and the log file, and opens the terminal pair and an optional symbolic link. It
 * then launches serve on its own thread. serve reads the master side, feeds or discards bytes
 * depending on the line speed, ticks the behaviour and sends the replies paced at the configured
 * rate. Access to the behaviour goes through mutex_, so the query methods copy its state under the
 * lock, while stop wakes the thread, joins it and closes everything.
 */
#include "boxsim/box_simulator.h"

#include "core/base/byte_codec.h"
#include "core/model/list_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace cf::boxsim {

namespace {

using Clock = std::chrono::steady_clock;

// Output that cannot be written for this long (nobody reads the line) is dropped.
constexpr auto kStuckOutput = std::chrono::seconds(2);

// A failed open or a hard read error gives false; an empty file gives an empty vector and true.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Truncates any existing file; success requires the stream to still be good after the flush.
bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

// A 512-byte settings block. Bytes not set below keep the filler value (i*7+3) mod 256, so byte 40
// holds 283 - 256 = 27. Each u16 call writes two bytes at the offset it seeks to.
std::vector<std::uint8_t> defaultSettingsBlock() {
    std::vector<std::uint8_t> b(512);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    ByteWriter words = ByteWriter::into(b);
    b[12] = 1;                   // OSD language: english
    b[13] = 5;                   // status time-out
    words.seek(14).u16(26 * 50); // time zone +01.00
    b[16] = 3;                   // OSD transparency
    b[17] = 0;                   // 16:9
    b[18] = 2;                   // RGB to the TV
    b[19] = 0;                   // FBAS to the VCR
    b[20] = 0;
    b[21] = 0; // no volume bypass
    b[22] = 1; // DiSEqC 1.0
    b[23] = 2; // satellite A: number 0
    b[24] = 3; // satellite B: number 1
    b[25] = 0;
    b[26] = 0;
    b[27] = 0; // activated satellites 0, 1, 2
    b[28] = 1;
    b[29] = 2;
    b[30] = 0xFF;
    b[78] = 1;                 // help on OK
    b[79] = 0;                 // power-on: standard
    words.seek(81).u16(11700); // LNB high band
    words.seek(89).u16(10600); // LNB offset
    b[97] = 1;
    b[98] = 14; // start-up volume
    b[99] = 1;
    words.seek(100).u16(100); // horizontal video position
    words.seek(102).u16(180); // horizontal OSD position
    b[104] = 6 * 5;           // channel number time-out 3.0
    b[201] = 10 * 5;          // swap time-out 5.0
    b[202] = 0;
    b[203] = 1;
    b[204] = 0;
    return b;
}

BoxSimulator::BoxSimulator(BoxSimOptions options) : options_(std::move(options)) {}

BoxSimulator::~BoxSimulator() {
    stop();
}

// Flushes after every entry so the file is current while the simulator runs; without an open log
// file it does nothing.
void BoxSimulator::log(const std::string& entry) {
    if (logFile_.is_open()) {
        logFile_ << entry << '\n';
        logFile_.flush();
    }
}

// fail records the reason and runs stop, which closes whatever was opened so far and removes a
// link made here, so a failed start leaves no descriptors or link behind.
bool BoxSimulator::start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        stop();
        return false;
    };
    if (master_ >= 0)
        return fail("already started");

    BoxLists lists;
    // Without a list file the built-in sample is used. A file that cannot be read, parsed or
    // fitted to the box's format ends the start with a reason.
    if (!options_.listFile.empty()) {
        std::vector<std::uint8_t> bytes;
        if (!readWholeFile(options_.listFile, bytes))
            return fail("cannot read " + options_.listFile);
        ListFileContents contents;
        if (parseListFile(bytes.data(), bytes.size(), contents) != ParseResult::Ok)
            return fail(options_.listFile + " is not a channel list file");
        std::string why;
        if (!boxListsFromFile(contents, options_.format, options_.boxType, lists, why))
            return fail(options_.listFile + ": " + why);
    } else {
        lists = sampleBoxLists(options_.format, options_.boxType);
    }

    std::vector<std::uint8_t> settings = defaultSettingsBlock();
    if (!options_.settingsFile.empty()) {
        if (!readWholeFile(options_.settingsFile, settings))
            return fail("cannot read " + options_.settingsFile);
        // A longer settings file is cut to 512 bytes; a shorter one is kept at its own length.
        if (settings.size() > 512)
            settings.resize(512);
    }

    std::map<int, PageRecord> pages;
    for (const auto& [page, path] : options_.ttxPages) {
        std::vector<std::uint8_t> bytes;
        if (!readWholeFile(path, bytes))
            return fail("cannot read " + path);
        // Each page starts as all 0x20 bytes and then takes the file's bytes up to the record
        // size; a short file leaves the rest at 0x20, and a long one is cut.
        PageRecord rec;
        rec.fill(0x20);
        std::copy_n(bytes.begin(), std::min(bytes.size(), rec.size()), rec.begin());
        pages[page] = rec;
    }

    if (!options_.logFile.empty()) {
        // Opened in append mode, so entries from earlier runs stay in the file.
        logFile_.open(options_.logFile, std::ios::app);
        if (!logFile_)
            return fail("cannot open " + options_.logFile);
    }

    box_ = std::make_unique<BoxBehaviour>(options_, std::move(lists), std::move(settings),
                                          std::move(pages));
    box_->onLog = [this](const std::string& e) { log(e); };
    // An empty path means nothing is written; a failed write only produces a log entry.
    box_->onListsStored = [this](const BoxLists& l) {
        if (!options_.storeFile.empty() && !writeWholeFile(options_.storeFile, cxfFileBytes(l)))
            log("[cannot write " + options_.storeFile + "]");
    };
    box_->onSettingsStored = [this](const std::vector<std::uint8_t>& s) {
        if (!options_.settingsStoreFile.empty() && !writeWholeFile(options_.settingsStoreFile, s))
            log("[cannot write " + options_.settingsStoreFile + "]");
    };
    box_->onAppReceived = [this](const std::vector<std::uint8_t>& a) {
        if (!options_.appStoreFile.empty() && !writeWholeFile(options_.appStoreFile, a))
            log("[cannot write " + options_.appStoreFile + "]");
    };

    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal; grantpt and
    // unlockpt must succeed before the slave side can be opened.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return fail("cannot open a pseudo-terminal");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return fail("cannot name the pseudo-terminal");
    slavePath_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The master was just made non-blocking, so its reads and writes return EAGAIN instead of
    // waiting, which writeAll relies on. cfmakeraw turns off echo and byte translation on this
    // side.
    termios mt{};
    if (::tcgetattr(master_, &mt) == 0) {
        ::cfmakeraw(&mt);
        ::tcsetattr(master_, TCSANOW, &mt);
    }
    // Holding the slave open keeps the master readable while no program has
    // the line; raw from the start so nothing is echoed.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slaveKeeper_ < 0)
        return fail("cannot open the slave side");
    termios st{};
    if (::tcgetattr(slaveKeeper_, &st) == 0) {
        ::cfmakeraw(&st);
        // At the box's own speed: a program puts back the settings it found
        // when it closes the line, and bytes the box reads after that must
        // still count as spoken at the right speed.
        const speed_t speed = options_.boxType == 2 ? B115200 : B38400;
        ::cfsetispeed(&st, speed);
        ::cfsetospeed(&st, speed);
        ::tcsetattr(slaveKeeper_, TCSANOW, &st);
    }

    // An existing symbolic link at the path is replaced, while any other file there ends the start
    // before anything is removed. linkMade_ lets stop remove only a link this call created.
    if (!options_.linkPath.empty()) {
        struct stat sb {};
        if (::lstat(options_.linkPath.c_str(), &sb) == 0) {
            if (!S_ISLNK(sb.st_mode))
                return fail(options_.linkPath + " exists and is not a symbolic link");
            ::unlink(options_.linkPath.c_str());
        }
        if (::symlink(name, options_.linkPath.c_str()) != 0)
            return fail("cannot create the link " + options_.linkPath + ": " +
                        std::strerror(errno));
        linkMade_ = true;
    }

    // The wake pipe gives serve's poll a second descriptor that stop can make readable, so
    // shutdown need not wait for the 20 ms timeout.
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail("cannot create a pipe");
    // Cleared before the thread starts so serve's loop runs; an earlier stop left it true.
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void BoxSimulator::stop() {
    // Set before the wake byte is written, so serve sees it as soon as poll returns. The byte is
    // written only when the pipe exists.
    stopping_ = true;
    if (wakePipe_[1] >= 0) {
        const char c = 1;
        (void)!::write(wakePipe_[1], &c, 1);
    }
    if (thread_.joinable())
        thread_.join();
    // Every descriptor is closed once and set to -1, so stop can run again, as the destructor does
    // after an explicit stop, without closing the same number twice.
    for (int* fd : {&master_, &slaveKeeper_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (linkMade_) {
        // readlink does not terminate the name, hence the explicit length. The link is removed
        // only if it still points at this simulator's slave, so a link replaced meanwhile
        // survives.
        char target[256];
        const ssize_t n = ::readlink(options_.linkPath.c_str(), target, sizeof target - 1);
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == slavePath_)
            ::unlink(options_.linkPath.c_str());
        linkMade_ = false;
    }
    if (logFile_.is_open())
        logFile_.close();
}

// A failing tcgetattr counts as a match. Speeds other than 115200 and 38400 record 0 in lastBaud_,
// which is updated even when checkLine is off.
bool BoxSimulator::lineMatches() {
    termios t{};
    if (::tcgetattr(master_, &t) != 0)
        return true;
    const speed_t speed = ::cfgetospeed(&t);
    const unsigned baud = speed == B115200 ? 115200u : speed == B38400 ? 38400u : 0u;
    lastBaud_ = baud;
    if (!options_.checkLine)
        return true;
    // A pseudo-terminal keeps the speed but not the parity, so only the
    // speed can show a wrong box type.
    return baud == (options_.boxType == 2 ? 115200u : 38400u);
}

// Retries after partial writes and after EAGAIN or EINTR, polling up to 20 ms each time. It gives
// up on any other error, after kStuckOutput without progress, or when stopping_ is set; in that
// last case done < n gives false.
bool BoxSimulator::writeAll(const std::uint8_t* data, std::size_t n) {
    std::size_t done = 0;
    auto lastProgress = Clock::now();
    while (done < n && !stopping_) {
        const ssize_t w = ::write(master_, data + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            lastProgress = Clock::now();
            continue;
        }
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (Clock::now() - lastProgress > kStuckOutput)
            return false;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
    return done == n;
}

void BoxSimulator::send(const std::vector<Outgoing>& chunks) {
    // 38400 is counted at 11 bits per byte and any other rate at 10; byteTime is one byte's line
    // time in seconds.
    const unsigned bitsPerByte = options_.baud == 38400 ? 11 : 10;
    const std::chrono::duration<double> byteTime(
        options_.baud == 0 ? 0.0 : static_cast<double>(bitsPerByte) / options_.baud);
    // About a millisecond of line time per write.
    const std::size_t chunk = options_.baud == 0
                                  ? SIZE_MAX
                                  : std::max<std::size_t>(1, options_.baud / bitsPerByte / 1000);
    // chunk is one millisecond of line time in bytes, at least 1: 115200/10/1000 gives 11 and
    // 38400/11/1000 gives 3. With baud 0 each chunk goes out in one write, with no pacing.
    for (const auto& c : chunks) {
        // The delay is slept in 5 ms steps, so stop is noticed within one step.
        if (c.delayBefore.count() > 0) {
            const auto until = Clock::now() + c.delayBefore;
            while (!stopping_ && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Each piece waits until the line, counted from start, would have carried everything up to
        // its end. At 115200 the first 11 bytes go out about 0.95 ms after start, and the next 11
        // at about 1.9 ms.
        const auto start = Clock::now();
        std::size_t sent = 0;
        while (sent < c.bytes.size() && !stopping_) {
            const std::size_t len = std::min(chunk, c.bytes.size() - sent);
            if (options_.baud != 0)
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          byteTime * double(sent + len)));
            // A failed write drops the rest of this chunk and every later chunk; the lock guards
            // the log file that the behaviour's callbacks also write to.
            if (!writeAll(c.bytes.data() + sent, len)) {
                std::lock_guard lock(mutex_);
                log("[output dropped: nobody reads the line]");
                return;
            }
            sent += len;
        }
    }
}

void BoxSimulator::serve() {
    std::vector<std::uint8_t> buffer(4096);
    // With --pace-input the line is read no faster than its rate, so a
    // sender's writes take the time they take on a real line.
    const bool pace = options_.paceInput && options_.baud != 0;
    const double byteSeconds =
        pace ? static_cast<double>(options_.baud == 38400 ? 11 : 10) / options_.baud : 0.0;
    // With pacing each read takes about 2 ms of line time: 23 bytes at 115200 (0.002 / (10/115200)
    // = 23.04) and 6 at 38400. Without pacing a read takes up to the 4096-byte buffer.
    const std::size_t chunk =
        pace ? std::max<std::size_t>(1, static_cast<std::size_t>(0.002 / byteSeconds))
             : buffer.size();
    Clock::time_point readAllowed = Clock::now();
    while (!stopping_) {
        const auto now = Clock::now();
        // While pacing holds reading back, the master slot gets fd -1, which poll ignores. The
        // wait shrinks to the time left, at least 1 ms, so the loop wakes when reading is allowed
        // again.
        const bool mayRead = !pace || now >= readAllowed;
        int waitMs = 20;
        if (!mayRead)
            waitMs =
                std::max(1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 readAllowed - now)
                                                 .count()));
        pollfd p[2] = {{mayRead ? master_ : -1, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        ::poll(p, 2, waitMs);
        // Input still pending when stop is called is left unread.
        if (stopping_)
            break;
        std::vector<Outgoing> out;
        if (mayRead && (p[0].revents & POLLIN)) {
            const ssize_t n = ::read(master_, buffer.data(), chunk);
            if (n > 0 && pace) {
                // A late wake-up is made up for (the line ran on meanwhile),
                // but a quiet line earns no credit beyond a few bytes.
                const auto nowRead = Clock::now();
                // If reading is more than 20 ms behind schedule, the schedule restarts from now;
                // otherwise it continues from readAllowed. After 23 bytes at 115200 the next read
                // is allowed about 2 ms later.
                const auto base =
                    readAllowed + std::chrono::milliseconds(20) < nowRead ? nowRead : readAllowed;
                readAllowed =
                    base + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(static_cast<double>(n) * byteSeconds));
                // A byte is in only once its last bit has come: the box acts
                // on these when the line could have carried them.
                std::this_thread::sleep_until(readAllowed);
            }
            if (n > 0) {
                // Stored as a raw steady-clock tick count in an atomic, so lastReceived reads it
                // without the lock.
                lastReceived_ = Clock::now().time_since_epoch().count();
                bytesReceived_ += static_cast<std::size_t>(n);
                // The speed check runs before the lock is taken, and bytes at the wrong speed are
                // only counted as noise.
                const bool matches = lineMatches();
                std::lock_guard lock(mutex_);
                if (matches)
                    box_->feed(buffer.data(), static_cast<std::size_t>(n), Clock::now(), out);
                else
                    box_->noise(static_cast<std::size_t>(n));
            }
        }
        {
            // tick runs on every pass, so time-based steps happen even when nothing arrives and
            // poll times out. The replies are sent after the lock is released, so queries are not
            // held up by pacing.
            std::lock_guard lock(mutex_);
            box_->tick(Clock::now(), out);
        }
        send(out);
    }
}

std::chrono::steady_clock::time_point BoxSimulator::lastReceived() const {
    return Clock::time_point(Clock::duration(lastReceived_.load()));
}

// Returns a copy of the log; it is empty before start has created the behaviour.
std::vector<std::string> BoxSimulator::receivedLines() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->log() : std::vector<std::string>{};
}

void BoxSimulator::clearLog() {
    std::lock_guard lock(mutex_);
    if (box_)
        box_->clearLog();
}

// Scans the whole log every 5 ms for a line starting with prefix. A matching line logged before
// the call also counts unless clearLog ran since, and even a zero timeout checks once.
bool BoxSimulator::waitForLine(const std::string& prefix, std::chrono::milliseconds timeout) const {
    const auto until = Clock::now() + timeout;
    for (;;) {
        for (const auto& l : receivedLines())
            if (l.rfind(prefix, 0) == 0)
                return true;
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Like the queries below, copies the behaviour's state under the lock and returns an empty result
// before start.
std::vector<int> BoxSimulator::tunedSlots() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->tunedSlots() : std::vector<int>{};
}

std::vector<int> BoxSimulator::keysPressed() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->keys() : std::vector<int>{};
}

BoxLists BoxSimulator::lists() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->lists() : BoxLists{};
}

int BoxSimulator::storeCount() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->storeCount() : 0;
}

// Rebuilds the .cxf bytes from the current lists on each call, whether or not a store file is set.
std::vector<std::uint8_t> BoxSimulator::storedFile() const {
    std::lock_guard lock(mutex_);
    return box_ ? cxfFileBytes(box_->lists()) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> BoxSimulator::settings() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->settings() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> BoxSimulator::receivedApp() const {
    std::lock_guard lock(mutex_);
    return box_ ? box_->appData() : std::vector<std::uint8_t>{};
}

} // namespace cf::boxsim
