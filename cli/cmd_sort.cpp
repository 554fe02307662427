// sort FILE OUT --key name|satellite|frequency: the editor's "Sort Selection"
// on a block of rows of the TV or radio sub-list.

#include "cli/list_tools.h"

namespace cf::cli {

namespace {

// Pairs a word accepted by --key with the sort action it selects.
struct KeyName {
    const char* name;
    SortAction action;
};
constexpr KeyName kKeys[] = {{"name", SortAction::ByName},
                             {"satellite", SortAction::BySatellite},
                             {"frequency", SortAction::ByFrequency}};

// A missing --key and a word not found in kKeys give different usage texts.
int runSort(Invocation& inv) {
    if (!inv.has("key"))
        return usageText(inv, KeyMissing);
    for (const KeyName& key : kKeys) {
        // The comparison is exact and case-sensitive, so "--key Name" matches no entry and ends in
        // the KeyChoice usage text.
        if (inv.value("key") == key.name)
            return rewriteBlock(inv, key.action);
    }
    return usageText(inv, KeyChoice);
}

} // namespace

extern const Command sortCommand{
    .name = "sort",
    .synopsis = "FILE OUT",
    .summary = "sort rows of the TV or radio sub-list as \"Sort Selection\" does, save OUT",
    .options = {{"key", "name|satellite|frequency", "what to sort by (needed)"},
                {"radio", "", "work on the radio sub-list instead of the TV sub-list"},
                {"first", "ROW", "first row of the block, 0-based (default 0)"},
                {"count", "N", "rows in the block (default: to the end of the sub-list)"}},
    .minArgs = 2,
    .maxArgs = 2,
    .run = runSort,
};

} // namespace cf::cli
