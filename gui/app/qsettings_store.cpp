/*
 * Adapts the core's section-and-name settings interface to QSettings. Every call joins section and
 * name into one key, so a section is a QSettings group, and removeSection drops that group with
 * all its keys. The reads return nullopt for a key that is absent or cannot be parsed, so callers
 * fall back to their own defaults.
 */
#include "gui/app/qsettings_store.h"

namespace {
// For example, section "Options" and name "TransferAsk" give the key "Options/TransferAsk".
QString key(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(name);
}
} // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Chanforge"),
                                            QStringLiteral("Chanforge"))) {}

QSettingsStore::QSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

std::optional<int> QSettingsStore::readInt(const std::string& section,
                                           const std::string& name) const {
    const QVariant v = settings_->value(key(section, name));
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // INI values come back as text, so the number is parsed from the string. Trimming accepts " 12
    // " as 12, while "12x" or an empty value fails and reads as absent.
    const int i = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return i;
}

std::optional<std::string> QSettingsStore::readString(const std::string& section,
                                                      const std::string& name) const {
    const QVariant v = settings_->value(key(section, name));
    if (!v.isValid())
        return std::nullopt;
    // An INI line with unquoted commas reads as a list; take it as written.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).toStdString();
    return v.toString().toStdString();
}

void QSettingsStore::writeInt(const std::string& section, const std::string& name, int value) {
    // QSettings may hold the write in memory until sync() or destruction; readers in the same
    // process see it at once.
    settings_->setValue(key(section, name), value);
}

void QSettingsStore::writeString(const std::string& section, const std::string& name,
                                 const std::string& value) {
    settings_->setValue(key(section, name), QString::fromStdString(value));
}

void QSettingsStore::removeSection(const std::string& section) {
    settings_->remove(QString::fromStdString(section));
}
