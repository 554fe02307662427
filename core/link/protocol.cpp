/*
 * Carries every exchange with the box: commands go out as text lines, and replies come back as
 * whitespace-separated decimal or "H"-hexadecimal numbers that parseReply stores in
 * link.replyValues. Bulk data travels in blocks checked with boxCrc. To receive a block, it is
 * requested, its header line and first data bytes arrive in one 31-byte read, the rest comes in
 * pieces, and the box is answered "911 0" or "911 2" after the CRC check. To send a block, it is
 * announced, accepted by the box, preceded by a "910" header and written in pieces; a failure
 * purges the port and resynchronises with "998". Each parse overwrites link.replyValues, so
 * callers read them before the next exchange.
 */
#include "core/link/protocol.h"

#include "core/base/hex_digit.h"
#include "core/link/pauses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace cf {

namespace {

constexpr std::size_t kPieceBytes = kBlockPieceBytes;
// Reads of a block header and of short replies.
constexpr std::size_t kHeaderRead = 31;
constexpr std::size_t kResyncRead = 100;
// resyncBox sends at most this many "998" commands before giving up.
constexpr int kResyncAttempts = 10;
// More than this many bytes answer the resynchronisation.
constexpr int kResyncMinimum = 20;

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// One token: "H" and hexadecimal digits, or decimal digits; whatever follows
// the digits is ignored. Values beyond 32 bits stick at 0xFFFFFFFF.
bool parseToken(std::string_view token, std::uint32_t& value) {
    // For example "H1F" gives 31, while "H" alone has no digits and fails.
    const bool hex = !token.empty() && token[0] == 'H';
    const unsigned base = hex ? 16 : 10;
    std::size_t i = hex ? 1 : 0;
    std::uint64_t v = 0;
    std::size_t digits = 0;
    for (; i < token.size(); ++i) {
        const int d = hexDigit(token[i]);
        if (d < 0 || static_cast<unsigned>(d) >= base)
            break;
        // Clamping at each step keeps v within 64 bits however long the token is.
        v = std::min<std::uint64_t>(v * base + static_cast<unsigned>(d), 0xFFFFFFFFull);
        ++digits;
    }
    if (digits == 0)
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

struct CrcTable {
    std::uint32_t t[256];
    constexpr CrcTable() : t{} {
        for (std::uint32_t i = 0; i < 256; ++i) {
            // The CRC is non-reflected and works most significant bit first with polynomial
            // 0x04C11DB7; the table is built at compile time.
            std::uint32_t c = i << 24;
            for (int b = 0; b < 8; ++b)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
            t[i] = c;
        }
    }
};
constexpr CrcTable kCrcTable;

// The text of a reply as the box's C string: it ends at the first NUL.
std::string_view asText(const char* buffer, int count) {
    if (count <= 0)
        return {};
    const auto n = static_cast<std::size_t>(count);
    // Without a NUL the whole count is text, since readReply does not terminate what it reads.
    const void* nul = std::memchr(buffer, 0, n);
    return {buffer, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : n};
}

int readBytes(BoxLink& link, std::uint8_t* buffer, std::size_t n) {
    return link.port.readBox(buffer, n);
}

bool listReplyAccepted(BoxLink& link, const char* reply, int count, BlockKind kind) {
    const int tokens = parseReply(link, asText(reply, count));
    // For a list block the fourth value must be 0, for other blocks the third; parsing replaces
    // link.replyValues either way.
    if (kind == BlockKind::List)
        return tokens >= 4 && link.replyValues[3] == 0;
    return tokens >= 3 && link.replyValues[2] == 0;
}

} // namespace

bool sendLine(BoxLink& link, std::string_view text) {
    const int n =
        link.port.writeBox(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // A partial write counts as failure just like an error.
    return n >= 0 && static_cast<std::size_t>(n) == text.size();
}

int readReply(BoxLink& link, char* buffer, std::size_t n) {
    if (buffer == nullptr || n == 0)
        return -1;
    // A failed or empty read then still leaves an empty C string in the buffer.
    buffer[0] = 0;
    link.lastReplyBytes = link.port.readBox(reinterpret_cast<std::uint8_t*>(buffer), n);
    return link.lastReplyBytes;
}

int parseReplyValues(std::string_view text, std::array<std::int32_t, 10>& values) {
    int count = 0;
    std::size_t i = 0;
    // Parsing stops at the first NUL as well as at the end of the view.
    const std::size_t end = std::min(text.size(), text.find('\0'));
    while (count < kMaxReplyTokens) {
        while (i < end && isSpace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= end)
            break;
        std::size_t j = i;
        while (j < end && !isSpace(static_cast<unsigned char>(text[j])))
            ++j;
        // Longer tokens are cut to kMaxTokenChars, so only their leading characters count.
        const std::string_view token = text.substr(i, std::min(j - i, kMaxTokenChars));
        std::uint32_t v = 0;
        // One bad token rejects the whole reply with 0, but values written for earlier tokens stay
        // in place.
        if (!parseToken(token, v))
            return 0;
        // The 32-bit pattern is stored as signed, so "HFFFFFFFF" reads as -1; receiveBlock casts
        // back to unsigned for the length and CRC.
        values[static_cast<std::size_t>(count++)] = static_cast<std::int32_t>(v);
        i = j;
    }
    return count;
}

int parseReply(BoxLink& link, std::string_view text) {
    return parseReplyValues(text, link.replyValues);
}

// The start value is 0xFFFFFFFF, with no final inversion; both block directions compare against
// this value.
std::uint32_t boxCrc(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ kCrcTable.t[((crc >> 24) ^ data[i]) & 0xFFu];
    return crc;
}

bool resyncBox(BoxLink& link) {
    char reply[kResyncRead + 1];
    for (int attempt = 0; attempt < kResyncAttempts; ++attempt) {
        sendLine(link, "998\r\n");
        // More than 20 bytes count as an answer; the purge drops the rest of it before the next
        // command.
        if (readReply(link, reply, kResyncRead) > kResyncMinimum) {
            link.port.purgeBoxPort();
            link.timing.pause(pauses::kAfterResync);
            return true;
        }
        // Cancel is checked only after an attempt, so a cancelled resync still sends one "998".
        if (link.timing.cancelled())
            break;
    }
    return false;
}

std::string blockHeader(std::size_t length, std::uint32_t crc) {
    char text[48];
    // For example, 300 bytes with CRC 0xABC give "910 H12C HABC 1\n "; the byte after the line
    // feed fills the separator position that receiveBlock skips.
    std::snprintf(text, sizeof text, "910 H%lX H%lX 1\n ", static_cast<unsigned long>(length),
                  static_cast<unsigned long>(crc));
    return text;
}

int receiveBlock(BoxLink& link, std::string_view requestLine, std::uint8_t* buffer,
                 std::size_t expectedBytes, std::size_t recordBytes, BlockKind kind,
                 const PieceCallback& onPiece) {
    // Nothing is sent and the box is not answered; 0 keeps this apart from the -1 of a failed
    // exchange.
    if (expectedBytes == 0 || expectedBytes < recordBytes || buffer == nullptr)
        return 0;
    std::size_t received = 0;
    bool ok = false;
    do {
        if (!sendLine(link, requestLine))
            break;
        char first[kHeaderRead + 1];
        const int n = readReply(link, first, kHeaderRead);
        // A reply shorter than 31 bytes fails before any data is read.
        if (n < static_cast<int>(kHeaderRead))
            break;
        // Header line, one separator byte, then the first data bytes.
        const void* lf = std::memchr(first, '\n', kHeaderRead);
        std::string_view header;
        if (lf != nullptr) {
            const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(lf) - first);
            header = std::string_view(first, lineEnd);
            // With the line feed at index 20, 31 - 22 = 9 data bytes follow the separator and are
            // copied now; at index 30 the separator is still unread. Without a line feed the
            // header stays empty, so the block fails at the parse after all pieces.
            if (lineEnd + 1 >= kHeaderRead) {
                // The separator is still on the line.
                std::uint8_t separator = 0;
                if (readBytes(link, &separator, 1) != 1)
                    break;
            } else {
                const std::size_t avail = kHeaderRead - (lineEnd + 2);
                received = std::min(avail, expectedBytes);
                std::memcpy(buffer, first + lineEnd + 2, received);
            }
        }
        bool piecesOk = true;
        while (expectedBytes - received > 0) {
            const std::size_t want = std::min(kPieceBytes, expectedBytes - received);
            // Only this piece may come short, and only for a settings block.
            const bool finalPiece = want == expectedBytes - received;
            const int got = readBytes(link, buffer + received, want);
            if (got < 0) {
                piecesOk = false;
                break;
            }
            const auto g = static_cast<std::size_t>(got);
            received += g;
            if (g != want) {
                // The settings block may end 2 or 18 bytes early.
                const std::size_t missing = want - g;
                if (!(kind == BlockKind::Settings && finalPiece &&
                      (missing == 2 || missing == 18))) {
                    piecesOk = false;
                    break;
                }
            }
            if (onPiece)
                onPiece();
            // A short final settings piece ends the loop with received below expectedBytes, and
            // that smaller count is returned.
            if (g != want)
                break;
        }
        if (!piecesOk)
            break;
        // A local array keeps link.replyValues unchanged unless the block checks out.
        std::array<std::int32_t, 10> values{};
        if (parseReplyValues(header, values) < 4)
            break;
        // The stated length only decides what the CRC covers; more than
        // arrived counts as damaged.
        const std::int64_t stated = static_cast<std::uint32_t>(values[1]);
        if (stated > static_cast<std::int64_t>(received))
            break;
        // The CRC covers the stated length, which may be less than what arrived.
        if (boxCrc(buffer, static_cast<std::size_t>(stated)) !=
            static_cast<std::uint32_t>(values[2]))
            break;
        link.replyValues = values;
        ok = true;
    } while (false);
    // Every failure after the range check, including a header that never came, is answered "911
    // 2".
    if (!ok) {
        sendLine(link, "911 2\n");
        return -1;
    }
    sendLine(link, "911 0\n");
    return static_cast<int>(received);
}

int sendBlock(BoxLink& link, std::string_view announceLine, const std::uint8_t* data,
              std::size_t byteCount, std::size_t recordBytes, BlockKind kind, int listNumber,
              const PieceCallback& onPiece) {
    // As in receiveBlock, 0 means nothing was exchanged.
    if (byteCount == 0 || byteCount < recordBytes || data == nullptr)
        return 0;
    const std::uint32_t crc = boxCrc(data, byteCount);
    char reply[kHeaderRead + 1];
    bool ok = false;
    do {
        if (!sendLine(link, announceLine))
            break;
        int n = readReply(link, reply, kHeaderRead);
        // The header and data go out only after the box has accepted the announcement.
        if (!listReplyAccepted(link, reply, n, kind))
            break;
        if (!sendLine(link, blockHeader(byteCount, crc)))
            break;
        bool written = true;
        for (std::size_t off = 0; off < byteCount; off += kPieceBytes) {
            const std::size_t len = std::min(kPieceBytes, byteCount - off);
            const int w = link.port.writeBox(data + off, len);
            // A cancel between pieces fails the block and leads to the resync below.
            if (w < 0 || static_cast<std::size_t>(w) != len || link.timing.cancelled()) {
                written = false;
                break;
            }
            if (onPiece)
                onPiece();
        }
        if (!written)
            break;
        n = readReply(link, reply, kHeaderRead);
        // After the data, the box's second value must be 0.
        if (parseReply(link, asText(reply, n)) < 2 || link.replyValues[1] != 0)
            break;
        // A settings block also needs "505 4" confirmed by a third value of 0.
        if (kind == BlockKind::Settings) {
            if (!sendLine(link, "505 4\n"))
                break;
            n = readReply(link, reply, kHeaderRead);
            if (parseReply(link, asText(reply, n)) < 3 || link.replyValues[2] != 0)
                break;
        }
        ok = true;
    } while (false);
    if (ok)
        return static_cast<int>(byteCount);

    // Bring the box back to its command state.
    link.port.purgeBoxPort();
    const bool answered = resyncBox(link);
    // A failed list is discarded only when the box answered the resync and the list number is 0 to
    // 3.
    if (kind == BlockKind::List && answered && listNumber >= 0 && listNumber <= 3)
        discardFailedList(link, listNumber);
    return -1;
}

} // namespace cf
