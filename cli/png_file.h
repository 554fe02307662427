#pragma once
// A teletext image as a PNG file (4-bit palette), for the command line where
// no image library is at hand; zlib does the compression.

#include "core/tools/teletext_image.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cf::cli {

// The page of image without the bar (its 480 page rows) as PNG bytes.
[[nodiscard]] std::vector<std::uint8_t> pagePngBytes(const TeletextBitmap& image);

// Writes that PNG to path with the messages of the other page files
// ("Cannot create file.", "File write error.").
[[nodiscard]] Outcome writePagePngFile(const std::string& path, const TeletextBitmap& image,
                                       Prompter& prompter);

} // namespace cf::cli
