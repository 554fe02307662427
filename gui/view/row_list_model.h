#pragma once
// The table model of CRowListView: hands out the texts cf::ListRows computed
// when the rows were filled; painting never recomputes them.

#include "core/text/catalogue.h"
#include "core/view/list_columns.h"

#include <QAbstractTableModel>

namespace cf {
class ListRows;
}

class RowListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RowListModel(const cf::ListRows& rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const cf::VisibleColumns& columns() const { return columns_; }
    void setColumns(const cf::VisibleColumns& columns) { columns_ = columns; }
    void setHeaderLanguage(cf::Lang lang);

    // Wrap a change of the row or column count.
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    // Texts of rows first..last (all visible columns) changed.
    void rowsChanged(int first, int last);
    void numbersChanged();

private:
    const cf::ListRows& rows_;
    cf::VisibleColumns columns_;
    cf::Lang headerLang_ = cf::Lang::English;
};
