#pragma once
// Teletext pages of the stand-in: generated ones and the wire form of a page
// record.

#include <array>
#include <cstdint>
#include <vector>

namespace cf::boxsim {

using PageRecord = std::array<std::uint8_t, 1024>;

// Page 150 rotates through this many subpages, one per request.
inline constexpr int kRotatingPage = 150;
inline constexpr int kRotatingSubpages = 4;

// A page record in the layout of a .ttx file: status 1, the header's Hamming
// bytes as the box sends them, a header line and 23 rows of text naming the
// page (and subpage, 0 for none).
PageRecord generatedPage(int page, int subpage);

// The data bytes the box sends for a page in a teletext mode: below 3 the
// whole record, from 3 on bytes 1..960; rows 1-23 (and the trailer) with
// their bit order reversed.
std::vector<std::uint8_t> pageWireData(const PageRecord& record, int mode);

} // namespace cf::boxsim
