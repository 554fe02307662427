/*
 * Gives each logical column its alignment and builds the two-way map between logical columns and
 * the view's visible indexes from a bit mask.
 */
#include "core/view/list_columns.h"

namespace cf {

ColumnAlign columnAlignment(int logicalColumn) {
    switch (logicalColumn) {
    case ColSatNumber:
    case ColFrequency:
    case ColPolarisation:
        return ColumnAlign::Centre;
    case ColSymbolRate:
    case ColPcrPid:
    case ColVideoPid:
    case ColAudioPid:
    case ColTeletextPid:
    case ColServiceId:
        return ColumnAlign::Right;
    default:
        return ColumnAlign::Left;
    }
}

// Example: mask 0b1010 becomes 0b1011. Logical 0, 1 and 3 map to visible 0, 1 and 2, count_ is 3,
// and logical 2 keeps -1.
VisibleColumns::VisibleColumns(unsigned mask) : mask_((mask & 0xFFFu) | 1u) {
    toVisible_.fill(-1);
    toLogical_.fill(-1);
    for (int c = 0; c < kColumnCount; ++c) {
        if (mask_ & (1u << c)) {
            toVisible_[static_cast<std::size_t>(c)] = count_;
            toLogical_[static_cast<std::size_t>(count_)] = c;
            ++count_;
        }
    }
}

// Indexes at or past count_ return -1, as unfilled entries do.
int VisibleColumns::logical(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= count_)
        return -1;
    return toLogical_[static_cast<std::size_t>(visibleIndex)];
}

int VisibleColumns::visible(int logicalColumn) const {
    if (logicalColumn < 0 || logicalColumn >= kColumnCount)
        return -1;
    return toVisible_[static_cast<std::size_t>(logicalColumn)];
}

} // namespace cf
