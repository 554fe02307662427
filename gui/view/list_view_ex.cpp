/*
 * Draws a compact report-style table in which a delegate paints each cell with its own background,
 * text colour and cut text, and CListViewEx sets the table up for whole-row selection without grid
 * or editing. After the base table has painted, paintEvent stretches the selection highlight past
 * the last column to the viewport's right edge and draws a dotted frame round the current row.
 * Both of these reach beyond the cells Qt repaints by itself. Changes of the current index or the
 * selection therefore repaint whole rows, and a focus change repaints the whole viewport. Row
 * height follows the font and is set again on each font change.
 */
#include "gui/view/list_view_ex.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>

namespace listview {

// Tries shorter prefixes, one character at a time, until prefix, margin and dots fit together.
// Example: a 10-character text that first fits at 6 characters returns left(6) + "...". If nothing
// fits, the loop stops at one character, which may still overflow the column. A single-character
// text that does not fit becomes the dots alone.
QString elideText(const QFontMetrics& metrics, const QString& text, int columnWidth, int margin) {
    if (text.isEmpty() || metrics.horizontalAdvance(text) + margin <= columnWidth)
        return text;
    static const QString dots = QStringLiteral("...");
    const int dotsWidth = metrics.horizontalAdvance(dots);
    qsizetype keep = text.size() - 1;
    for (; keep > 1; --keep) {
        if (metrics.horizontalAdvance(text.left(keep)) + margin + dotsWidth <= columnWidth)
            break;
    }
    return text.left(keep) + dots;
}

} // namespace listview

void ListViewExDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Picks background and text colour before any text is drawn.
    const QPalette& pal = option.palette;
    // The selection shows with the active colours also without the focus.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor textColour;
    if (selected) {
        painter->fillRect(option.rect, pal.color(QPalette::Active, QPalette::Highlight));
        textColour = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else if (index.data(listview::MarkRole).toInt() == listview::kMarkRed) {
        textColour = QColor(255, 0, 0);
    } else {
        painter->fillRect(option.rect, pal.color(QPalette::Active, QPalette::Base));
        textColour = pal.color(QPalette::Active, QPalette::Text);
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    // The background is already painted here, so an empty cell still shows the selection.
    if (text.isEmpty())
        return;
    const int column = index.column();
    const QFontMetrics metrics(option.font);
    const QString shown =
        listview::elideText(metrics, text, option.rect.width(), elideMargin(column));
    // Only the horizontal bits of the model's alignment are kept; vertical centring is added at
    // drawText.
    Qt::Alignment align =
        Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    if (shown != text || align == Qt::Alignment())
        align = Qt::AlignLeft; // a cut text always starts at the left
    const int offset = textOffset(column);
    // The text rect is inset by the offset on both sides, which matches elideMargin. Example: a
    // 100-pixel cell in column 1 leaves 88 pixels for text, the same 12 pixels the cut reserved.
    const QRect textRect = option.rect.adjusted(offset, 0, -offset, 0);

    // save/restore keeps the clip, font and pen from leaking into the next cell painted with the
    // same painter.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(textColour);
    painter->drawText(textRect, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    painter->restore();
}

// The width is the uncut text plus the offset on both sides; the height here does not set the row
// height, which updateRowHeight fixes through the vertical header.
QSize ListViewExDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    const int offset = textOffset(index.column());
    return {metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * offset,
            metrics.height() + 2};
}

CListViewEx::CListViewEx(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new ListViewExDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone); // the delegate cuts texts itself
    setAlternatingRowColors(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // A fixed section mode keeps every row at the height updateRowHeight sets.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    updateRowHeight();
}

void CListViewEx::updateRowHeight() {
    // Compact rows as in a report list: the font's height plus a little air.
    const int h = fontMetrics().height() + 3;
    verticalHeader()->setMinimumSectionSize(h);
    verticalHeader()->setDefaultSectionSize(h);
}

void CListViewEx::changeEvent(QEvent* event) {
    // The row height is set from the new font before the base class handles the event.
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
    QTableView::changeEvent(event);
}

// Example: columns totalling 500 pixels, scrolled 120 pixels to the right, end at 380 in viewport
// coordinates.
int CListViewEx::columnsRightEdge() const {
    return horizontalHeader()->length() - horizontalOffset();
}

void CListViewEx::paintEvent(QPaintEvent* event) {
    // The base table paints first so the highlight extension and focus frame lie on top of the
    // cells.
    QTableView::paintEvent(event);
    if (model() == nullptr || model()->rowCount() == 0)
        return;

    QPainter painter(viewport());
    const int right = columnsRightEdge();
    const int clientWidth = viewport()->width();
    // rowAt gives -1 outside the rows, so an unmatched top clamps to row 0 and an unmatched bottom
    // to the last row.
    int first = rowAt(event->rect().top());
    int last = rowAt(event->rect().bottom());
    if (first < 0)
        first = 0;
    if (last < 0)
        last = model()->rowCount() - 1;

    // The highlight of a selected row reaches the client's right edge.
    if (right < clientWidth && selectionModel() != nullptr) {
        const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
        for (int row = first; row <= last; ++row) {
            // Hidden rows are skipped; with whole-row selection, column 0 stands for the row.
            if (isRowHidden(row) || !selectionModel()->isSelected(model()->index(row, 0)))
                continue;
            painter.fillRect(
                QRect(right, rowViewportPosition(row), clientWidth - right, rowHeight(row)),
                highlight);
        }
    }

    // The focus rectangle surrounds the whole focused row: a dotted frame as
    // report lists draw it, in the row's text colour.
    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid()) {
        const int row = current.row();
        const bool selected = selectionModel() != nullptr && selectionModel()->isSelected(current);
        // The frame starts at the first column's left edge even when scrolled and ends at the
        // columns' right edge or the viewport's, whichever is further.
        const QRect frame(-horizontalOffset(), rowViewportPosition(row),
                          qMax(right, clientWidth) + horizontalOffset(), rowHeight(row));
        QPen pen(palette().color(QPalette::Active,
                                 selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The rect is shrunk by one pixel so the right and bottom lines stay inside the row.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
}

// The focus frame and the highlight reach beyond the cells the control
// repaints by itself (the other columns of the row and the area right of the
// last column), so the rows that change are repainted whole.
void CListViewEx::updateRows(int first, int last) {
    if (first < 0 || last < first)
        return;
    const int top = rowViewportPosition(first);
    // Example: rows 3..4 with 18-pixel rows and no scrolling give top 54 and bottom 90, one
    // 36-pixel strip across the viewport.
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
}

void CListViewEx::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The previous row is repainted to remove its old focus frame.
    if (previous.isValid())
        updateRows(previous.row(), previous.row());
    if (current.isValid())
        updateRows(current.row(), current.row());
}

void CListViewEx::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // Newly selected and newly deselected ranges are both repainted so the extended highlight
    // appears and disappears.
    for (const QItemSelection* part : {&selected, &deselected})
        for (const QItemSelectionRange& range : *part)
            updateRows(range.top(), range.bottom());
}

void CListViewEx::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The focus frame depends on hasFocus, so gaining or losing focus repaints the whole viewport.
    viewport()->update();
}

void CListViewEx::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}
