/*
 * Decodes header control bytes with a 256-entry table built at compile time. Each byte maps to -1
 * except the 16 listed code words, which map to their index, so an invalid byte is detected but
 * never corrected. decodeSubcode combines four nibbles, masking S2 to 3 bits and S4 to 2.
 */
#include "core/tools/teletext_page.h"

namespace cf {
namespace {

// Hamming 8/4 code words with each byte's bit order reversed, indexed by value.
constexpr std::uint8_t kCodeWords[16] = {0xA8, 0x40, 0x92, 0x7A, 0x26, 0xCE, 0x1C, 0xF4,
                                         0x0B, 0xE3, 0x31, 0xD9, 0x85, 0x6D, 0xBF, 0x57};

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int value = 0; value < 16; ++value)
        table[kCodeWords[value]] = static_cast<std::int8_t>(value);
    return table;
}
constexpr auto kDecode = makeDecodeTable();

} // namespace

int hammingDecode(std::uint8_t byte) {
    return kDecode[byte];
}

std::uint8_t hammingEncode(int value) {
    return kCodeWords[value & 15];
}

int decodeSubcode(const TeletextPageRecord& record) {
    const int s1 = hammingDecode(record[3]);
    const int s2 = hammingDecode(record[4]);
    const int s3 = hammingDecode(record[5]);
    const int s4 = hammingDecode(record[6]);
    if (s1 < 0 || s2 < 0 || s3 < 0 || s4 < 0 || s1 > 9 || s3 > 9)
        return -1;
    // Example: S1 5, S2 2, S3 0, S4 1 gives 5 + 20 + 0 + 1000 = 1025.
    return s1 + 10 * (s2 & 7) + 100 * s3 + 1000 * (s4 & 3);
}

} // namespace cf
