/*
 * Shared helpers for the list-tool verbs: catalogue usage messages, reading --first and --count
 * into a RowRange, checking that range against the shown TV or radio sub-list, and turning
 * tab-separated Latin-1 dialog lines into plain or JSON output. readRowRange checks only the form
 * of the options, and blockInSubList then checks the range against the open list, so a verb calls
 * them in that order. rewriteBlock chains them: it reads the range, opens the first argument,
 * switches to radio on request, selects the block's rows, runs the sort action and saves to the
 * last argument.
 */
#include "cli/list_tools.h"

#include "cli/json.h"
#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace cf::cli {

namespace {

// Larger than any sub-list a file can describe, small enough for int sums.
constexpr int kRowLimit = std::numeric_limits<std::uint16_t>::max();

// The rows the shown sub-list has, never beyond the channel table.
int subListRows(const ChannelStore& store) {
    // With no list shown there are 0 rows, so any range fails the later check.
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return 0;
    const int start = store.shownSubListStart();
    // Rows left in the channel table after the sub-list's start, clamped at 0: a table of 100 with
    // start 90 leaves 10, and start 120 leaves 0 rather than -20.
    const int available = std::max(0, static_cast<int>(list->channels.size()) - start);
    // The stored length counts only up to that remainder: a length of 15 with 10 available gives
    // 10.
    return std::min(static_cast<int>(store.shownSubListLength()), available);
}

} // namespace

int usageText(Invocation& inv, int id) {
    // This overload passes the catalogue text to usageError without going through formatString,
    // unlike the variadic one.
    return inv.usageError(text(inv.global.lang, id));
}

std::optional<int> numberOption(Invocation& inv, const std::string& option, int low, int high,
                                bool& ok) {
    // ok is reset on every call, so a caller must check it after each option; readRowRange does
    // this.
    ok = true;
    // An absent option gives nothing with ok still true, so the caller can supply a default
    // through value_or.
    if (!inv.has(option))
        return std::nullopt;
    const auto n = parseNumber(inv.value(option), low, high);
    // The message names the option with its dashes and the allowed bounds.
    if (!n) {
        ok = false;
        (void)usageText(inv, WholeNumber, ("--" + option).c_str(), low, high);
    }
    return n;
}

std::optional<RowRange> readRowRange(Invocation& inv) {
    bool ok = true;
    RowRange range;
    // An absent --first means row 0.
    range.first = numberOption(inv, "first", 0, kRowLimit, ok).value_or(0);
    if (!ok)
        return std::nullopt;
    // A count of 0 is its own mistake, not a number out of range.
    if (inv.has("count") && parseNumber(inv.value("count"), 0, 0)) {
        (void)usageText(inv, CountZero);
        // parseNumber with the range [0, 0] accepts only spellings of zero such as 0 or 000, so
        // those get CountZero rather than the WholeNumber message that numberOption would give.
        return std::nullopt;
    }
    // An absent --count stays empty, meaning to the end of the sub-list; blockInSubList resolves
    // it.
    range.count = numberOption(inv, "count", 1, kRowLimit, ok);
    if (!ok)
        return std::nullopt;
    return range;
}

void showSubList(Invocation& inv, ChannelStore& store) {
    // The main list is always the one shown, and radioShown picks radio only when --radio was
    // given, otherwise TV.
    store.shown = ShownList::Main;
    store.radioShown = inv.has("radio");
}

std::optional<RowBlock> blockInSubList(Invocation& inv, const ChannelStore& store,
                                       const RowRange& range) {
    const int rows = subListRows(store);
    // An open count runs to the end: with 50 rows and first 10 it becomes 40. A first past the end
    // gives a count below 1, which is refused.
    const int count = range.count.value_or(rows - range.first);
    // With 50 rows, first 48 and count 5 reach row 53, which is past 50, so the range is refused
    // and the message reports rows 48 to 52 of 50.
    if (count >= 1 && range.first + count <= rows)
        return RowBlock{range.first, count};
    (void)usageText(inv, store.radioShown ? RowsOutsideRadio : RowsOutsideTv, range.first,
                    range.first + std::max(count, 1) - 1, rows);
    return std::nullopt;
}

int rewriteBlock(Invocation& inv, SortAction action) {
    // The options' form is checked before the file is opened, so a malformed option exits with
    // kExitUsage without reading the file.
    const auto range = readRowRange(inv);
    if (!range)
        return kExitUsage;
    const auto run = openList(inv, inv.args.front());
    if (!run)
        return kExitFailure;
    Workspace& ws = run->ws;
    // The Radio command switches the workspace before the block is checked, so the check runs
    // against the radio sub-list.
    if (inv.has("radio"))
        (void)ws.run(cmd::Radio);
    const auto block = blockInSubList(inv, ws.store(), *range);
    if (!block)
        return kExitUsage;
    // Every row of the block is selected: first 3 with count 4 gives rows 3, 4, 5 and 6.
    std::vector<int> rows(static_cast<std::size_t>(block->count));
    for (int i = 0; i < block->count; ++i)
        rows[static_cast<std::size_t>(i)] = block->first + i;
    ws.setSelection(std::move(rows));
    // The block lies inside the sub-list, so the action cannot refuse it.
    bool sorted = false;
    // The sort runs inside the SortSelection command, and the output is saved only when the action
    // reports success; otherwise the result is kExitFailure and nothing is written.
    ws.run(cmd::SortSelection,
           [&] { sorted = runSortAction(ws.store(), *block, action, ws.host()); });
    return sorted ? exitStatus(ws.save(inv.args.back())) : kExitFailure;
}

int printResult(Invocation& inv, const std::vector<std::string>& plainLines,
                const std::string& json) {
    if (inv.has("json")) {
        // The JSON form is one line; the plain form writes each line on its own.
        inv.out << json << '\n';
    } else {
        for (const std::string& line : plainLines)
            inv.out << line << '\n';
    }
    return kExitOk;
}

std::string plainLine(std::string_view latin1Line) {
    return latin1ToUtf8(latin1Line);
}

std::string jsonColumns(std::string_view latin1Line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        // Each tab ends a field, and the last field runs from the last tab to the end because
        // substr clamps its length. For example, "a\tb\t" gives three fields: a, b and an empty
        // one.
        const std::size_t tab = latin1Line.find('\t', from);
        fields.push_back(jsonString(latin1ToUtf8(latin1Line.substr(from, tab - from))));
        if (tab == std::string_view::npos)
            break;
        from = tab + 1;
    }
    return jsonArray(fields);
}

} // namespace cf::cli
