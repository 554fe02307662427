/*
 * Turns channel-list text into pages on any Qt paged device, and from there into a PDF file. paint
 * measures the header at candidate font heights and lets core's choosePrintFontHeight pick one. It
 * then asks planPrint which line goes on which page and at which baseline, and draws the header
 * and those lines page by page. writePdfFile has the caller's painting function draw into a
 * QPdfWriter over an in-memory buffer. Only when that function returns true are the bytes handed
 * to writeFileReported; otherwise CannotPrint is reported. writePdf combines the two with a fixed
 * A4, zero-margin, 1200 dpi layout.
 */
#include "print/list_printer.h"

#include "core/model/file_write.h"
#include "core/text/message_ids.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace listprint {

namespace {

// 0.01 mm per unit: the units every position of the printout is given in.
constexpr double kUnitsPerInch = 2540.0;

// Sized in pixels, so a height n is n units once the painter is scaled to 0.01 mm. Metrics taken
// from this font therefore match the positions used for drawing.
QFont listFont(int height) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setWeight(QFont::Normal);
    f.setPixelSize(height);
    return f;
}

} // namespace

bool paint(QPagedPaintDevice& device, const cf::PrintText& text, cf::PrintPlan* planOut) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The printable area in 0.01 mm.
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    // Millimetres times 100, truncated; an A4 page with no margins is 210 mm wide, which gives
    // 21000 units.
    const int pageWidth = static_cast<int>(area.width() * 100.0);
    const int pageHeight = static_cast<int>(area.height() * 100.0);
    // Device dots per inch divided by units per inch gives dots per unit. At 1200 dpi that is 1200
    // / 2540 ≈ 0.472, so x = 21000 lands near dot 9921.
    painter.scale(device.logicalDpiX() / kUnitsPerInch, device.logicalDpiY() / kUnitsPerInch);
    painter.setBackgroundMode(Qt::TransparentMode);

    const QString header = QString::fromLatin1(text.header);
    // Core chooses the height from the page width and this measure; only the header's width is
    // measured.
    const int height = cf::choosePrintFontHeight(
        pageWidth, [&](int n) { return QFontMetricsF(listFont(n)).horizontalAdvance(header); });
    const QFont font = listFont(height);
    painter.setFont(font);
    // Truncated to whole units, because planPrint takes integer heights.
    const int lineHeight = static_cast<int>(QFontMetricsF(font).height());
    const cf::PrintPlan plan =
        cf::planPrint(pageHeight, lineHeight, static_cast<int>(text.lines.size()));

    for (std::size_t p = 0; p < plan.pages.size(); ++p) {
        // A new page is started only between pages, since begin already opened the first. An empty
        // plan paints nothing.
        if (p > 0)
            device.newPage();
        // The header is repeated at the same place at the top of every page.
        painter.drawText(QPointF(cf::printing::kLeft, cf::printing::kHeaderBaseline), header);
        const cf::PrintPage& page = plan.pages[p];
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            // page.lines holds indices into text.lines, and page.baselines runs in parallel with
            // it.
            const std::string& line = text.lines[static_cast<std::size_t>(page.lines[i])];
            painter.drawText(QPointF(cf::printing::kLeft, page.baselines[i]),
                             QString::fromLatin1(line));
        }
    }
    if (!painter.end())
        return false;
    // The plan is handed out only after the painter ended successfully.
    if (planOut != nullptr)
        *planOut = plan;
    return true;
}

bool writePdfFile(const std::string& path, const QPageLayout& layout, int resolution,
                  const QString& title,
                  const std::function<bool(QPagedPaintDevice&)>& paintDocument,
                  cf::Prompter& prompter) {
    // Outlives the block below, so the bytes can be read after the writer and buffer are gone.
    QByteArray document;
    bool painted = false;
    {
        QBuffer buffer(&document);
        // If the buffer cannot open, painted stays false and the failure is reported as
        // CannotPrint.
        if (buffer.open(QIODevice::WriteOnly)) {
            QPdfWriter writer(&buffer);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Chanforge"));
            writer.setPageLayout(layout);
            writer.setResolution(resolution);
            // The document is complete once its painter has ended.
            painted = paintDocument(writer);
        }
    }
    if (!painted) {
        cf::report(prompter, cf::msg::CannotPrint, cf::Icon::Error);
        return false;
    }
    // A view over the buffer's bytes for the writer, without a copy.
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(document.constData()),
        static_cast<std::size_t>(document.size()));
    return cf::done(cf::writeFileReported(path, bytes, prompter));
}

bool writePdf(const std::string& path, const cf::PrintText& text, cf::Prompter& prompter,
              cf::PrintPlan* plan) {
    // A4 portrait with zero margins, so positions count from the paper's edge; 1200 dots per inch.
    return writePdfFile(
        path,
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                    QPageLayout::Millimeter),
        1200, QString::fromLatin1(cf::printing::kDocumentName),
        [&](QPagedPaintDevice& device) { return paint(device, text, plan); }, prompter);
}

} // namespace listprint
