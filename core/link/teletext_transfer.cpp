// The teletext page block: a status line, then a block header, a separator
// and the page data, all after one "504 0 %d" request.

#include "core/link/protocol.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace cf {

namespace {

constexpr std::size_t kFirstRead = 44;
// Mode 3 and above send the page without its status byte.
constexpr std::size_t kShortPageBytes = 960;

std::uint8_t reverseBits(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    b = static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
    return b;
}

const char* findLf(const char* from, const char* end) {
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
}

} // namespace

int fetchTeletextPage(BoxLink& link, int pageNumber, int teletextMode, std::uint8_t* page) {
    if (pageNumber < 100 || pageNumber > 899 || page == nullptr)
        return 0;
    char request[32];
    std::snprintf(request, sizeof request, "504 0 %d\n", pageNumber);
    sendLine(link, request);

    char first[kFirstRead + 1];
    const int n = readReply(link, first, kFirstRead);
    // A reply never counts more than the buffer it was read into.
    const std::size_t firstBytes = n > 0 ? std::min(static_cast<std::size_t>(n), kFirstRead) : 0;
    const char* end = first + firstBytes;
    const char* statusEnd = n >= 5 ? findLf(first, end) : nullptr;
    if (statusEnd == nullptr) {
        sendLine(link, "911 2\n");
        return -1;
    }
    std::array<std::int32_t, 10> values{};
    if (parseReplyValues(std::string_view(first, static_cast<std::size_t>(statusEnd - first)),
                         values) < 3)
        return -2;
    link.replyValues = values;
    if (values[2] != 0)
        return 0;

    const std::size_t pageBytes = teletextMode < 3 ? kTeletextPageBytes : kShortPageBytes;
    std::array<std::uint8_t, kTeletextPageBytes> data{};
    std::size_t taken = 0;
    bool ok = true;
    const char* headerStart = statusEnd + 1;
    const char* headerEnd = findLf(headerStart, end);
    std::string_view header;
    if (headerEnd == nullptr) {
        // No complete header line in the first read: the block cannot be framed.
        header = std::string_view(headerStart, static_cast<std::size_t>(end - headerStart));
    } else {
        header = std::string_view(headerStart, static_cast<std::size_t>(headerEnd - headerStart));
        // Counted from the start of the buffer: the copy stops at what was read.
        const std::size_t dataAt = static_cast<std::size_t>(headerEnd - first) + 2;
        if (dataAt > firstBytes) {
            // The separator is still on the line.
            std::uint8_t separator = 0;
            ok = link.port.readBox(&separator, 1) == 1;
        } else {
            for (std::size_t i = dataAt; i < firstBytes && taken < pageBytes; ++i)
                data[taken++] = static_cast<std::uint8_t>(first[i]);
        }
    }
    if (ok) {
        const std::size_t rest = pageBytes - taken;
        const int got = rest > 0 ? link.port.readBox(data.data() + taken, rest) : 0;
        ok = got >= 0 && static_cast<std::size_t>(got) == rest;
    }
    if (ok) {
        ok = parseReplyValues(header, values) >= 4;
        const std::int64_t stated = static_cast<std::uint32_t>(values[1]);
        ok = ok && stated <= static_cast<std::int64_t>(pageBytes) &&
             boxCrc(data.data(), static_cast<std::size_t>(stated)) ==
                 static_cast<std::uint32_t>(values[2]);
    }
    if (!ok) {
        sendLine(link, "911 2\n");
        return -2;
    }
    sendLine(link, "911 0\n");
    link.replyValues = values;

    // Rows 1-23 (and the trailer) travel with their bit order reversed.
    const std::size_t reverseFrom = teletextMode < 3 ? 41 : 40;
    for (std::size_t i = reverseFrom; i < pageBytes; ++i)
        data[i] = reverseBits(data[i]);
    if (teletextMode < 3) {
        std::memcpy(page, data.data(), kTeletextPageBytes);
    } else {
        page[0] = 1;
        std::memcpy(page + 1, data.data(), kShortPageBytes);
    }
    return 1;
}

} // namespace cf
