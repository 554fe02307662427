#pragma once
// The box's loader talks in its OEM code page; the program shows Windows-1252
// text like every other text of the box. cleanBoxText keeps the bytes the
// loader's messages are made of, converts the letters, and evens out the
// line ends so the text box shows each line once.

#include <cstdint>
#include <string>
#include <string_view>

namespace cf {

// The Unicode code point of an OEM (code page 850) byte.
[[nodiscard]] char32_t oemToUnicode(std::uint8_t oem);
// The Windows-1252 byte of a code point, '?' when the set has none.
[[nodiscard]] std::uint8_t unicodeToWindows1252(char32_t c);

// Bytes other than line ends, printable ASCII, the OEM letters 128..154 and
// 225 become spaces; the rest is converted to Windows-1252; "\n\r" becomes
// "\r\n"; a lone carriage return or (after the first byte) a lone line feed
// becomes a space.
std::string cleanBoxText(std::string_view boxText);

} // namespace cf
