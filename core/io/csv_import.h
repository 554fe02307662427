#pragma once
// Reading back the CSV the export writes (or a spreadsheet's edit of it):
// each row is matched to a channel of the main list's TV or radio sub-list,
// by service id, frequency and polarisation where the row has them, else by
// name; the matched channels take the rows' order and names. Nothing else of
// a channel changes. Rows that match no channel are left out and listed.

#include "core/io/csv_reader.h"
#include "core/model/channel_store.h"
#include "core/text/catalogue.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <string>
#include <string_view>
#include <vector>

namespace cf {

// A row that matched no channel: its line and its name cell (UTF-8, may be empty).
struct CsvUnmatchedRow {
    int line = 0;
    std::string name;
    bool operator==(const CsvUnmatchedRow&) const = default;
};

struct CsvRename {
    int position = 0; // in the sub-list
    std::string name; // ISO-8859-1
    bool operator==(const CsvRename&) const = default;
};

// What the CSV asks of the sub-list.
struct CsvImportPlan {
    std::vector<int> positions; // matched channels' sub-list positions, in the rows' order
    std::vector<CsvRename> renames;
    std::vector<CsvUnmatchedRow> unmatched;
};

// Why a CSV was refused: the message id and its finished text.
struct CsvImportError {
    int id = 0;
    std::string text;
};

// Works out the plan for the main list's sub-list; false with the error
// (texts in lang) when the CSV is malformed or cannot be matched at all.
[[nodiscard]] bool planCsvImport(const ChannelStore& store, bool radio, std::string_view csv,
                                 Lang lang, CsvImportPlan& plan, CsvImportError& error);

// Renames and reorders the sub-list as the plan says. Marks the list
// modified and reports the rows when anything changed.
void applyCsvImport(ChannelStore& store, bool radio, const CsvImportPlan& plan, ListHost& host);

// Reads the CSV file at path and applies it to the main list's shown
// sub-list: a file that cannot be read or a malformed CSV is reported
// (nothing changed, Failed); rows that match no channel are reported with
// their number and the first few of them; the status text says how many
// channels were ordered and renamed. unmatched (when not null) receives
// every row that matched nothing.
Outcome importCsvFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                      ListHost& host, std::vector<CsvUnmatchedRow>* unmatched = nullptr);

// How many unmatched rows the message names.
inline constexpr std::size_t kCsvUnmatchedShown = 5;

} // namespace cf
