/*
 * Checks in order: with no list loaded the click is ignored; a column outside Number..Frequency
 * beeps; the main list beeps unless sortMainList is set. Otherwise the column becomes the sort
 * key.
 */
#include "core/view/header_click.h"

#include "core/view/list_columns.h"

namespace cf {

HeaderClick headerClickDecision(bool listLoaded, int logicalColumn, bool mainShown,
                                bool sortMainList) {
    if (!listLoaded)
        return {HeaderClick::Action::Ignore, -1};
    // Only logical columns 0 to 4 carry a sort key; for example, column 6 (symbol rate) beeps.
    if (logicalColumn < ColNumber || logicalColumn > ColFrequency)
        return {HeaderClick::Action::Beep, -1};
    if (mainShown && !sortMainList)
        return {HeaderClick::Action::Beep, -1};
    return {HeaderClick::Action::Sort, logicalColumn};
}

} // namespace cf
