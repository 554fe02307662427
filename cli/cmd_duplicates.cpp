// duplicates FILE: the groups of the duplicates dialog, one group a line.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/edit/duplicates.h"

namespace cf::cli {

namespace {

int runDuplicates(Invocation& inv) {
    auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    showSubList(inv, *store);
    // A group head starts the next group; the dialog's lines follow it.
    std::vector<std::vector<int>> groups;
    for (const DuplicateLine& line : findDuplicates(*store)) {
        if (line.groupHead || groups.empty())
            groups.emplace_back();
        groups.back().push_back(line.row);
    }
    std::vector<std::string> lines, json;
    for (const auto& group : groups) {
        std::string line;
        for (int row : group)
            line += (line.empty() ? "" : " ") + std::to_string(row);
        lines.push_back(line);
        json.push_back(jsonArray(group));
    }
    return printResult(inv, lines, jsonArray(json));
}

} // namespace

extern const Command duplicatesCommand{
    .name = "duplicates",
    .synopsis = "FILE",
    .summary = "groups of rows (0-based) holding the same service on the same transponder",
    .options = {{"radio", "", "search the radio sub-list instead of the TV sub-list"},
                {"json", "", "print a JSON array of the groups, each an array of rows"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runDuplicates,
};

} // namespace cf::cli
