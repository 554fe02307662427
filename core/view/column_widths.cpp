/*
 * Keeps two tables of column widths, one per screen class. Each column is persisted as one int
 * under "Columns", with the small-class width packed in the upper 16 bits and the large-class
 * width in the lower 16. A column index out of range reads as 0 and is ignored on write.
 */
#include "core/view/column_widths.h"

#include "core/ui/settings_store.h"

#include <string>

namespace cf {

namespace {
const std::string kSection = "Columns";

std::string valueName(int column) {
    return "Width" + std::to_string(column);
}

bool validColumn(int column) {
    return column >= 0 && column < kColumnCount;
}
} // namespace

// Both bounds must hold. For example, 1280x1024 gives 1, while 1024x600 gives 0 because the height
// falls short.
int ColumnWidths::screenClassFor(int desktopWidth, int desktopHeight) {
    return desktopWidth >= 1024 && desktopHeight >= 768 ? 1 : 0;
}

int ColumnWidths::width(int screenClass, int column) const {
    if (!validColumn(column))
        return 0;
    // Any nonzero class selects the large table.
    return widths_[screenClass ? 1 : 0][static_cast<std::size_t>(column)];
}

void ColumnWidths::setWidth(int screenClass, int column, int width) {
    if (!validColumn(column))
        return;
    // Both widths share one 32-bit value, 16 bits each.
    if (width < 0)
        width = 0;
    // For example, 70000 is stored as 65535, so encode later drops no bits.
    if (width > 0xFFFF)
        width = 0xFFFF;
    widths_[screenClass ? 1 : 0][static_cast<std::size_t>(column)] = width;
}

void ColumnWidths::resetDefaults() {
    widths_ = kDefaults;
}

// Example: small 30 and large 39 give (30 << 16) | 39 = 1966119. A small width of 32768 or more
// sets the sign bit, and decode's unsigned cast undoes that.
std::int32_t ColumnWidths::encode(int smallWidth, int largeWidth) {
    const std::uint32_t v = (static_cast<std::uint32_t>(smallWidth & 0xFFFF) << 16) |
                            static_cast<std::uint32_t>(largeWidth & 0xFFFF);
    return static_cast<std::int32_t>(v);
}

void ColumnWidths::decode(std::int32_t value, int& smallWidth, int& largeWidth) {
    const auto v = static_cast<std::uint32_t>(value);
    smallWidth = static_cast<int>(v >> 16);
    largeWidth = static_cast<int>(v & 0xFFFFu);
}

void ColumnWidths::read(const SettingsStore& settings) {
    for (int c = 0; c < kColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const auto value = settings.readInt(kSection, valueName(c));
        // An absent value restores both classes' defaults for this column only; the other columns
        // keep what they read.
        if (!value) {
            widths_[0][i] = kDefaults[0][i];
            widths_[1][i] = kDefaults[1][i];
            continue;
        }
        // A stored value is taken as it is, without the clamping that setWidth applies.
        decode(*value, widths_[0][i], widths_[1][i]);
    }
}

void ColumnWidths::store(SettingsStore& settings) const {
    for (int c = 0; c < kColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        settings.writeInt(kSection, valueName(c), encode(widths_[0][i], widths_[1][i]));
    }
}

} // namespace cf
