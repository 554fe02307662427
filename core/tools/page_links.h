#pragma once
// Page numbers written in a teletext page ("see 301"), so a click on one can
// go to that page.

#include "core/tools/teletext_page.h"

namespace cf {

// The page number (100..899) written at page row `row` (1..23), column
// `column` (0..39) of record: the cell is one of exactly three digits in a
// row, with no digit right before or after them, the first digit 1..8.
// Parity is ignored (bit 7). The header row, cells outside the page and
// anything else give -1.
[[nodiscard]] int pageNumberAt(const TeletextPageRecord& record, int row, int column);

} // namespace cf
