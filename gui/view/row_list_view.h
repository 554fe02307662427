#pragma once
// CRowListView: the main window's channel list (one row per slot of the shown
// sub-list). The row texts, numbers and marks live in cf::ListRows (core);
// this class shows them, paints them and turns mouse and keys into commands.
//
// Public API used by the main frame. The implementation may add members.

#include "core/model/channel_store.h"
#include "core/view/view_options.h"

#include "gui/view/list_view_ex.h"

#include <vector>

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
    void fillRow(int row);        // recompute one row's texts and mark, repaint it
    void fillAllRows();
    void renumberRows();          // number column 1, 2, 3 ...; clears numbersUnsorted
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

    // Columns: the visible-column mask changed, default widths, persistence.
    void applyColumnSelection();
    void resetDefaultColumnWidths();
    void readColumnWidths(const cf::SettingsStore& settings);
    void storeColumnWidths(cf::SettingsStore& settings);
    void retranslate(); // headers after a language change

    // Ends a pending row pick mode (move / swap target), restoring the cursor.
    void endRowPickMode();

Q_SIGNALS:
    // A row command chosen by context menu, key or double click
    // (cf::cmd::EditChannel, SwitchToChannel, ...). The frame carries it out;
    // currentRow() is already set.
    void rowCommand(int commandId);
    // Right double click: switch the box to this channel number (row + 1).
    void switchToChannelNumber(int number);
    // The selection or the current row changed (menu enable rules).
    void selectionStateChanged();
    // The list changed (listModified was set by a move).
    void listEdited();
};
