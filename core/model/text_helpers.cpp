#include "core/model/text_helpers.h"

#include <cstdio>

namespace cf {

namespace {

// New-format names are UTF-8 limited to U+0000..U+00FF: a lead unit 0xC2 or
// 0xC3 and one continuation unit make one ISO-8859-1 character; any other
// two-unit sequence stands for a character the box cannot show.
constexpr unsigned kPlaceholder = 0xAD;

std::string decodeNewFormat(const std::uint16_t* units, std::size_t count) {
    std::string out;
    std::size_t i = 0;
    while (i < count) {
        const unsigned u = units[i];
        if (i + 1 < count && u >= 0xC2 && u <= 0xCF) {
            const unsigned n = units[i + 1];
            unsigned c = kPlaceholder;
            if (u == 0xC2 && n >= 0xA0 && n <= 0xBF)
                c = n;
            else if (u == 0xC3 && n >= 0x80 && n <= 0xBF)
                c = n + 0x40;
            out.push_back(static_cast<char>(c));
            i += 2;
            continue;
        }
        const unsigned b = u & 0xFFu;
        // 0xFF ends a new-format name; a 0 byte ends the text in any format.
        if (b == 0xFF || b == 0)
            break;
        out.push_back(static_cast<char>(b));
        ++i;
    }
    return out;
}

std::string decodeOldFormat(const std::uint16_t* units, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned b = units[i] & 0xFFu;
        if (b == 0)
            break;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// The text's bytes up to its first NUL, at most 20.
std::string_view leadingBytes(std::string_view text) {
    const auto nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    return text.substr(0, kNameUnits);
}

} // namespace

std::string decodeName(const std::uint16_t* units, std::size_t count, bool newListFormat) {
    if (count > kNameUnits || units == nullptr)
        return {};
    return newListFormat ? decodeNewFormat(units, count) : decodeOldFormat(units, count);
}

void encodeName(std::string_view text, std::uint16_t* units, bool newListFormat) {
    std::uint8_t stored[kNameUnits] = {};
    std::size_t n = 0;
    const std::string_view bytes = leadingBytes(text);
    if (!newListFormat) {
        for (char ch : bytes)
            stored[n++] = static_cast<std::uint8_t>(ch);
    } else {
        auto put = [&](unsigned b) {
            if (n < kNameUnits)
                stored[n++] = static_cast<std::uint8_t>(b);
        };
        for (char ch : bytes) {
            const unsigned b = static_cast<unsigned char>(ch);
            if (b < 0x80) {
                put(b);
            } else if (b >= 0xA0 && b <= 0xBF) {
                put(0xC2);
                put(b);
            } else if (b >= 0xC0) {
                put(0xC3);
                put(b - 0x40);
            }
            // 0x80..0x9F are control characters in ISO-8859-1: dropped.
        }
        // A lead byte in the last place lost its continuation byte.
        if (n == kNameUnits && stored[kNameUnits - 1] >= 0xC2 && stored[kNameUnits - 1] <= 0xCF)
            stored[kNameUnits - 1] = 0;
    }
    for (std::size_t i = 0; i < kNameUnits; ++i)
        units[i] = stored[i];
}

std::string formatPosition(unsigned position) {
    char buf[32];
    if (position <= 1800)
        std::snprintf(buf, sizeof buf, "%.1f\xB0 O", position * 0.1);
    else
        std::snprintf(buf, sizeof buf, "%.1f\xB0 W", (3600.0 - position) * 0.1);
    return buf;
}

const char* polarisationLetter(unsigned value) {
    switch (value & 0xFFu) {
    case 0:
        return "H";
    case 1:
        return "V";
    case 2:
        return "L";
    case 3:
        return "R";
    default:
        return "-";
    }
}

std::string formatPid(unsigned value, bool pidFlag, bool hexadecimal) {
    char buf[16];
    const unsigned v = value & 0xFFFFu;
    if (pidFlag && hexadecimal)
        std::snprintf(buf, sizeof buf, "%04X", v);
    else
        std::snprintf(buf, sizeof buf, "%u", v);
    return buf;
}

std::string formatSatelliteNumber(unsigned satelliteIndex) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%u", (satelliteIndex + 1u) & 0xFFu);
    return buf;
}

} // namespace cf
