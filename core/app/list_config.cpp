/*
 * Holds the two column masks and writes them back to the settings store. read applies the creation
 * rule to the stored values, flags expands a mask into per-column booleans, and store normalises
 * an edited mask and persists it.
 */
#include "core/app/list_config.h"

#include "core/app/setting_declarations.h"

namespace cf {

ListConfig ListConfig::read(const SettingsStore& settings) {
    return ListConfig(listMasksFromStored(readSetting(settings, setting::ListView),
                                          readSetting(settings, setting::ListPrint)));
}

std::array<bool, 12> ListConfig::flags(Selection s) const {
    std::array<bool, 12> f{};
    const unsigned m = mask(s);
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = (m & (1u << i)) != 0;
    return f;
}

bool ListConfig::store(Selection s, unsigned mask, SettingsStore& settings) {
    // Bit 0 is forced on and bits above 11 are dropped: 0x1002 becomes 0x003. The setting is
    // written even when the mask is unchanged.
    mask = (mask & kAllColumnsMask) | 1u;
    unsigned& target = s == Selection::Screen ? masks_.screen : masks_.print;
    const bool changed = target != mask;
    target = mask;
    writeSetting(settings, s == Selection::Screen ? setting::ListView : setting::ListPrint,
                 static_cast<int>(mask));
    return changed;
}

} // namespace cf
