/*
 * Trims trailing white space and converts between ISO-8859-1 and UTF-8, the two encodings the
 * program meets. Malformed UTF-8 and characters above U+00FF become '?'.
 */
#include "core/base/strings.h"

namespace cf {

std::string trimRight(std::string s) {
    while (!s.empty()) {
        const char c = s.back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            break;
        s.pop_back();
    }
    return s;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    // Each Latin-1 byte becomes at most two UTF-8 bytes, so one reservation covers the whole
    // output.
    out.reserve(latin1.size() * 2);
    for (char ch : latin1) {
        const unsigned b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // Bytes 0x80-0xFF become two bytes. For example, 0xE9 gives 0xC0 | (0xE9 >> 6) = 0xC3,
            // then 0x80 | 0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Length of the sequence from its lead byte; a stray byte counts as one.
        std::size_t len = 1;
        unsigned cp = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        }
        // A lead byte that matched no pattern keeps len 1 and is invalid. This covers a
        // continuation byte or 0xF8 and up. A sequence cut off by the end of the input is invalid
        // too. Only the lead byte is replaced by '?', so the bytes after it are read again on
        // their own.
        bool valid = len > 1 && i + len <= utf8.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const unsigned c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Overlong two-byte forms of ASCII are not characters of their own.
        out.push_back(cp <= 0xFF && cp >= 0x80 ? static_cast<char>(cp) : '?');
        i += len;
    }
    return out;
}

} // namespace cf
