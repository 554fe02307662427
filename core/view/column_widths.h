#pragma once
// Column widths of the list view: one table of 12 pixel widths per screen
// class (0 small desktop, 1 at least 1024x768), persisted as "Columns"/
// "Width%d" with the small width in the upper and the large in the lower 16 bits.

#include "core/view/list_columns.h"

#include <array>
#include <cstdint>

namespace cf {

class SettingsStore;

class ColumnWidths {
public:
    static constexpr std::array<std::array<int, kColumnCount>, 2> kDefaults{{
        {30, 120, 28, 108, 62, 28, 45, 40, 40, 40, 40, 45},
        {39, 160, 36, 143, 82, 36, 59, 52, 52, 52, 52, 59},
    }};

    ColumnWidths() { resetDefaults(); }

    // 1 when the desktop is at least 1024 wide and 768 high, else 0.
    [[nodiscard]] static int screenClassFor(int desktopWidth, int desktopHeight);

    int screenClass() const { return screenClass_; }
    void setScreenClass(int screenClass) { screenClass_ = screenClass ? 1 : 0; }

    int width(int screenClass, int column) const;
    void setWidth(int screenClass, int column, int width);
    // Width in the current screen class's table.
    int width(int column) const { return width(screenClass_, column); }
    void setWidth(int column, int width) { setWidth(screenClass_, column, width); }

    void resetDefaults();
    // Reads "Columns"/"Width0".."Width11"; a missing value means the defaults.
    void read(const SettingsStore& settings);
    // Writes all twelve values.
    void store(SettingsStore& settings) const;

    static std::int32_t encode(int smallWidth, int largeWidth);
    static void decode(std::int32_t value, int& smallWidth, int& largeWidth);

private:
    std::array<std::array<int, kColumnCount>, 2> widths_{};
    int screenClass_ = 1;
};

} // namespace cf
