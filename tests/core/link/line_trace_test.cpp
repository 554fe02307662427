// The line trace: the text of a line, and a trace of real exchanges with the
// stand-in read back and held against what the stand-in logged.

#include "core/link/line_trace.h"
#include "core/ui/recording_prompter.h"
#include "stand_in.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace cf {
namespace {

using test::StandIn;
using test::TempDir;

std::vector<std::uint8_t> bytesOf(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(LineTraceText, PrintableStaysOtherBytesAndAngleBracketBecomeHex) {
    struct Case {
        const char* what;
        TraceDirection direction;
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    const std::vector<std::uint8_t> block40(40, 'x');
    const Case cases[] = {
        {"command line", TraceDirection::Sent, bytesOf("500 0 000\r\n"),
         "    1234 TX 500 0 000<0D><0A>\n"},
        {"binary and '<'",
         TraceDirection::Received,
         {'9', 0x00, '<', 0x7F, 0xFF, ' ', '~', 0x1B},
         "    1234 RX 9<00><3C><7F><FF> ~<1B>\n"},
        {"a line feed ends the line", TraceDirection::Received, bytesOf("910 H1 H2 1\n x"),
         "    1234 RX 910 H1 H2 1<0A>\n    1234 RX  x\n"},
        {"long data is cut", TraceDirection::Received, block40,
         "    1234 RX " + std::string(32, 'x') + "\n    1234 RX xxxxxxxx\n"},
        {"nothing", TraceDirection::Sent, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out;
        appendTraceBytes(out, 1234, c.direction, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(out, c.text);
    }
    std::string note;
    appendTraceNote(note, 123456789, "purge");
    EXPECT_EQ(note, "123456789 -- purge\n");
}

// One line of a trace file, read back.
struct TraceLine {
    std::uint64_t ms = 0;
    std::string tag;
    std::string bytes; // decoded
};

// Decodes a trace file; a line that is not of the trace's form fails the test.
std::vector<TraceLine> readTrace(const std::string& path) {
    std::ifstream in(path);
    std::vector<TraceLine> lines;
    std::string line;
    EXPECT_TRUE(std::getline(in, line) && line.rfind("# ", 0) == 0) << "heading";
    while (std::getline(in, line)) {
        TraceLine t;
        std::istringstream head(line.substr(0, 12));
        head >> t.ms >> t.tag;
        EXPECT_TRUE(line.size() >= 12 && head && line[8] == ' ' && line[11] == ' ') << line;
        EXPECT_TRUE(t.tag == "TX" || t.tag == "RX" || t.tag == "--") << line;
        const std::string body = line.size() > 12 ? line.substr(12) : "";
        if (t.tag == "--") {
            t.bytes = body;
        } else {
            for (std::size_t i = 0; i < body.size(); ++i) {
                if (body[i] != '<') {
                    t.bytes += body[i];
                    continue;
                }
                EXPECT_TRUE(i + 3 < body.size() && body[i + 3] == '>') << line;
                t.bytes += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
                i += 3;
            }
        }
        lines.push_back(t);
    }
    return lines;
}

// The command lines in what was sent, without their terminators.
std::vector<std::string> sentLines(const std::vector<TraceLine>& trace) {
    std::string sent;
    for (const TraceLine& t : trace)
        if (t.tag == "TX")
            sent += t.bytes;
    std::vector<std::string> lines;
    std::istringstream in(sent);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

TEST(LineTrace, ADownloadIsTracedAsTheStandInLoggedIt) {
    TempDir dir;
    boxsim::BoxSimOptions o = test::standInOptions();
    o.logFile = dir.file("box.log");
    StandIn s(o);
    ASSERT_TRUE(s.started());
    const std::string tracePath = dir.file("trace.txt");
    s.port().setTrace(LineTrace::create(tracePath));
    ASSERT_NE(s.port().trace(), nullptr);

    ChannelStore store;
    DocumentState doc;
    RecordingPrompter p;
    ASSERT_EQ(downloadList(store, doc, s.link(), p, s.options(), quietHost()), Outcome::Done)
        << ::testing::PrintToString(p.messageIds());
    s.port().setTrace(nullptr);

    const std::vector<TraceLine> trace = readTrace(tracePath);
    ASSERT_FALSE(trace.empty());
    // Every line the box received, in order, and nothing else was sent.
    const std::vector<std::string> logged = fileLines(o.logFile);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(sentLines(trace), logged);

    // What came back holds one block header per list requested, and every
    // byte the store was filled from.
    std::string received;
    for (const TraceLine& t : trace)
        if (t.tag == "RX")
            received += t.bytes;
    long requests = 0;
    for (const std::string& l : logged)
        requests += l.find(" 002 0 ") != std::string::npos;
    long headers = 0;
    for (std::size_t at = received.find("910 H"); at != std::string::npos;
         at = received.find("910 H", at + 1))
        ++headers;
    EXPECT_EQ(headers, requests);
    const std::size_t dataBytes = store.channelSlotCount * ChannelRecord::kPackedBytes +
                                  std::size_t{store.transponderCount} * TransponderRecord::kBytes +
                                  std::size_t{store.satelliteCount} * SatelliteRecord::kPackedBytes;
    EXPECT_GT(received.size(), dataBytes);

    // Time runs forwards; the port's opening and closing are there.
    for (std::size_t i = 1; i < trace.size(); ++i)
        EXPECT_LE(trace[i - 1].ms, trace[i].ms);
    EXPECT_EQ(trace.front().bytes, "open " + s.box().slavePath());
    EXPECT_EQ(trace.back().bytes, "close");
}

TEST(LineTrace, StartsAndEndsWhileThePortIsOpen) {
    TempDir dir;
    StandIn s(test::BoxSetup{});
    ASSERT_TRUE(s.open());
    const std::string tracePath = dir.file("trace.txt");
    s.port().setTrace(LineTrace::create(tracePath));
    EXPECT_FALSE(queryVersion(s.link()).empty());
    s.port().setTrace(nullptr);
    EXPECT_EQ(s.port().trace(), nullptr);
    // The port still works without the trace, and the trace saw none of it.
    EXPECT_GE(queryListFormat(s.link()), 0);
    EXPECT_EQ(sentLines(readTrace(tracePath)), std::vector<std::string>{"501"});
}

// The remote control and the teletext viewer keep the port open for as long
// as their windows are: each exchange is in the file by the time it is over.
TEST(LineTrace, EachExchangeIsInTheFileWhileThePortIsOpen) {
    TempDir dir;
    StandIn s(test::BoxSetup{});
    ASSERT_TRUE(s.open());
    const std::string tracePath = dir.file("trace.txt");
    s.port().setTrace(LineTrace::create(tracePath));
    ASSERT_NE(s.port().trace(), nullptr);

    EXPECT_FALSE(queryVersion(s.link()).empty());
    std::vector<TraceLine> trace = readTrace(tracePath);
    EXPECT_EQ(sentLines(trace), std::vector<std::string>{"501"});
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().tag, "RX") << "the reply is there";

    // A key the box never answers is an exchange of one line.
    ASSERT_TRUE(sendKey(s.link(), 12));
    trace = readTrace(tracePath);
    EXPECT_EQ(sentLines(trace), (std::vector<std::string>{"501", "503 12"}));
    EXPECT_TRUE(s.port().isOpen());

    s.port().closeBoxPort();
    EXPECT_EQ(readTrace(tracePath).back().bytes, "close");
}

TEST(LineTrace, AFileThatCannotBeWrittenGivesNoTrace) {
    TempDir dir;
    EXPECT_EQ(LineTrace::create(dir.file("missing/trace.txt")), nullptr);
}

} // namespace
} // namespace cf
