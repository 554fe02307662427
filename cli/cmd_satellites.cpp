// satellites FILE: the lines of the satellite list dialog.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/edit/transponder_list.h"

namespace cf::cli {

namespace {

// Reads the list, takes the dialog's lines from satelliteLines for the main list, and builds both
// a plain and a JSON form of each line; printResult gets both and prints one of them.
int runSatellites(Invocation& inv) {
    const auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    std::vector<std::string> lines, json;
    for (const ListChoice& line : satelliteLines(*store, *store->mainList)) {
        lines.push_back(plainLine(line.text));
        // line.value becomes the index and the line's text becomes a JSON array through
        // jsonColumns, giving e.g. {"index":3,"columns":[...]}; both forms always hold the same
        // lines in the same order.
        json.push_back("{\"index\":" + std::to_string(line.value) +
                       ",\"columns\":" + jsonColumns(line.text) + "}");
    }
    return printResult(inv, lines, jsonArray(json));
}

} // namespace

extern const Command satellitesCommand{
    .name = "satellites",
    .synopsis = "FILE",
    .summary = "the lines of the satellite list, one satellite in use a line",
    .options = {{"json", "", "print a JSON array of {index, columns}"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runSatellites,
};

} // namespace cf::cli
