#pragma once
// CRowListView: the main window's channel list (one row per slot of the shown
// sub-list). The rows, their texts, numbers and marks, the selection and the
// row gestures' rules live in the workspace (core); this class paints the
// rows, keeps the workspace told of the selection and the scrolling, and
// turns mouse and keys into workspace commands.

#include "core/app/workspace.h"
#include "core/text/catalogue.h"
#include "core/view/column_widths.h"
#include "core/view/list_rows.h"
#include "core/view/row_rules.h"

#include "gui/view/list_view_ex.h"

#include <QCursor>
#include <QPoint>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class RowListModel;

namespace cf {
class SettingsStore;
} // namespace cf

class CRowListView : public CListViewEx {
    Q_OBJECT
public:
    explicit CRowListView(cf::Workspace& workspace, QWidget* parent = nullptr);
    ~CRowListView() override;

    // What the workspace reports about its rows.
    // The rows were rebuilt: shown anew, nothing selected, at the top.
    void showNewRows();
    // Rows first..last (clamped) were refilled: repaint them.
    void refreshRows(int first, int last);
    // Exactly these rows selected; `current` focused and scrolled into view
    // (-1 or a row out of range: the focus stays).
    void selectRows(const std::vector<int>& rows, int current);
    // Make the row visible and give it the focus; the selection stays.
    void scrollToRowAndFocus(int row);
    // The visible columns changed.
    void applyColumnSelection();
    // The header's sort arrow shows the workspace's header sort (after every
    // command: the document changed).
    void updateSortIndicator();
    // Ends every gesture on the rows in progress: a row drag and the move
    // cursor of the row pick (the workspace ended the pick itself).
    void endGestures();

    const cf::ListRows& rows() const { return ws_.rows(); }

    // Selection and scrolling as the control has them.
    std::vector<int> selectedRows() const;
    int currentRow() const { return ws_.selection().current; }
    void setCurrentRow(int row);
    int topRow() const;
    int rowsPerPage() const;

    // Columns: default widths, persistence, header language.
    void resetDefaultColumnWidths();
    void readColumnWidths(const cf::SettingsStore& settings);
    void storeColumnWidths(cf::SettingsStore& settings);
    void retranslate();

    cf::RowPickMode rowPickMode() const { return ws_.pickMode(); }
    using DragState = cf::RowDrag::State;
    DragState dragState() const { return drag_.state(); }
    // The line that shows where dragged channels land, in viewport
    // coordinates; -1 while none is shown (no drag, or a drop that would
    // change nothing).
    int dropLineY() const;

    // Context menu 136 for a row (main or update pop-up) with the enable
    // states applied; each action carries its command id as data.
    std::unique_ptr<QMenu> buildContextMenu(int row);

    // The clock type-ahead times its keys with (tests give their own).
    using Clock = std::function<std::chrono::milliseconds()>;
    void setTypeAheadClock(Clock clock) { clock_ = std::move(clock); }

    const cf::ColumnWidths& columnWidths() const { return widths_; }
    // The move cursor (resource 104).
    static QCursor moveCursor();

Q_SIGNALS:
    // A row command chosen by context menu, key or double click
    // (cf::cmd::EditChannel, SwitchToChannel, ...). The frame runs it;
    // currentRow() is already set.
    void rowCommand(int commandId);
    // Right double click: switch the box to this channel number (row + 1).
    void switchToChannelNumber(int number);
    // The selection or the current row changed (the command states follow).
    void selectionStateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The list's type-ahead replaces the control's search.
    void keyboardSearch(const QString&) override {}
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cf::Lang headerLanguage() const;
    void applyColumnWidths();
    void takeColumnWidths();
    void headerClicked(int visibleColumn);
    void runGesture(int command, const cf::Gesture& gesture);
    void reportSelection();
    void reportViewport();
    void showMoveCursor();
    void restoreCursor();
    void showContextMenu();
    bool typeAheadKey(QKeyEvent* event);
    void setDropTarget(int row);

    cf::Workspace& ws_;
    RowListModel* model_ = nullptr;
    cf::ColumnWidths widths_;
    cf::RowDrag drag_;
    // The row under the pointer while dragging (-1: below the rows).
    static constexpr int kNoDrop = -2;
    int dropTarget_ = kNoDrop;
    bool settingSortIndicator_ = false;

    bool moveCursorShown_ = false;
    bool hadOwnCursor_ = false;
    QCursor savedCursor_;

    // The context menu waits for the double-click interval, so that a right
    // double click can reach the view instead of the menu.
    Clock clock_;

    QTimer contextTimer_;
    int contextRow_ = -1;
    QPoint contextPos_;
};
