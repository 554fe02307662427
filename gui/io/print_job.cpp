#include "gui/io/print_job.h"

#include "gui/app/qt_text.h"
#include "gui/io/list_printer.h"

#include <QPrinter>

namespace printjob {

namespace {

constexpr int kCannotPrint = 166;

} // namespace

bool print(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& paintDocument,
           cf::Prompter& prompter) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return listprint::writePdfFile(qtext::toPath(printer.outputFileName()),
                                       printer.pageLayout(), printer.resolution(),
                                       printer.docName(), paintDocument, prompter);
    if (paintDocument(printer) && printer.printerState() != QPrinter::Error)
        return true;
    cf::report(prompter, kCannotPrint, cf::Icon::Error);
    return false;
}

} // namespace printjob
