#include "cli/png_file.h"

#include "core/model/file_write.h"

#include <string_view>
#include <zlib.h>

namespace cf::cli {
namespace {

constexpr int kPageRows = 480;
constexpr int kWriteError = 107;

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
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    be32(header, TeletextBitmap::kWidth);
    be32(header, kPageRows);
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit palette indices
    chunk(out, "IHDR", header);

    std::vector<std::uint8_t> palette;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = image.paletteColour(i);
        palette.insert(palette.end(), {c.red, c.green, c.blue});
    }
    chunk(out, "PLTE", palette);

    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(kPageRows) * (1 + TeletextBitmap::kWidth));
    for (int y = 0; y < kPageRows; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < TeletextBitmap::kWidth; ++x)
            raw.push_back(static_cast<std::uint8_t>(image.pixel(x, top + y) & 0x0F));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

Outcome writePagePngFile(const std::string& path, const TeletextBitmap& image, Prompter& prompter) {
    const std::vector<std::uint8_t> bytes = pagePngBytes(image);
    if (bytes.empty()) {
        report(prompter, kWriteError);
        return Outcome::Failed;
    }
    return writeFileReported(path, bytes, prompter);
}

} // namespace cf::cli
