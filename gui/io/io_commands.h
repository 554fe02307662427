#pragma once
// The editor's import, export, print and list configuration commands
// (gui/io/io_commands.cpp registers them with the main frame). Tests set
// what a skipped dialog would have chosen.

#include "core/io/dvb_import.h"

#include <QString>

namespace iocommands {

// The "All"/"Selected" choice the next import takes when its file dialog
// is answered by a queued file name.
void setNextImportGroups(cf::DvbGroups groups);
// The next Print writes this PDF file instead of showing the print dialog;
// with selection true it prints the selected rows (the dialog's "Selection").
void setNextPrintFile(const QString& pdfPath, bool selection = false);

} // namespace iocommands
