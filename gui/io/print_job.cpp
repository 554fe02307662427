/*
 * Sends a painted document either to a PDF file or to the printer. A PDF target goes through
 * listprint::writePdfFile, which reports its own failures, while the printer path reports one
 * "Cannot print." itself.
 */
#include "gui/io/print_job.h"

#include "core/text/message_ids.h"
#include "gui/app/qt_text.h"
#include "print/list_printer.h"

#include <QPrinter>

namespace printjob {

bool print(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& paintDocument,
           cf::Prompter& prompter) {
    // The file writer is used only when the printer makes PDF and has a file name; a PDF printer
    // with an empty name takes the printer path below.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return listprint::writePdfFile(qtext::toPath(printer.outputFileName()),
                                       printer.pageLayout(), printer.resolution(),
                                       printer.docName(), paintDocument, prompter);
    // A job counts as printed only when paintDocument returns true and the printer is not left in
    // its Error state.
    if (paintDocument(printer) && printer.printerState() != QPrinter::Error)
        return true;
    cf::report(prompter, cf::msg::CannotPrint, cf::Icon::Error);
    return false;
}

} // namespace printjob
