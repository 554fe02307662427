// transponders FILE [--unused]: the lines of the transponder list dialog.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/edit/transponder_list.h"

namespace cf::cli {

namespace {

// Lists the transponder lines of the main list; with --unused, each line whose transponder
// transponderInUse reports as in use is skipped, so only transponders that no channel refers to
// remain.
int runTransponders(Invocation& inv) {
    const auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    // transponderLines and transponderInUse both read this same main list, so line.value is an
    // index that the in-use test understands.
    const ListTables& list = *store->mainList;
    std::vector<std::string> lines, json;
    for (const ListChoice& line : transponderLines(*store, list)) {
        // "Delete unused" would free exactly these.
        if (inv.has("unused") && transponderInUse(list, line.value))
            continue;
        lines.push_back(plainLine(line.text));
        // Each kept line gives an object with line.value as its index and its text split into
        // columns, e.g. {"index":7,"columns":[...]}; the plain and JSON forms always hold the same
        // lines.
        json.push_back("{\"index\":" + std::to_string(line.value) +
                       ",\"columns\":" + jsonColumns(line.text) + "}");
    }
    return printResult(inv, lines, jsonArray(json));
}

} // namespace

extern const Command transpondersCommand{
    .name = "transponders",
    .synopsis = "FILE",
    .summary = "the lines of the transponder list, one transponder in use a line",
    .options = {{"unused", "", "only the transponders no channel refers to"},
                {"json", "", "print a JSON array of {index, columns}"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runTransponders,
};

} // namespace cf::cli
