#pragma once
// The twelve logical columns of the channel list and which of them the view
// shows. The view's own column index (visible index) differs from the logical
// one as soon as a column is hidden; column 0 (number) is always shown.

#include <array>

namespace cf {

enum ListColumn : int {
    ColNumber = 0,
    ColName = 1,
    ColSatNumber = 2,
    ColSatName = 3,
    ColFrequency = 4,
    ColPolarisation = 5,
    ColSymbolRate = 6,
    ColPcrPid = 7,
    ColVideoPid = 8,
    ColAudioPid = 9,
    ColTeletextPid = 10,
    ColServiceId = 11,
};

inline constexpr int kColumnCount = 12;

enum class ColumnAlign { Left, Centre, Right };

// Alignment of a logical column.
ColumnAlign columnAlignment(int logicalColumn);

class VisibleColumns {
public:
    VisibleColumns() : VisibleColumns(0xFFF) {}
    // Bit i = logical column i; bit 0 is forced on, bits above 11 ignored.
    explicit VisibleColumns(unsigned mask);

    unsigned mask() const { return mask_; }
    int count() const { return count_; }
    // Logical column of a visible index, or -1.
    int logical(int visibleIndex) const;
    // Visible index of a logical column, or -1 when it is hidden.
    int visible(int logicalColumn) const;
    bool isVisible(int logicalColumn) const { return visible(logicalColumn) >= 0; }

private:
    unsigned mask_ = 0;
    int count_ = 0;
    std::array<int, 12> toLogical_{};
    std::array<int, 12> toVisible_{};
};

} // namespace cf
