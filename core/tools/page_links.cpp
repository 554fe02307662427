/*
 * Finds a three-digit page number around a clicked cell by widening a run of digits left and right
 * from it, then checking its length and range.
 */
#include "core/tools/page_links.h"

namespace cf {

namespace {

int digitAt(const TeletextPageRecord& record, int row, int column) {
    if (column < 0 || column >= kPageColumns)
        return -1;
    // Masking bit 7 drops parity, so a '3' with its parity bit set still counts as a digit.
    const int c = record[pageCellOffset(row, column)] & 0x7F;
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace

int pageNumberAt(const TeletextPageRecord& record, int row, int column) {
    // Row 0 holds the header's own page number and the clock: not links.
    if (row < 1 || row >= kPageRows || column < 0 || column >= kPageColumns)
        return -1;
    if (digitAt(record, row, column) < 0)
        return -1;
    int first = column;
    while (first > 0 && digitAt(record, row, first - 1) >= 0)
        --first;
    int last = column;
    while (last + 1 < kPageColumns && digitAt(record, row, last + 1) >= 0)
        ++last;
    // A run of two or four digits, such as 12 or 3010, is rejected.
    if (last - first != 2)
        return -1;
    const int page = 100 * digitAt(record, row, first) + 10 * digitAt(record, row, first + 1) +
                     digitAt(record, row, first + 2);
    return page >= kFirstPage && page <= kLastPage ? page : -1;
}

} // namespace cf
