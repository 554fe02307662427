#pragma once
// Paints a channel list printout on a printer or into a PDF file. Shared by
// the editor's Print command and the command line's print verb, so it uses
// Qt's painting only (no widgets). Where each line goes comes from core
// (core/io/print_layout.h); this file only measures the font and draws.
//
// A PDF file is painted in memory and replaces the file only once the whole
// document is there, through the program's one safe writer: a full disk, the
// file-size limit or a FIFO in the file's place never leave a fragment behind
// or pass for a printout.

#include "core/io/print_layout.h"
#include "core/ui/prompter.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace listprint {

// Paints text on device, page after page. false when painting cannot begin
// or does not end cleanly (the caller reports "Cannot print."); plan, when
// given, receives the pages as painted.
bool paint(QPagedPaintDevice& device, const cf::PrintText& text, cf::PrintPlan* plan = nullptr);

// The document paintDocument paints (false: it could not) as the PDF file at
// path (in the system's encoding), with the given page layout, resolution
// (dots per inch) and title. false after telling prompter why: "Cannot
// print." (166) when painting failed, else the file writer's "Cannot create
// file." or "File write error.", with the previous file unchanged.
bool writePdfFile(const std::string& path, const QPageLayout& layout, int resolution,
                  const QString& title,
                  const std::function<bool(QPagedPaintDevice&)>& paintDocument,
                  cf::Prompter& prompter);

// The printout of text as an A4 PDF file (no margins, so positions count
// from the paper's edge), as writePdfFile writes it.
bool writePdf(const std::string& path, const cf::PrintText& text, cf::Prompter& prompter,
              cf::PrintPlan* plan = nullptr);

} // namespace listprint
