#pragma once
// What the verbs of the editor's list tools share: their usage messages, the
// sub-list and block of rows they work on, and the plain and JSON forms of
// the lines the editor's dialogs show.
//
// Rows are 0-based positions in the TV or radio sub-list, in the plain and
// the JSON output alike; the dialogs' own lines keep their numbers.

#include "cli/verbs.h"
#include "core/edit/sort.h"
#include "core/text/catalogue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf::cli {

// The list tools' own messages in the catalogue.
enum ListToolText : int {
    KeyChoice = 61500,     // --key takes name, satellite or frequency
    KeyMissing = 61501,    // sort without --key
    WholeNumber = 61502,   // "%s takes a whole number from %d to %d."
    CountZero = 61503,     // --count 0
    RowsOutsideTv = 61504, // "Rows %d to %d ... TV sub-list of %d rows ..."
    RowsOutsideRadio = 61505,
    FindKeyMissing = 61506, // neither --name nor --frequency
    FindKeysTogether = 61507,
    SatelliteWithoutFrequency = 61508,
    SatelliteRange = 61509, // "%d" is the highest satellite number
    AddWithRemove = 61510,
    FavouritesArguments = 61511, // "%s" is --add or --remove
    EntryOutside = 61513,        // entry, list, part name, entries in the part
    NoFavouritesToEdit = 61514,
    SomeNotAdded = 61515, // added, asked for
};

// The catalogue text as a usage error (exit status 2) in the run's language.
int usageText(Invocation& inv, int id);
template <typename... Args> int usageText(Invocation& inv, int id, Args... args) {
    return inv.usageError(formatString(text(inv.global.lang, id).data(), args...));
}

// A whole number option in [low, high]: nothing when it was not given, a
// usage error (already printed, ok false) when it is not such a number.
std::optional<int> numberOption(Invocation& inv, const std::string& option, int low, int high,
                                bool& ok);

// --first ROW and --count N as typed; the default is the whole sub-list.
struct RowRange {
    int first = 0;
    std::optional<int> count; // nothing: to the end of the sub-list
};
// Checks the form of --first/--count (a count of 0 is refused here);
// nothing after printing the usage error.
std::optional<RowRange> readRowRange(Invocation& inv);

// Makes the store show its TV or (--radio) radio sub-list, as the editor
// does before its tools work on the shown rows.
void showSubList(Invocation& inv, ChannelStore& store);

// The rows of the range in the shown sub-list; nothing after a usage error
// when they reach outside it.
std::optional<RowBlock> blockInSubList(Invocation& inv, const ChannelStore& store,
                                       const RowRange& range);

// "VERB FILE OUT [--radio] [--first ROW --count N]": runs the sort dialog's
// action on the block and writes OUT.
int rewriteBlock(Invocation& inv, SortAction action);

// Prints the verb's result: the JSON text with --json, else the plain lines.
int printResult(Invocation& inv, const std::vector<std::string>& plainLines,
                const std::string& json);

// A dialog line (ISO-8859-1, fields separated by tabs) as UTF-8 for the plain
// form, and as the JSON array of its fields as the dialog's columns show them.
std::string plainLine(std::string_view latin1Line);
std::string jsonColumns(std::string_view latin1Line);

} // namespace cf::cli
