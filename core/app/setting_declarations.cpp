/*
 * Turns each setting declaration into a SettingsStore call. The string_view section, name and
 * default are copied into std::string because the store takes strings.
 */
#include "core/app/setting_declarations.h"

#include "core/ui/settings_store.h"

namespace cf {

int readSetting(const SettingsStore& store, const IntSetting& setting) {
    // The two-argument form passes the declared default on to the three-argument one.
    return readSetting(store, setting, setting.fallback);
}

int readSetting(const SettingsStore& store, const IntSetting& setting, int fallback) {
    return store.readInt(std::string(setting.section), std::string(setting.name), fallback);
}

std::string readSetting(const SettingsStore& store, const TextSetting& setting) {
    return store.readString(std::string(setting.section), std::string(setting.name),
                            std::string(setting.fallback));
}

void writeSetting(SettingsStore& store, const IntSetting& setting, int value) {
    store.writeInt(std::string(setting.section), std::string(setting.name), value);
}

void writeSetting(SettingsStore& store, const TextSetting& setting, std::string_view value) {
    store.writeString(std::string(setting.section), std::string(setting.name), std::string(value));
}

} // namespace cf
