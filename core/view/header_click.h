#pragma once
// What a click on a column header of the list view does.

namespace cf {

struct HeaderClick {
    // Sort: sort the whole shown sub-list by `key`.
    enum class Action { Ignore, Beep, Sort };
    Action action = Action::Ignore;
    int key = -1; // sort key (the logical column) of a keyed column
    bool operator==(const HeaderClick&) const = default;
};

// Only while a list is loaded; columns beyond "Frequency" have no sort key, and
// the main list sorts only with "SortMainList": otherwise the system beep.
HeaderClick headerClickDecision(bool listLoaded, int logicalColumn, bool mainShown,
                                bool sortMainList);

} // namespace cf
