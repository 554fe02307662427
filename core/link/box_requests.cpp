// One function per command line the program sends, so that no caller formats
// a command itself. Each writes its line, reads the reply the box gives to it
// and applies the command's check.

#include "core/link/protocol.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace cf {

namespace {

// Reply buffer limits in bytes, one per kind of command; no read asks for more.
constexpr std::size_t kShortReply = 31;
constexpr std::size_t kSizeReply = 20;
constexpr std::size_t kVersionReply = 1024;
constexpr std::size_t kEventReply = 4095;
constexpr std::size_t kLoaderReply = 1024;
// Counts of the store are 16-bit; a larger or negative count is no answer.
constexpr std::int32_t kMaxCount = 0xFFFF;

// snprintf cuts anything past 63 characters; every command line formatted here is far shorter.
template <typename... Args> std::string format(const char* fmt, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// Sends a line and parses the reply of at most n bytes; the token count.
int exchange(BoxLink& link, const std::string& line, std::size_t n) {
    // A failed send, a silent box or a read error all give 0 tokens, which every caller's
    // minimum-count check turns into a failure.
    if (!sendLine(link, line))
        return 0;
    // Sized n + 1 so the buffer stays zero-terminated even after a full read of n bytes, before
    // resize trims it to the bytes received.
    std::string reply(n + 1, '\0');
    const int got = readReply(link, reply.data(), n);
    if (got <= 0)
        return 0;
    reply.resize(static_cast<std::size_t>(got));
    return parseReply(link, reply);
}

// Sends a line and returns the bytes of the reply, unparsed.
std::string exchangeText(BoxLink& link, const std::string& line, std::size_t n) {
    if (!sendLine(link, line))
        return {};
    std::string reply(n, '\0');
    const int got = link.port.readBox(reinterpret_cast<std::uint8_t*>(reply.data()), n);
    // Keeps the raw read result, negative values included, while the returned text is empty for
    // any result below 1.
    link.lastReplyBytes = got;
    reply.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return reply;
}

bool validCount(std::int32_t v) {
    return v >= 0 && v <= kMaxCount;
}

bool validList(BoxList list) {
    const int l = static_cast<int>(list);
    // List indices run from 0 to 3, the same range discardFailedList checks on its plain int.
    return l >= 0 && l <= 3;
}

} // namespace

int queryListFormat(BoxLink& link) {
    if (exchange(link, "500 0 000\n", kShortReply) < 4)
        return -1;
    // Any value but 0 and 1 is a format this program does not know.
    const std::int32_t v = link.replyValues[3];
    // Example: a reply value of -5 becomes INT_MAX, so the caller sees an unknown format rather
    // than the -1 that means no answer.
    return v < 0 ? INT_MAX : v;
}

bool queryListSize(BoxLink& link, BoxList list, int& count) {
    if (!validList(list))
        return false;
    if (exchange(link, format("500 %d 001\n", static_cast<int>(list)), kSizeReply) < 5)
        return false;
    // count is left untouched on any failure.
    if (!validCount(link.replyValues[3]))
        return false;
    count = link.replyValues[3];
    return true;
}

bool queryTvRadioSplit(BoxLink& link, int& tv, int& radio) {
    if (exchange(link, "500 0 005\n", kSizeReply) < 5)
        return false;
    if (!validCount(link.replyValues[3]) || !validCount(link.replyValues[4]))
        return false;
    tv = link.replyValues[3];
    radio = link.replyValues[4];
    return true;
}

int receiveList(BoxLink& link, BoxList list, int recordCount, std::uint8_t* buffer,
                std::size_t recordBytes, const PieceCallback& onPiece) {
    if (recordCount < 1 || recordBytes == 0 || !validList(list))
        return 0;
    // The line names the first and last record index: 10 records of list 1 give "500 1 002 0 9"
    // and a buffer of 10 × recordBytes bytes.
    const std::string line = format("500 %d 002 0 %d\n", static_cast<int>(list), recordCount - 1);
    return receiveBlock(link, line, buffer, static_cast<std::size_t>(recordCount) * recordBytes,
                        recordBytes, BlockKind::List, onPiece);
}

int sendList(BoxLink& link, BoxList list, int recordCount, const std::uint8_t* data,
             std::size_t recordBytes, const PieceCallback& onPiece) {
    if (recordCount < 1 || recordBytes == 0 || !validList(list))
        return 0;
    const std::string line = format("500 %d 003 0 %d\n", static_cast<int>(list), recordCount - 1);
    return sendBlock(link, line, data, static_cast<std::size_t>(recordCount) * recordBytes,
                     recordBytes, BlockKind::List, static_cast<int>(list), onPiece);
}

int finishListTransfer(BoxLink& link, int list, bool store, bool resyncFirst) {
    // -2 means resynchronisation failed and nothing was sent; -1 a missing reply or a nonzero
    // status; 1 a reply status of 0.
    if (resyncFirst && !resyncBox(link))
        return -2;
    if (exchange(link, format("500 %d 004 %d\n", list, store ? 1 : 0), kShortReply) < 4)
        return -1;
    return link.replyValues[3] == 0 ? 1 : -1;
}

void discardFailedList(BoxLink& link, int list) {
    if (list < 0 || list > 3)
        return;
    // The reply is read and dropped without being parsed.
    exchangeText(link, format("500 %d 004 0\n", list), kShortReply);
}

std::string queryVersion(BoxLink& link) {
    return exchangeText(link, "501\n", kVersionReply);
}

bool tuneChannelSlot(BoxLink& link, int slot) {
    if (slot < 0)
        return false;
    // Only the line goes out; no reply is read after it.
    return sendLine(link, format("502 0 %d 1\n", slot));
}

bool sendKey(BoxLink& link, int key) {
    if (key < 0)
        return false;
    return sendLine(link, format("503 %d\n", key));
}

std::string fetchEventText(BoxLink& link) {
    // The same line sendKey(link, 87) would send, but here the reply is read back as text of at
    // most 4095 bytes.
    return exchangeText(link, "503 87\n", kEventReply);
}

bool sendPageDigits(BoxLink& link, int page) {
    if (page < 0 || page > 999)
        return false;
    char digits[4];
    // The range check keeps the result at three digits, which with the terminator fits digits[4];
    // example: page 7 gives "007" and three key lines "503 0", "503 0", "503 7" sent as one write.
    std::snprintf(digits, sizeof digits, "%03d", page);
    char text[32];
    std::snprintf(text, sizeof text, "503 %c\n503 %c\n503 %c\n", digits[0], digits[1], digits[2]);
    return sendLine(link, text);
}

int queryTeletextMode(BoxLink& link) {
    // 0 stands for no answer here, where pollTeletextPage uses -1.
    if (exchange(link, "504 1\n", kShortReply) < 3)
        return 0;
    return link.replyValues[2];
}

int pollTeletextPage(BoxLink& link) {
    if (exchange(link, "504 2\n", kShortReply) < 3)
        return -1;
    return link.replyValues[2];
}

int querySettingsSize(BoxLink& link) {
    if (exchange(link, "505 0\n", kShortReply) < 4)
        return 0;
    // A negative size is treated as no answer and gives 0.
    return link.replyValues[2] < 0 ? 0 : link.replyValues[2];
}

int receiveSettings(BoxLink& link, int which, std::uint8_t* buffer, std::size_t size) {
    // The block never holds more than 512 bytes.
    if (size > kSettingsMaxBytes)
        return -1;
    if (size == 0)
        return 0;
    // Settings travel as records of 1 byte with no progress callback; a size of 0 returns 0
    // without sending anything.
    return receiveBlock(link, format("505 %d\n", which), buffer, size, 1, BlockKind::Settings,
                        nullptr);
}

int sendSettings(BoxLink& link, const std::uint8_t* data, std::size_t size) {
    if (size > kSettingsMaxBytes)
        return -1;
    if (size == 0)
        return 0;
    return sendBlock(link, "505 3\n", data, size, 1, BlockKind::Settings, -1, nullptr);
}

bool enterSoftwareLoader(BoxLink& link) {
    if (!sendLine(link, "902\n"))
        return false;
    // The loader's greeting is not shown.
    std::uint8_t discard[kLoaderReply];
    (void)link.port.readBox(discard, sizeof discard);
    return true;
}

bool leaveSoftwareLoader(BoxLink& link) {
    return sendLine(link, "030\n");
}

} // namespace cf
