#pragma once
// The two column selections of the list: what the view shows (screen) and
// what the printout and the exports contain (print). Both are persisted as
// bit masks under "Settings"/"ListView" and "Settings"/"ListPrint".

#include "core/app/app_settings.h"

#include <array>

namespace cf {

class SettingsStore;

class ListConfig {
public:
    enum class Selection { Screen = 0, Print = 1 };

    // From the masks as the settings gave them (listMasksFromStored).
    explicit ListConfig(const ListMasks& masks) : masks_(masks) {}
    // Reads both settings with the creation rule.
    [[nodiscard]] static ListConfig read(const SettingsStore& settings);

    [[nodiscard]] unsigned mask(Selection s) const {
        return s == Selection::Screen ? masks_.screen : masks_.print;
    }
    [[nodiscard]] const ListMasks& masks() const { return masks_; }
    // Flags of columns 0..11; flag 0 is always set.
    [[nodiscard]] std::array<bool, 12> flags(Selection s) const;

    // Which selection the dialog edits; the screen unless asked otherwise.
    Selection edited = Selection::Screen;

    // What the dialog's OK stores: the flags of columns 1..11 (bit 0 is
    // forced on, bits above 11 dropped) become the selection and its mask is
    // written to its setting. Returns true when the selection changed.
    bool store(Selection s, unsigned mask, SettingsStore& settings);

    // The mask "&Default" shows: every column but the service id.
    static constexpr unsigned defaultMask() { return kDefaultColumnMask; }

private:
    ListMasks masks_;
};

} // namespace cf
