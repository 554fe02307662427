#pragma once
// Printing on a printer the print dialog has set up, with the result
// checked. A printer that writes a PDF file (the dialog's print to file)
// gets the document through listprint::writePdfFile: painted in memory, the
// file replaced only once the whole document is written. Any other printer's
// job counts as printed only when it began, ended and the printer reports no
// error.

#include "core/ui/prompter.h"

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace printjob {

// Paints the document with paintDocument (false: it could not) on printer.
// false after telling prompter why ("Cannot print.", or for a PDF file the
// file writer's messages).
bool print(QPrinter& printer, const std::function<bool(QPagedPaintDevice&)>& paintDocument,
           cf::Prompter& prompter);

} // namespace printjob
