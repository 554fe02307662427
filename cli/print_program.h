#pragma once
// The print verb's painting. Painting needs Qt, which no other verb needs and
// whose libraries would take most of every verb's start-up time to load. So
// chanforge-cli links no Qt: its print verb hands the whole command to
// chanforge-print, a small program that links the painter, registers it here
// and runs the same verb.

#include "cli/commands.h"
#include "core/io/print_layout.h"
#include "core/ui/prompter.h"

#include <string>

namespace cf::cli {

// Writes the printout into a PDF file; false, after telling prompter why,
// when it could not be written.
using PdfWriter = bool (*)(const std::string& path, const PrintText& text, Prompter& prompter);
void setPdfWriter(PdfWriter writer);
[[nodiscard]] PdfWriter pdfWriter();

// Runs chanforge-print with this command's command line and passes its
// output on to inv.out and inv.err. Returns its exit status; 1 (reported)
// when it cannot be started.
int runPrintProgram(Invocation& inv);

} // namespace cf::cli
