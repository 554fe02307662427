#pragma once
// Menu mnemonics as a user meets them: within one menu level no two items
// may answer the same Alt letter, in any window's real menus.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <map>

namespace menucheck {

// The letter after the single '&' of a menu text, folded to lower case;
// empty when the text has none ("&&" is a literal ampersand).
inline QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every clash in these items and, recursively, in their sub-menus, as
// "letter: first item / second item".
inline QStringList clashes(const QList<QAction*>& actions) {
    QStringList out;
    std::map<QString, QString> seen;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString m = mnemonicOf(a->text());
        if (!m.isEmpty()) {
            const auto [it, fresh] = seen.emplace(m, a->text());
            if (!fresh)
                out << m + QStringLiteral(": ") + it->second + QStringLiteral(" / ") + a->text();
        }
        if (a->menu())
            out << clashes(a->menu()->actions());
    }
    return out;
}

inline QStringList clashes(const QMenuBar& bar) {
    return clashes(bar.actions());
}

} // namespace menucheck
