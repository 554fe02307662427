#pragma once
// A teletext image as a PNG file (4-bit palette), for the command line where
// no image library is at hand; zlib does the compression.

#include "core/tools/teletext_image.h"

#include <cstdint>
#include <vector>

namespace cf::cli {

// The page of image without the bar (its 480 page rows) as PNG bytes.
[[nodiscard]] std::vector<std::uint8_t> pagePngBytes(const TeletextBitmap& image);

} // namespace cf::cli
