#include "boxsim/teletext_pages.h"

#include "core/tools/teletext_page.h"

#include <cstdio>
#include <cstring>

namespace cf::boxsim {

namespace {

// Moves bit i to bit 7 - i, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
std::uint8_t reverseBits(std::uint8_t b) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r = static_cast<std::uint8_t>(r | (0x80u >> i));
    return r;
}

void putRow(PageRecord& rec, int row, const char* text) {
    // Row r starts at 41 + 40 * (r - 1): row 1 covers 41..80 and row 23 covers 921..960. Shorter
    // text is padded with spaces; anything past 40 characters is cut off.
    const std::size_t at = 41 + 40 * static_cast<std::size_t>(row - 1);
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < 40; ++i)
        rec[at + i] = i < n ? static_cast<std::uint8_t>(text[i]) : 0x20;
}

} // namespace

PageRecord generatedPage(int page, int subpage) {
    PageRecord rec;
    rec.fill(0x20);
    rec[0] = 1;
    const int units = page % 10;
    const int tens = (page / 10) % 10;
    const int s1 = subpage % 10;
    // Example: page 150, subpage 2 gives units 0, tens 5, s1 2 and s2 0. s2 is masked to three
    // bits.
    const int s2 = (subpage / 10) & 7;
    const int controls[8] = {units, tens, s1, s2, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        rec[static_cast<std::size_t>(1 + i)] = hammingEncode(controls[i]);
    char header[64];
    std::snprintf(header, sizeof header, "STAND-IN %03d  %02d  BOX TELETEXT  ", page, subpage);
    // Only the first 32 characters of the header are copied, into bytes 9..40, just before row 1.
    for (std::size_t i = 0; i < 32; ++i)
        rec[9 + i] = header[i] != '\0' ? static_cast<std::uint8_t>(header[i]) : 0x20;

    char line[128];
    // 0x01..0x07 are alphanumeric colours, 0x0D double height.
    std::snprintf(line, sizeof line, "\x0D\x03 Chanforge box stand-in  page %03d", page);
    putRow(rec, 1, line);
    if (subpage != 0) {
        std::snprintf(line, sizeof line, "\x06 Subpage %d of %d", subpage, kRotatingSubpages);
        putRow(rec, 3, line);
    }
    for (int row = 5; row <= 20; ++row) {
        std::snprintf(line, sizeof line, "\x07 Row %02d of page %03d  ABCDEFGHIJ abc 0123", row,
                      page);
        putRow(rec, row, line);
    }
    // Block graphics: one bar per colour (0x11..0x17 switch to mosaics of
    // that colour), then the same shapes contiguous and separated (0x1A).
    putRow(rec, 21,
           "\x11\x7f\x7f\x7f\x7f\x12\x7f\x7f\x7f\x7f\x13\x7f\x7f\x7f\x7f\x14\x7f\x7f\x7f\x7f"
           "\x15\x7f\x7f\x7f\x7f\x16\x7f\x7f\x7f\x7f\x17\x7f\x7f\x7f\x7f");
    putRow(rec, 22,
           "\x16\x23\x2c\x35\x3a\x3f\x63\x6c\x75\x7a\x7f\x7f \x13\x1a\x23\x2c\x35\x3a"
           "\x3f\x63\x6c\x75\x7a\x7f\x7f");
    // Previous and next page wrap around: page 100 links back to 899, and page 899 links forward
    // to 100.
    std::snprintf(line, sizeof line, "\x01 %03d \x02 %03d \x04 %03d \x05 100",
                  page > 100 ? page - 1 : 899, page < 899 ? page + 1 : 100, page);
    putRow(rec, 23, line);
    // Example: page 150 stores 1; page 800 stores 0, because 8 & 7 is 0.
    rec[1023] = static_cast<std::uint8_t>((page / 100) & 7);
    return rec;
}

// Below mode 3 all 1024 bytes are sent, reversed from index 41 on. From mode 3 on, record bytes
// 1..960 are sent, so data index 40 is record byte 41 and the same rows are reversed, while the
// status byte and everything after row 23 are left out.
std::vector<std::uint8_t> pageWireData(const PageRecord& record, int mode) {
    std::vector<std::uint8_t> data;
    if (mode < 3) {
        data.assign(record.begin(), record.end());
        for (std::size_t i = 41; i < data.size(); ++i)
            data[i] = reverseBits(data[i]);
    } else {
        data.assign(record.begin() + 1, record.begin() + 961);
        for (std::size_t i = 40; i < data.size(); ++i)
            data[i] = reverseBits(data[i]);
    }
    return data;
}

} // namespace cf::boxsim
