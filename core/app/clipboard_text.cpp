/*
 * Builds the tab-separated clipboard text of the selected channels. clipboardText gets the channel
 * rows of the selection and asks the CSV export for the header and for each row's cells, limited
 * to four columns. appendLine then reorders each row of six cells, blanks control characters and
 * converts the result to UTF-8.
 */
#include "core/app/clipboard_text.h"

#include "core/base/strings.h"
#include "core/io/list_line.h"
#include "core/view/list_columns.h"

#include <array>

namespace cf {

namespace {

// The cells of the CSV export for these columns come out as number, name,
// satellite name, position, frequency, polarisation; the text puts the
// transponder before the satellite.
constexpr unsigned kColumns =
    (1u << ColName) | (1u << ColSatName) | (1u << ColFrequency) | (1u << ColPolarisation);
// Text position i takes export cell kOrder[i]: number, name, frequency, polarisation, satellite
// name, position.
constexpr std::array<std::size_t, 6> kOrder{0, 1, 4, 5, 2, 3};

void appendLine(std::string& out, const std::vector<std::string>& cells) {
    // A row that does not have exactly six cells is skipped whole, so no line with shifted cells
    // reaches the text.
    if (cells.size() != kOrder.size())
        return;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (i > 0)
            out += '\t';
        std::string cell = cells[kOrder[i]];
        for (char& c : cell) {
            // Bytes below 0x20, among them tab, CR and LF, become spaces before conversion, so a
            // cell cannot split a line or a column. The unsigned cast keeps bytes 0x80 and above
            // out of this test.
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        }
        out += latin1ToUtf8(cell);
    }
    out += '\n';
}

} // namespace

std::string clipboardText(const ChannelStore& store, const ListRows* rows,
                          const std::vector<int>& selectedRows, Lang lang) {
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return {};
    const std::vector<ListLineRow> lines = listLineRows(store, rows, &selectedRows);
    // No header is returned either when the selection holds no channel.
    if (lines.empty())
        return {};
    ListLineOptions options;
    options.mask = kColumns;
    options.lang = lang;
    options.radioShown = store.radioShown;
    std::string out;
    appendLine(out, listHeaderCells(options));
    for (const ListLineRow& line : lines)
        appendLine(out, listLineCells(store, *list, options, line.slot, line.number));
    return out;
}

} // namespace cf
