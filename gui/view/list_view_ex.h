#pragma once
// CListViewEx: an owner-drawn report list with full-row selection that stays
// visible without the focus, per-row text colour, per-column alignment and
// elided text. CRowListView adds the channel columns and the mouse handling.

#include <QStyledItemDelegate>
#include <QTableView>

// Data roles the delegate reads besides DisplayRole and TextAlignmentRole.
namespace listview {
inline constexpr int MarkRole = Qt::UserRole + 1; // int: 2 = red text
inline constexpr int kMarkRed = 2;

// The text cut to fit a column of `columnWidth` pixels with `margin` pixels
// reserved: unchanged when it fits, else the longest prefix (at least one
// character) followed by "..." that fits.
QString elideText(const QFontMetrics& metrics, const QString& text, int columnWidth, int margin);
} // namespace listview

// Paints one cell of a CListViewEx row.
class ListViewExDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Column 0 starts 2 pixels in and reserves 4; other columns 6 and 12.
    static int textOffset(int column) { return column == 0 ? 2 : 6; }
    static int elideMargin(int column) { return column == 0 ? 4 : 12; }
};

class CListViewEx : public QTableView {
    Q_OBJECT
public:
    explicit CListViewEx(QWidget* parent = nullptr);

    // Right edge of the last column in viewport coordinates.
    int columnsRightEdge() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateRowHeight();
    // Repaints rows first..last across the whole client width.
    void updateRows(int first, int last);
};
