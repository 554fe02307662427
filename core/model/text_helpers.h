#pragma once
// Turning record fields into text. Results are std::string (ISO-8859-1 bytes
// for names and positions), so any number of results may be held at once.

#include "core/base/strings.h"
#include "core/model/records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cf {

// Name units to display text (at most 20 characters, ISO-8859-1). A count
// above 20 yields the empty text.
std::string decodeName(const std::uint16_t* units, std::size_t count, bool newListFormat);
// Display text (ISO-8859-1) to 20 name units.
void encodeName(std::string_view text, std::uint16_t* units, bool newListFormat);
// "%.1lf\xB0 O" east, "%.1lf\xB0 W" west (ISO-8859-1 degree sign).
std::string formatPosition(unsigned position);
// "H", "V", "L", "R" or "-"; only the low 8 bits count.
const char* polarisationLetter(unsigned value);
// "%04X" when pidFlag and hexadecimal display, else "%u"; value taken as 16 bits.
std::string formatPid(unsigned value, bool pidFlag, bool hexadecimal);
// "%u" of (satelliteIndex + 1) modulo 256.
std::string formatSatelliteNumber(unsigned satelliteIndex);

} // namespace cf
