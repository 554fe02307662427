#pragma once
// The shown sub-list as a file: fixed-column text laid out like the
// printout, or CSV (RFC 4180, UTF-8, a header row) with the same columns.

#include "core/io/list_line.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <string>
#include <string_view>
#include <vector>

namespace cf {

enum class ExportFormat { Text, Csv };

// The file type a name asks for: ".csv" (any letter case) is CSV, anything
// else text.
[[nodiscard]] ExportFormat exportFormatOfPath(std::string_view path);

// Header line, dash line and one line per row, each ended by CR LF; UTF-8.
[[nodiscard]] std::string exportText(const ChannelStore& store, const ListTables& list,
                                     const ListLineOptions& options,
                                     const std::vector<ListLineRow>& rows);
// A header row and one row per channel, each ended by CR LF; UTF-8.
[[nodiscard]] std::string exportCsv(const ChannelStore& store, const ListTables& list,
                                    const ListLineOptions& options,
                                    const std::vector<ListLineRow>& rows);
// One CSV field: quoted when it holds a comma, a quote, CR or LF (quotes doubled).
[[nodiscard]] std::string csvField(std::string_view value);

// Writes the rows of the shown list to path in the given format, replacing
// the file only when the whole export is written (writeFileReported: 106
// when the file cannot be created, 107 when writing fails, the previous
// file unchanged). An empty path does nothing (Failed, no message).
Outcome exportList(const ChannelStore& store, const ListLineOptions& options,
                   const std::vector<ListLineRow>& rows, const std::string& path,
                   ExportFormat format, Prompter& prompter);

} // namespace cf
