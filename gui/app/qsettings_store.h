#pragma once
// cf::SettingsStore on QSettings: sections are groups. The user's settings
// live under the organisation and application "Chanforge" (an INI file on
// Linux); an explicit path gives an INI file of its own (tests, portable use).

#include "core/ui/settings_store.h"

#include <QSettings>
#include <QString>

#include <memory>

class QSettingsStore : public cf::SettingsStore {
public:
    QSettingsStore();
    explicit QSettingsStore(const QString& iniPath);

    std::optional<int> readInt(const std::string& section, const std::string& name) const override;
    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeInt(const std::string& section, const std::string& name, int value) override;
    void writeString(const std::string& section, const std::string& name,
                     const std::string& value) override;
    void removeSection(const std::string& section) override;
    using cf::SettingsStore::readInt;
    using cf::SettingsStore::readString;

    void sync() { settings_->sync(); }
    QSettings& qsettings() { return *settings_; }
    QString fileName() const { return settings_->fileName(); }

private:
    std::unique_ptr<QSettings> settings_;
};
