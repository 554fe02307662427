#pragma once
// Conversions between the core's UTF-8 / path bytes and Qt strings.

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace qtext {

inline QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string toUtf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// File names keep the bytes the file system uses.
inline QString fromPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
inline std::string toPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace qtext
