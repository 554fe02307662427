#pragma once
// The table model of CRowListView: hands out the texts cf::ListRows computed
// when the rows were filled; painting never recomputes them. The row count
// the view sees changes only through reset(), so rows rebuilt in core show up
// as one reset of the model.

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
    void setHeaderLanguage(cf::Lang lang);

    // The rows or the columns were rebuilt: the view shows them anew.
    void reset(const cf::VisibleColumns& columns);
    // The row count the view was last reset to.
    int shownCount() const { return count_; }
    // Texts of rows first..last (all visible columns) changed.
    void rowsChanged(int first, int last);

private:
    const cf::ListRows& rows_;
    int count_ = 0;
    cf::VisibleColumns columns_;
    cf::Lang headerLang_ = cf::Lang::English;
};
