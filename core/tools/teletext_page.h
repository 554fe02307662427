#pragma once
// The teletext page record as the box delivers it and as a .ttx file holds it,
// with the decoders of its header control bytes. Shared by page acquisition,
// rendering and the page files.

#include <array>
#include <cstddef>
#include <cstdint>

namespace cf {

inline constexpr std::size_t kPageRecordBytes = 1024;
using TeletextPageRecord = std::array<std::uint8_t, kPageRecordBytes>;

inline constexpr int kPageRows = 24;
inline constexpr int kPageColumns = 40;
inline constexpr int kFirstPage = 100;
inline constexpr int kLastPage = 899;
// Subpage numbers that count as subpages; 0 and anything above mean none.
inline constexpr int kMaxSubpage = 79;

// Byte 0: 1 when a valid page is present.
inline constexpr std::size_t kPageStatusOffset = 0;
// Bytes 1..8: row 0 columns 0-7, the header control bytes as Hamming 8/4 code
// words in the order units, tens, S1, S2, S3, S4, C7-C10, C11-C14.
inline constexpr std::size_t kHeaderControlOffset = 1;
inline constexpr std::size_t kHeaderControlBytes = 8;
// Bytes 961..1023: trailer; the low 3 bits of the last byte are the magazine
// (0 standing for 8).
inline constexpr std::size_t kTrailerOffset = 961;

// Offset of row `row` (0..23), column `column` (0..39) in the record. Row 0
// starts with the eight control bytes, so its column c sits at 1 + c.
constexpr std::size_t pageCellOffset(int row, int column) {
    return row == 0
               ? 1 + static_cast<std::size_t>(column)
               : 41 + 40 * static_cast<std::size_t>(row - 1) + static_cast<std::size_t>(column);
}

// A Hamming 8/4 code word (bit order reversed, as the box sends it) to its
// value 0..15; -1 for any other byte. No single-error correction.
[[nodiscard]] int hammingDecode(std::uint8_t byte);

// The code word of `value` (0..15), bit order reversed as the box sends it.
[[nodiscard]] std::uint8_t hammingEncode(int value);

// The subpage code S1..S4 (record bytes 3..6): -1 when any byte is invalid or
// S1 or S3 is above 9.
[[nodiscard]] int decodeSubcode(const TeletextPageRecord& record);

// One entry of the subpage bar above the page.
struct SubpageBarEntry {
    int subpage = -1; // -1: empty
    bool current = false;
};
inline constexpr int kBarEntries = 12;
using SubpageBarEntries = std::array<SubpageBarEntry, kBarEntries>;

} // namespace cf
