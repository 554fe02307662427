/*
 * Turns the channel rows into printable text and page geometry without drawing anything: printText
 * builds the header and one fixed-column line per row, choosePrintFontHeight picks a font height
 * from a width measurement the caller supplies, and planPrint gives each line index a page and a
 * baseline.
 */
#include "core/io/print_layout.h"

#include <algorithm>

namespace cf {

PrintText printText(const ChannelStore& store, const ListTables& list,
                    const ListLineOptions& options, const std::vector<ListLineRow>& rows) {
    PrintText t;
    t.header = listHeaderLine(options);
    t.lines.reserve(rows.size());
    for (const ListLineRow& r : rows)
        t.lines.push_back(formatListLine(store, list, options, r.slot, r.number));
    return t;
}

// Example: a page 19000 wide leaves 18000 for the header; if it measures 18400 at height 400 and
// 17900 at 390, the result is 390.
int choosePrintFontHeight(int pageWidth, const std::function<double(int)>& headerWidthAt) {
    int n = printing::kFirstFontHeight;
    while (n > printing::kSmallestFontHeight &&
           headerWidthAt(n) >= pageWidth - printing::kWidthReserve)
        n -= printing::kFontHeightStep;
    return n;
}

PrintPlan planPrint(int pageHeight, int lineHeight, int lineCount) {
    PrintPlan plan;
    // A line height below 1 would never fill a page.
    plan.lineHeight = std::max(lineHeight, 1);
    const int h = plan.lineHeight;
    // Example with line height 400: the first baseline is 1300 + 400 + 200 = 1900; on a page 27700
    // tall the lowest baseline is 26300, so the 62nd line lands exactly there and the 63rd opens a
    // second page.
    const int first = printing::kHeaderBaseline + h + h / 2;
    const int lowest = pageHeight - printing::kBottomReserve;
    plan.pages.emplace_back();
    int y = first;
    for (int i = 0; i < lineCount; ++i) {
        plan.pages.back().lines.push_back(i);
        plan.pages.back().baselines.push_back(y);
        y += h;
        // Only a line still to come opens a page, so no page is left empty.
        if (y > lowest && i + 1 < lineCount) {
            plan.pages.emplace_back();
            y = first;
        }
    }
    return plan;
}

} // namespace cf
