#pragma once
// The printed channel list as data: its text, the font height and where
// every line goes on which page, in units of 0.01 mm measured from the top
// left corner of the printable area. A painter only draws what this says,
// so the paging rules hold the same for a printer and a PDF file.

#include "core/io/list_line.h"

#include <functional>
#include <string>
#include <vector>

namespace cf {

namespace printing {
inline constexpr int kLeft = 1000;           // 10 mm left edge of every line
inline constexpr int kHeaderBaseline = 1300; // 13 mm from the top
inline constexpr int kBottomReserve = 1400;  // no baseline in the last 14 mm
inline constexpr int kWidthReserve = 1000;   // the header must fit in width - 10 mm
inline constexpr int kFirstFontHeight = 400; // 4 mm
inline constexpr int kFontHeightStep = 10;
inline constexpr int kSmallestFontHeight = 10;
inline constexpr const char* kDocumentName = "vesta Channel List";
} // namespace printing

// The text of a printout: the header and one line per channel (ISO-8859-1).
struct PrintText {
    std::string header;
    std::vector<std::string> lines;
};
[[nodiscard]] PrintText printText(const ChannelStore& store, const ListTables& list,
                                  const ListLineOptions& options,
                                  const std::vector<ListLineRow>& rows);

// The largest font height from 400 down in steps of 10 at which the header
// is narrower than pageWidth - 1000; 10 when none is. headerWidthAt(n) is
// the header's width in a font of height n.
[[nodiscard]] int choosePrintFontHeight(int pageWidth,
                                        const std::function<double(int)>& headerWidthAt);

struct PrintPage {
    std::vector<int> lines;     // indices into PrintText::lines
    std::vector<int> baselines; // distance of each line's baseline from the top
};

struct PrintPlan {
    int lineHeight = 0;
    std::vector<PrintPage> pages; // at least one: the header alone when there are no lines
};

// Pages of lineCount lines of height lineHeight on a page pageHeight tall:
// the first line 1.5 line heights below the header, each further one a line
// height lower, a new page (with the header again) when the next baseline
// would come below pageHeight - 1400.
[[nodiscard]] PrintPlan planPrint(int pageHeight, int lineHeight, int lineCount);

} // namespace cf
