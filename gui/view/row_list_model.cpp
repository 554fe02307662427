/*
 * Presents cf::ListRows as a Qt table: each cell's text, its column alignment and the row mark are
 * read straight from the rows object, and view columns are mapped to logical columns through the
 * stored cf::VisibleColumns. The row count the view sees is the count_ captured in reset(). data
 * therefore checks a row against both that count and rows_.validRow. Headers come from the
 * catalogue in the language set by setHeaderLanguage.
 */
#include "gui/view/row_list_model.h"

#include "core/text/catalogue.h"
#include "core/view/list_rows.h"
#include "gui/view/list_view_ex.h"

namespace {

// Left, and any value the switch does not list, end at AlignLeft.
Qt::Alignment alignmentOf(int logicalColumn) {
    switch (cf::columnAlignment(logicalColumn)) {
    case cf::ColumnAlign::Centre:
        return Qt::AlignHCenter;
    case cf::ColumnAlign::Right:
        return Qt::AlignRight;
    case cf::ColumnAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

RowListModel::RowListModel(const cf::ListRows& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int RowListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.count();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ || !rows_.validRow(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string& t = rows_.text(index.row(), index.column());
        // Cell texts are taken byte for byte as Latin-1, while header texts are read as UTF-8.
        return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
    }
    case Qt::TextAlignmentRole:
        // The delegate keeps only the horizontal part of this value.
        return int(alignmentOf(columns_.logical(index.column())) | Qt::AlignVCenter);
    case listview::MarkRole:
        return int(rows_.item(index.row()).mark);
    default:
        return {};
    }
}

QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const int logical = columns_.logical(section);
    // A negative logical column gets no header.
    if (logical < 0)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(cf::columnHeader(headerLang_, logical));
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(logical) | Qt::AlignVCenter);
    return {};
}

void RowListModel::setHeaderLanguage(cf::Lang lang) {
    headerLang_ = lang;
    // With no columns there is no section range to report.
    if (columns_.count() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns_.count() - 1);
}

void RowListModel::rowsChanged(int first, int last) {
    first = qMax(first, 0);
    // Example: rowsChanged(0, 99) with 40 rows shown emits dataChanged for rows 0..39 only.
    last = qMin(last, rowCount() - 1);
    if (first > last || columns_.count() == 0)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, columns_.count() - 1));
}

void RowListModel::reset(const cf::VisibleColumns& columns) {
    beginResetModel();
    columns_ = columns;
    // count_ changes between begin and end, so the view never sees a count that does not match the
    // data.
    count_ = rows_.rowCount();
    endResetModel();
}
