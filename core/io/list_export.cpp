/*
 * Builds the text or CSV form of the shown sub-list and writes it. exportList takes the shown list
 * and builds the whole file in memory with exportText or exportCsv. Both take their lines from
 * list_line and pass each through latin1ToUtf8 before ending it with CR LF. The finished content
 * goes to writeFileReported in one call.
 */
#include "core/io/list_export.h"

#include "core/model/file_write.h"
#include "core/model/text_helpers.h"

#include <cctype>

namespace cf {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Each cell is converted before csvField decides on quoting, so the check sees the final bytes.
void appendCsvRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(latin1ToUtf8(cells[i]));
    }
    out += kLineEnd;
}

} // namespace

// Only the last four characters count, lowercased: "list.CSV" is Csv, while "list.csv.txt" and any
// path shorter than four characters are Text.
ExportFormat exportFormatOfPath(std::string_view path) {
    if (path.size() < 4)
        return ExportFormat::Text;
    std::string ext(path.substr(path.size() - 4));
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".csv" ? ExportFormat::Csv : ExportFormat::Text;
}

// Example: say "hi" becomes "say ""hi"""; a value with no comma, quote, CR or LF is returned
// unchanged, an empty one included.
std::string csvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string exportText(const ChannelStore& store, const ListTables& list,
                       const ListLineOptions& options, const std::vector<ListLineRow>& rows) {
    std::string out;
    // A size guess only: about 120 bytes per line for the rows plus the header and dash lines.
    out.reserve((rows.size() + 2) * 120);
    out += latin1ToUtf8(listHeaderLine(options));
    out += kLineEnd;
    // The dash line holds only dashes, so it is appended without conversion.
    out += listDashLine(options);
    out += kLineEnd;
    for (const ListLineRow& r : rows) {
        out += latin1ToUtf8(formatListLine(store, list, options, r.slot, r.number));
        out += kLineEnd;
    }
    return out;
}

std::string exportCsv(const ChannelStore& store, const ListTables& list,
                      const ListLineOptions& options, const std::vector<ListLineRow>& rows) {
    std::string out;
    out.reserve((rows.size() + 1) * 100);
    appendCsvRow(out, listHeaderCells(options));
    for (const ListLineRow& r : rows)
        appendCsvRow(out, listLineCells(store, list, options, r.slot, r.number));
    return out;
}

Outcome exportList(const ChannelStore& store, const ListLineOptions& options,
                   const std::vector<ListLineRow>& rows, const std::string& path,
                   ExportFormat format, Prompter& prompter) {
    const ListTables* list = store.shownList();
    // A missing shown list also gives Failed without a message.
    if (path.empty() || list == nullptr)
        return Outcome::Failed;
    const std::string content = format == ExportFormat::Csv
                                    ? exportCsv(store, *list, options, rows)
                                    : exportText(store, *list, options, rows);
    return writeFileReported(path, content, prompter);
}

} // namespace cf
