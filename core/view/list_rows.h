#pragma once
// The rows of the channel list view, without any window: one RowItem per row
// of the shown sub-list. Each row holds, as plain integers, the slot it shows
// and its number label; the texts the view paints are formatted from those
// once per refill and handed out on demand, so painting never recomputes them.

#include "core/model/channel_store.h"
#include "core/view/list_columns.h"
#include "core/view/view_options.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cf {

class RowItem {
public:
    std::int16_t rowIndex = 0; // row position when the texts were last computed
    std::uint8_t spare = 0;
    std::uint8_t mark = 0; // 0 normal, 2 = text drawn in red

    // Position in the shown sub-list of the slot this row shows.
    int subListSlot() const { return subListSlot_; }
    // The number label of the "No." column (1-based); what renumbering sets and
    // what "Switch to this channel" tunes while the numbers are unsorted.
    int label() const { return label_; }
    // Text of a visible column; visible column 0 is the label as text.
    const std::string& text(int visibleColumn) const {
        return texts_[static_cast<std::size_t>(visibleColumn)];
    }

private:
    friend class ListRows;
    int subListSlot_ = 0;
    int label_ = 0;
    std::array<std::string, kColumnCount> texts_; // visible columns in visible order
};

inline constexpr std::uint8_t kMarkRed = 2;

// Slot (absolute channel table index) -> true when the main list's channel in
// that slot has no equal channel in the update list's same sub-list.
using MissingFromUpdate = std::function<bool(int slot)>;

class ListRows {
public:
    // Shows the TV (radio false) or radio sub-list of the shown list: sets
    // radioShown, recreates the rows only when the sub-list length differs from
    // the row count (row i shows sub-list slot i and is labelled i + 1),
    // renumbers when asked and fills every row. Returns true when the rows
    // were recreated.
    bool rebuildList(ChannelStore& store, bool radio, bool renumber, const ViewOptions& options,
                     const MissingFromUpdate& missingFromUpdate = {});

    // Recompute texts and mark of one row / of all rows / of rows first..last
    // (clamped to the rows); the labels are left alone (only renumberRows and
    // setLabel change them).
    void fillRow(const ChannelStore& store, int row, const ViewOptions& options,
                 const MissingFromUpdate& missingFromUpdate = {});
    void fillRows(const ChannelStore& store, const ViewOptions& options,
                  const MissingFromUpdate& missingFromUpdate = {});
    void fillRows(const ChannelStore& store, int first, int last, const ViewOptions& options,
                  const MissingFromUpdate& missingFromUpdate = {});

    // Label of row i becomes i + 1 for every row; clears numbersUnsorted.
    void renumberRows(ChannelStore& store);
    // Gives one row another label (a sort carries labels along with channels).
    void setLabel(int row, int label);
    // Row i shows sub-list slot i again, after a sort moved the records into
    // the row order.
    void showSlotsInRowOrder();
    // The row's label; 0 for a row out of range.
    int label(int row) const { return validRow(row) ? item(row).label() : 0; }

    // Absolute slot of the channel table a row shows; -1 for a row out of range.
    [[nodiscard]] int slotOf(const ChannelStore& store, int row) const;
    // True when the row's slot holds no channel: a free slot, a slot beyond the
    // table, or a row out of range.
    [[nodiscard]] bool slotFree(const ChannelStore& store, int row) const;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }
    const RowItem& item(int row) const { return *rows_[static_cast<std::size_t>(row)]; }
    RowItem& item(int row) { return *rows_[static_cast<std::size_t>(row)]; }
    // The row items in row order; a row sort may permute them.
    std::vector<std::unique_ptr<RowItem>>& items() { return rows_; }

    // Text of a visible column; empty for a column above 11 or a row out of range.
    const std::string& text(int row, int visibleColumn) const;
    // The number column text (visible column 0) of a row.
    const std::string& numberText(int row) const { return text(row, 0); }

    // The column layout the texts were last filled with.
    const VisibleColumns& columns() const { return columns_; }

private:
    void fillOne(const ChannelStore& store, const ListTables& list, bool updateExists, int row,
                 const ViewOptions& options, const MissingFromUpdate& missingFromUpdate);

    std::vector<std::unique_ptr<RowItem>> rows_;
    VisibleColumns columns_;
};

} // namespace cf
