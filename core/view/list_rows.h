#pragma once
// The rows of the channel list view, without any window: one RowItem per row
// of the shown sub-list holding the texts the view paints. Texts are computed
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

struct RowItem {
    std::int16_t rowIndex = 0; // row position when the texts were last computed
    std::uint8_t spare = 0;
    std::uint8_t mark = 0;                       // 0 normal, 2 = text drawn in red
    std::array<std::string, kColumnCount> texts; // visible columns in visible order
};

inline constexpr std::uint8_t kMarkRed = 2;

// Slot (absolute channel table index) -> true when the main list's channel in
// that slot has no equal channel in the update list's same sub-list.
using MissingFromUpdate = std::function<bool(int slot)>;

class ListRows {
public:
    // Shows the TV (radio false) or radio sub-list of the shown list: sets
    // radioShown, recreates the rows only when the sub-list length differs from
    // the row count (new rows are numbered by position), renumbers when asked
    // and fills every row. Returns true when the rows were recreated.
    bool rebuildList(ChannelStore& store, bool radio, bool renumber, const ViewOptions& options,
                     const MissingFromUpdate& missingFromUpdate = {});

    // Recompute texts and mark of one row / of all rows; the number column is
    // left alone (only renumberRows changes it).
    void fillRow(const ChannelStore& store, int row, const ViewOptions& options,
                 const MissingFromUpdate& missingFromUpdate = {});
    void fillRows(const ChannelStore& store, const ViewOptions& options,
                  const MissingFromUpdate& missingFromUpdate = {});
    void fillRows(const ChannelStore& store, int first, int last, const ViewOptions& options,
                  const MissingFromUpdate& missingFromUpdate = {});

    // Number text of row i becomes i + 1 for every row; clears numbersUnsorted.
    void renumberRows(ChannelStore& store);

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
