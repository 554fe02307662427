/*
 * Formats trace entries and writes them to the file that create opens. TracingSerialDevice wraps a
 * device, forwards each call, and records its bytes or outcome through bytes and note. Each entry
 * is built in text_ and written with one writeWholly. The first failed write sets incomplete_, and
 * every later entry is skipped.
 */
#include "core/link/line_trace.h"

#include "core/base/safe_file.h"

#include <cinttypes>
#include <cstdio>

namespace cf {

namespace {

constexpr char kHeading[] = "# Chanforge line trace: milliseconds since the start, "
                            "TX sent to the box, RX received from it, -- port event; "
                            "<XX> is a byte in hexadecimal\n";

void appendStamp(std::string& out, std::uint64_t ms, std::string_view tag) {
    char stamp[32];
    // The time is right-aligned in at least 8 columns, so 42 ms gives six spaces, "42", a space,
    // the tag and a space; a failed snprintf appends no stamp text.
    const int n = std::snprintf(stamp, sizeof stamp, "%8" PRIu64 " ", ms);
    out.append(stamp, static_cast<std::size_t>(n > 0 ? n : 0));
    out += tag;
    out += ' ';
}

bool printable(std::uint8_t b) {
    // '<' is escaped as well, so every '<' in a trace begins a hex byte.
    return b >= 0x20 && b <= 0x7E && b != '<';
}

std::string lineText(const LineSettings& line) {
    return "line " + std::to_string(line.baud) + (line.evenParity ? " 8E1" : " 8N1");
}

} // namespace

void appendTraceBytes(std::string& out, std::uint64_t ms, TraceDirection direction,
                      const std::uint8_t* data, std::size_t n) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string_view tag = direction == TraceDirection::Sent ? "TX" : "RX";
    std::size_t onLine = 0;
    // Every text line of one call carries the same time. A line feed byte is written escaped and
    // then ends the line; otherwise a line ends after kTraceBytesPerLine bytes. For example, 40
    // bytes with no line feed give one line of 32 and one of 8. Zero bytes append nothing.
    for (std::size_t i = 0; i < n; ++i) {
        if (onLine == 0)
            appendStamp(out, ms, tag);
        const std::uint8_t b = data[i];
        if (printable(b)) {
            out += static_cast<char>(b);
        } else {
            out += '<';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
            out += '>';
        }
        if (b == '\n' || ++onLine == kTraceBytesPerLine) {
            out += '\n';
            onLine = 0;
        }
    }
    // Ends a last line that has fewer than kTraceBytesPerLine bytes.
    if (onLine != 0)
        out += '\n';
}

void appendTraceNote(std::string& out, std::uint64_t ms, std::string_view note) {
    appendStamp(out, ms, "--");
    out += note;
    out += '\n';
}

std::unique_ptr<LineTrace> LineTrace::create(const std::string& path, Clock clock) {
    const int fd = openStreamFile(path);
    if (fd < 0)
        return nullptr;
    // The terminating NUL of the heading is left out. A heading that cannot be written closes the
    // file, and no trace is made.
    if (!writeWholly(fd, kHeading, sizeof kHeading - 1)) {
        closeStreamFile(fd);
        return nullptr;
    }
    // The default clock counts from the moment of creation.
    if (!clock) {
        const auto start = std::chrono::steady_clock::now();
        clock = [start] {
            return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
        };
    }
    return std::unique_ptr<LineTrace>(new LineTrace(fd, path, std::move(clock)));
}

LineTrace::LineTrace(int fd, std::string path, Clock clock)
    : fd_(fd), path_(std::move(path)), clock_(std::move(clock)) {}

LineTrace::~LineTrace() {
    closeStreamFile(fd_);
}

void LineTrace::bytes(TraceDirection direction, const std::uint8_t* data, std::size_t n) {
    // text_ is cleared rather than rebuilt, so its memory serves every entry.
    text_.clear();
    appendTraceBytes(text_, clock_(), direction, data, n);
    put(text_);
}

void LineTrace::note(std::string_view text) {
    text_.clear();
    appendTraceNote(text_, clock_(), text);
    put(text_);
}

void LineTrace::put(const std::string& text) {
    // A trace that cannot be written must not disturb the transfer it
    // records: it stops, and says so when asked.
    if (text.empty() || incomplete_.load())
        return;
    if (writeWholly(fd_, text.data(), text.size()))
        return;
    incomplete_.store(true);
    if (onIncomplete_)
        onIncomplete_();
}

TracingSerialDevice::TracingSerialDevice(std::unique_ptr<SerialDevice> inner,
                                         std::shared_ptr<LineTrace> trace)
    : inner_(std::move(inner)), trace_(std::move(trace)) {}

bool TracingSerialDevice::open(const std::string& path) {
    const bool ok = inner_->open(path);
    // The path appears in the note whether the open worked or not.
    trace_->note((ok ? "open " : "open failed: ") + path);
    return ok;
}

bool TracingSerialDevice::configure(const LineSettings& line) {
    const bool ok = inner_->configure(line);
    trace_->note(ok ? lineText(line) : lineText(line) + " refused");
    return ok;
}

void TracingSerialDevice::setTimeouts(const ReadTimeouts& t) {
    // Remembered for read, which notes a time-out only for a read that is not polling.
    polling_ = t.polling;
    inner_->setTimeouts(t);
}

void TracingSerialDevice::purge() {
    inner_->purge();
    trace_->note("purge");
}

int TracingSerialDevice::read(std::uint8_t* buffer, std::size_t n) {
    const int got = inner_->read(buffer, n);
    if (got > 0)
        trace_->bytes(TraceDirection::Received, buffer, static_cast<std::size_t>(got));
    else if (got < 0)
        trace_->note("read failed");
    else if (n > 0 && !polling_)
        // A polling read finds nothing most of the time; only a waiting read
        // that ends empty is news.
        trace_->note("read time-out, " + std::to_string(n) + " bytes asked");
    return got;
}

int TracingSerialDevice::write(const std::uint8_t* buffer, std::size_t n) {
    // Stamped before the write, which may wait for the line.
    if (n > 0)
        trace_->bytes(TraceDirection::Sent, buffer, n);
    const int put = inner_->write(buffer, n);
    if (put < 0)
        trace_->note("write failed");
    else if (static_cast<std::size_t>(put) < n)
        trace_->note("write stopped after " + std::to_string(put) + " bytes");
    return put;
}

void TracingSerialDevice::close() {
    inner_->close();
    trace_->note("close");
}

std::unique_ptr<SerialDevice> TracingSerialDevice::release() {
    // Leaves inner_ empty.
    return std::move(inner_);
}

} // namespace cf
