#pragma once
// Paints a channel list printout on a printer or into a PDF file. Shared by
// the editor's Print command and the command line's print verb, so it uses
// Qt's painting only (no widgets). Where each line goes comes from core
// (core/io/print_layout.h); this file only measures the font and draws.

#include "core/io/print_layout.h"

#include <QString>

class QPagedPaintDevice;

namespace listprint {

// Paints text on device, page after page. false when painting cannot begin
// (the caller reports "Cannot print."); plan, when given, receives the
// pages as painted.
bool paint(QPagedPaintDevice& device, const cf::PrintText& text, cf::PrintPlan* plan = nullptr);

// The same into a new A4 PDF file (no margins, so positions count from the
// paper's edge). false when the file cannot be written.
bool writePdf(const QString& path, const cf::PrintText& text, cf::PrintPlan* plan = nullptr);

} // namespace listprint
