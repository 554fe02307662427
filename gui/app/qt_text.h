#pragma once
// Conversions between the core's UTF-8 / path bytes and Qt strings.

#include <QFile>
#include <QKeySequence>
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

// A menu text with its key ("&Open...\tCtrl+O") in the user's notation
// ("Strg+O" in German).
inline QString menuLabel(std::string_view menuText) {
    const QString text = fromUtf8(menuText);
    const auto tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return text;
    const QString key = text.mid(tab + 1);
    const QKeySequence seq = QKeySequence::fromString(key, QKeySequence::PortableText);
    const QString shown = seq.isEmpty() ? key : seq.toString(QKeySequence::NativeText);
    return text.left(tab) + QLatin1Char('\t') + shown;
}

} // namespace qtext
