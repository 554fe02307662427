#pragma once
// CListViewEx: an owner-drawn report list with full-row selection that stays
// visible without the focus, per-row text colour, per-column alignment and
// elided text. CRowListView adds the channel columns and the mouse handling.

#include <QTableView>

class CListViewEx : public QTableView {
    Q_OBJECT
public:
    explicit CListViewEx(QWidget* parent = nullptr);
};
