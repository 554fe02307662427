#pragma once
// CRowListView: the main window's channel list (one row per slot of the shown
// sub-list). The row texts, numbers and marks live in cf::ListRows (core);
// this class shows them, paints them and turns mouse and keys into commands.
//
// Public API used by the main frame. The implementation may add members.

#include "core/edit/move.h"
#include "core/model/channel_store.h"
#include "core/text/catalogue.h"
#include "core/view/column_widths.h"
#include "core/view/list_rows.h"
#include "core/view/row_rules.h"
#include "core/view/view_options.h"

#include "gui/view/list_view_ex.h"

#include <QCursor>
#include <QPoint>
#include <QTimer>

#include <functional>

#include <memory>
#include <vector>

class QMenu;
class RowListModel;

namespace cf {
class SettingsStore;
class Prompter;
class ListRows;
} // namespace cf

class CRowListView : public CListViewEx {
    Q_OBJECT
public:
    CRowListView(cf::ChannelStore& store, const cf::ViewOptions& options, cf::Prompter& prompter,
                 QWidget* parent = nullptr);
    ~CRowListView() override;

    // Make the view show the TV (radio false) or radio sub-list of the shown list.
    void rebuildList(bool radio, bool renumber);
    void fillRow(int row); // recompute one row's texts and mark, repaint it
    void fillAllRows();
    // Rows first..last (clamped) changed in the store: refill and repaint them.
    void refreshRows(int first, int last);
    void renumberRows(); // labels 1, 2, 3 ...; clears numbersUnsorted
    cf::ListRows& rows();

    // Selection and scrolling.
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void setCurrentRow(int row);
    void clearSelectionAndScrollTop();
    int topRow() const;
    int rowsPerPage() const;
    void scrollToRowAndFocus(int row); // make the row visible and give it the focus
    void selectAllRows();

    // Opens one step of the edit history for a move or swap the rows carry
    // out themselves (the step ends with the returned object).
    using StepOpener = std::function<std::shared_ptr<void>(int stepName)>;
    void setStepOpener(StepOpener opener) { stepOpener_ = std::move(opener); }
    // Exactly these rows selected; `current` focused and scrolled into view
    // (-1 or a row out of range: the focus stays).
    void selectRows(const std::vector<int>& rows, int current);

    // Columns: the visible-column mask changed, default widths, persistence.
    void applyColumnSelection();
    void resetDefaultColumnWidths();
    void readColumnWidths(const cf::SettingsStore& settings);
    void storeColumnWidths(cf::SettingsStore& settings);
    void retranslate(); // headers after a language change

    // Ends a pending row pick mode (move / swap target), restoring the cursor.
    void endRowPickMode();
    // Ends every gesture on the rows in progress: a row drag and the row pick
    // mode (before an operation changes the list under them).
    void endGestures();

    // --- Additions beyond the frame's API -------------------------------

    // Enters the move / swap target mode; the next left click picks the target.
    void startRowPickMode(cf::RowPickMode mode, int sourceRow);
    cf::RowPickMode rowPickMode() const { return pickMode_; }
    int pickSourceRow() const { return pickSource_; }

    using DragState = cf::RowDrag::State;
    DragState dragState() const { return drag_.state(); }
    // Ends a row drag in progress (box commands do this before they start).
    void cancelDrag();

    // Context menu 136 for a row (main or update pop-up) with the enable
    // states applied; each action carries its command id as data.
    std::unique_ptr<QMenu> buildContextMenu(int row);

    const cf::ColumnWidths& columnWidths() const { return widths_; }
    // The move cursor (resource 104).
    static QCursor moveCursor();

Q_SIGNALS:
    // A row command chosen by context menu, key or double click
    // (cf::cmd::EditChannel, SwitchToChannel, ...). The frame carries it out;
    // currentRow() is already set. For MoveChannels / SwapChannels the view
    // has already entered the row pick mode.
    void rowCommand(int commandId);
    // Right double click: switch the box to this channel number (row + 1).
    void switchToChannelNumber(int number);
    // The selection or the current row changed (menu enable rules).
    void selectionStateChanged();
    // The list changed (listModified was set by a move).
    void listEdited();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    cf::Lang headerLanguage() const;
    cf::RowContext rowContext(int row) const;
    void applyColumnWidths();
    void takeColumnWidths();
    void headerClicked(int visibleColumn);
    void sortByColumnKey(int key);
    void completeRowPick(int targetRow);
    void moveRow(int sourceRow, int targetRow);
    void showMoveCursor();
    void restoreCursor();
    void showContextMenu();
    void notAvailable();

    cf::ChannelStore& store_;
    StepOpener stepOpener_;
    const cf::ViewOptions& options_;
    cf::Prompter& prompter_;
    std::unique_ptr<cf::ListRows> rows_;
    RowListModel* model_ = nullptr;
    cf::ColumnWidths widths_;
    // Main-list rows whose channel the update list lacks are drawn red; the
    // rule is core's.
    cf::MissingFromUpdate missing_;

    int currentRow_ = -1;
    cf::RowDrag drag_;

    cf::RowPickMode pickMode_ = cf::RowPickMode::None;
    int pickSource_ = -1;

    bool moveCursorShown_ = false;
    bool hadOwnCursor_ = false;
    QCursor savedCursor_;

    // The context menu waits for the double-click interval, so that a right
    // double click can reach the view instead of the menu.
    QTimer contextTimer_;
    int contextRow_ = -1;
    QPoint contextPos_;
};
