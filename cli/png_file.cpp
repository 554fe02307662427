#include "cli/png_file.h"

#include "core/model/file_write.h"
#include "core/text/message_ids.h"

#include <array>
#include <string_view>
#include <zlib.h>

namespace cf::cli {
namespace {

constexpr int kPageRows = 480;

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, std::string_view type,
           const std::vector<std::uint8_t>& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    be32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> pagePngBytes(const TeletextBitmap& image) {
    // The page rows are the bottom 480 of the image.
    const int top = image.height() - kPageRows;
    if (top < 0)
        return {};
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    be32(header, TeletextBitmap::kWidth);
    be32(header, kPageRows);
    header.insert(header.end(), {4, 3, 0, 0, 0}); // 4-bit palette indices
    chunk(out, "IHDR", header);

    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = image.paletteColour(i);
        palette.insert(palette.end(), {c.red, c.green, c.blue});
    }
    chunk(out, "PLTE", palette);

    // A 4-bit PNG row packs its pixels as the image does: two a byte, the
    // left one in the high nibble. Every glyph row is drawn twice, so each
    // row is stored as its difference from the one above (filter "Up"):
    // half the rows become zeros, which level 6 packs smaller and sooner
    // than level 9 packs the plain rows.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(kPageRows) * (1 + TeletextBitmap::kRowBytes));
    const std::array<std::uint8_t, TeletextBitmap::kRowBytes> zeros{};
    const std::uint8_t* above = zeros.data();
    for (int y = 0; y < kPageRows; ++y) {
        raw.push_back(2); // filter "Up"
        const std::uint8_t* line = image.row(top + y);
        for (std::size_t i = 0; i < TeletextBitmap::kRowBytes; ++i)
            raw.push_back(static_cast<std::uint8_t>(line[i] - above[i]));
        above = line;
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return {};
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

Outcome writePagePngFile(const std::string& path, const TeletextBitmap& image, Prompter& prompter) {
    const std::vector<std::uint8_t> bytes = pagePngBytes(image);
    if (bytes.empty()) {
        report(prompter, msg::FileWriteError);
        return Outcome::Failed;
    }
    return writeFileReported(path, bytes, prompter);
}

} // namespace cf::cli
