// find FILE (--name TEXT | --frequency F [--satellite N]): every row of the
// sub-list the find dialog would stop at, in row order.

#include "cli/json.h"
#include "cli/list_tools.h"
#include "core/edit/find.h"
#include "core/ui/list_host.h"
#include "core/ui/quiet_prompter.h"

namespace cf::cli {

namespace {

// The rows "Find next" visits from the top until it comes round again.
std::vector<int> everyHit(const ChannelStore& store, FindState state) {
    std::vector<int> rows;
    QuietPrompter quiet; // no hit at all is an empty answer, not a message
    while (const std::optional<int> hit = findNext(store, state, quiet, quietHost())) {
        if (!rows.empty() && *hit <= rows.back())
            break;
        rows.push_back(*hit);
    }
    return rows;
}

int runFind(Invocation& inv) {
    const bool byName = inv.has("name");
    const bool byFrequency = inv.has("frequency");
    if (byName && byFrequency)
        return usageText(inv, FindKeysTogether);
    if (!byName && !byFrequency)
        return usageText(inv, FindKeyMissing);
    if (inv.has("satellite") && !byFrequency)
        return usageText(inv, SatelliteWithoutFrequency);
    bool ok = true;
    const std::optional<int> satellite = numberOption(inv, "satellite", 1, 65535, ok);
    if (!ok)
        return kExitUsage;
    // The dialog checks its frequency field in both modes; a name search
    // leaves it at the value the dialog starts with.
    const std::string frequency =
        byFrequency ? inv.value("frequency") : std::to_string(FindDialogMemory{}.frequency);
    const FindDialogRead read = readFindDialog(inv.global.lang, inv.value("name"), frequency);
    if (!read.ok())
        return inv.usageError(read.message.text);

    auto store = readList(inv, inv.args.front());
    if (!store)
        return kExitFailure;
    showSubList(inv, *store);
    FindState state;
    if (byName) {
        startNameSearch(state, read.text, inv.has("match-case"));
    } else {
        // The satellites the dialog offers are the slots of the list.
        const auto choices = findSatelliteChoices(*store, inv.global.lang);
        const int index = satellite ? *satellite - 1 : -1;
        if (satellite && satelliteChoiceFor(choices, index) == 0)
            return usageText(inv, SatelliteRange, static_cast<int>(choices.size()) - 1);
        startFrequencySearch(state, read.frequency, index);
    }
    const std::vector<int> rows = everyHit(*store, state);
    std::vector<std::string> lines;
    for (int row : rows)
        lines.push_back(std::to_string(row));
    return printResult(inv, lines, jsonArray(rows));
}

} // namespace

// Not "findCommand": that name is the table's look-up of a verb.
extern const Command findRowsCommand{
    .name = "find",
    .synopsis = "FILE",
    .summary = "rows (0-based) of the sub-list whose channel matches a name or a frequency",
    .options = {{"name", "TEXT", "channels whose name contains TEXT (letter case ignored)"},
                {"match-case", "", "with --name: letter case must match"},
                {"frequency", "F", "channels on a transponder of frequency F"},
                {"satellite", "N", "with --frequency: only on satellite number N"},
                {"radio", "", "search the radio sub-list instead of the TV sub-list"},
                {"json", "", "print a JSON array of the rows"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runFind,
};

} // namespace cf::cli
