#pragma once
// A list box whose lines are tab-separated fields laid out at fixed tab
// stops (in dialog units, four to the average character width), as the
// duplicates and favourites dialogs show their lines.

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace editui {

// Rows tall enough for the font's full ascent: accented capitals reach above
// the ascent the font reports, and a row of the plain height cuts them off.
class FullAscentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        // Capitals with accents above, ring and circumflex: the tallest Latin-1 has.
        const QRect ink =
            metrics.boundingRect(QString::fromUtf8("\xC3\x85\xC3\x89\xC3\x96\xC3\x82"));
        const int above = std::max(0, -ink.top() - metrics.ascent());
        // The text is centred in its row: the room above it is half the extra height.
        size.setHeight(std::max(size.height(), metrics.height() + 2 * above + 2));
        return size;
    }
};

inline QTreeWidget* tabbedList(QWidget* parent, std::initializer_list<int> tabStops) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(static_cast<int>(tabStops.size()) + 1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setItemDelegate(new FullAscentDelegate(list));
    const int unit = list->fontMetrics().averageCharWidth();
    // The last field takes what is left; it must not start out wider.
    list->header()->setMinimumSectionSize(unit);
    list->header()->setDefaultSectionSize(4 * unit);
    int previous = 0, column = 0;
    for (int stop : tabStops) {
        list->setColumnWidth(column++, (stop - previous) * unit / 4);
        previous = stop;
    }
    // Room for the last field, so a horizontal scroll bar is never needed.
    list->setMinimumWidth((previous + 60) * unit / 4);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// One line of ISO-8859-1 text; `carried` is kept in the item's UserRole.
inline QTreeWidgetItem* addTabbedLine(QTreeWidget* list, const std::string& line, int carried,
                                      int at = -1) {
    auto* item = new QTreeWidgetItem;
    const QStringList fields = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()))
                                   .split(QLatin1Char('\t'));
    for (int i = 0; i < fields.size() && i < list->columnCount(); ++i)
        item->setText(i, fields[i]);
    item->setData(0, Qt::UserRole, carried);
    if (at < 0)
        list->addTopLevelItem(item);
    else
        list->insertTopLevelItem(at, item);
    return item;
}

inline int carriedBy(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

} // namespace editui
