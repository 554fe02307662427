#pragma once
// The page files of the teletext viewer: a saved page (.ttx, exactly one page
// record of 1024 bytes), the page as text (.txt) and as a bitmap (.bmp).
// Failures are reported through the prompter with the program's messages.

#include "core/tools/teletext_image.h"
#include "core/tools/teletext_page.h"
#include "core/tools/teletext_render.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <string>

namespace cf {

// Reads the first 1024 bytes of path into record. Cannot open: "Cannot open
// file."; fewer bytes (or no regular file): "Read error."; record is then
// unchanged.
[[nodiscard]] Outcome readTtxFile(const std::string& path, TeletextPageRecord& record,
                                  Prompter& prompter);

// Writers: "Cannot create file." when the file cannot be made, "File write
// error." when writing fails.
[[nodiscard]] Outcome writeTtxFile(const std::string& path, const TeletextPageRecord& record,
                                   Prompter& prompter);
[[nodiscard]] Outcome writePageTextFile(const std::string& path, const PageText& text,
                                        Prompter& prompter);
// The page of image (screen or print image) without the bar, as a 4-bit
// bitmap file of 640 x 480.
[[nodiscard]] Outcome writePageBitmapFile(const std::string& path, const TeletextBitmap& image,
                                          Prompter& prompter);

} // namespace cf
