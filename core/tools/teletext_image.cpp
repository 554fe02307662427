/*
 * Builds and reads 4-bit bottom-up bitmaps. The constructor writes the information header and
 * palette into one block. pixel and row map a top-based y to stored row height-1-y, and rgbPixels
 * expands the block through the palette into top-down RGB. bitmapFileBytes prefixes a file header
 * and always emits 480 rows, cropping or zero-padding the image's pixel bytes.
 */
#include "core/tools/teletext_image.h"

#include "core/base/byte_codec.h"

#include <algorithm>

namespace cf {
namespace {

// Entry i is the colour of palette index i in the Colour palette; BlackAndWhite ignores this
// table.
constexpr Rgb kColourPalette[16] = {
    {0, 0, 0},     {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255}, {255, 0, 255},
    {0, 255, 255}, {255, 255, 255}, {192, 192, 192}, {128, 0, 0},     {0, 128, 0}, {128, 128, 0},
    {0, 0, 128},   {128, 0, 128},   {0, 255, 128},   {128, 128, 128},
};

constexpr std::uint32_t kPixelsPerMetreX = 3790;
constexpr std::uint32_t kPixelsPerMetreY = 3800;
constexpr std::size_t kFileHeaderBytes = 14;
constexpr int kBitmapFileRows = 480;

void writeInfoHeader(ByteWriter& w, int height) {
    w.u32(static_cast<std::uint32_t>(TeletextBitmap::kInfoHeaderBytes));
    w.u32(TeletextBitmap::kWidth);
    w.u32(static_cast<std::uint32_t>(height)); // positive: rows stored bottom-up
    w.u16(1);                                  // planes
    w.u16(4);                                  // bits per pixel
    w.u32(0);                                  // no compression
    // Image size at 320 bytes a row, so 480 rows give 153600.
    w.u32(static_cast<std::uint32_t>(height) * TeletextBitmap::kRowBytes);
    w.u32(kPixelsPerMetreX);
    w.u32(kPixelsPerMetreY);
    w.u32(0); // colours used
    w.u32(0); // important colours
}

} // namespace

TeletextBitmap::TeletextBitmap(int height, PaletteKind palette)
    : height_(height), block_(kPixelOffset + static_cast<std::size_t>(height) * kRowBytes, 0) {
    ByteWriter w = ByteWriter::into(block_);
    writeInfoHeader(w, height);
    setPalette(palette);
}

void TeletextBitmap::setPalette(PaletteKind palette) {
    // The palette starts right after the 40-byte information header, each entry written blue,
    // green, red, then a zero byte.
    ByteWriter w = ByteWriter::into(block_, kInfoHeaderBytes);
    for (int i = 0; i < 16; ++i) {
        Rgb c = kColourPalette[i];
        if (palette == PaletteKind::BlackAndWhite)
            c = i == 15 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        w.u8(c.blue);
        w.u8(c.green);
        w.u8(c.red);
        w.u8(0);
    }
}

int TeletextBitmap::pixel(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= height_)
        return -1;
    const std::uint8_t byte =
        block_[kPixelOffset + static_cast<std::size_t>(height_ - 1 - y) * kRowBytes +
               static_cast<std::size_t>(x / 2)];
    // Example: x 5 is byte 2 of the row and odd, so it is the low nibble.
    return (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
}

Rgb TeletextBitmap::paletteColour(int index) const {
    // Out of range, including the -1 that pixel() returns outside the image, gives black.
    if (index < 0 || index > 15)
        return {};
    const std::size_t at = kInfoHeaderBytes + 4 * static_cast<std::size_t>(index);
    return {block_[at + 2], block_[at + 1], block_[at]};
}

Rgb TeletextBitmap::rgb(int x, int y) const {
    return paletteColour(pixel(x, y));
}

std::vector<std::uint8_t> TeletextBitmap::rgbPixels() const {
    Rgb palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = paletteColour(i);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_) * 3);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src =
            block_.data() + kPixelOffset + static_cast<std::size_t>(height_ - 1 - y) * kRowBytes;
        for (std::size_t i = 0; i < kRowBytes; ++i) {
            // High nibble first: each byte yields the left then the right pixel, 640 pixels per
            // 320-byte row.
            for (const int index : {src[i] >> 4, src[i] & 0x0F}) {
                out.push_back(palette[index].red);
                out.push_back(palette[index].green);
                out.push_back(palette[index].blue);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> bitmapFileBytes(const TeletextBitmap& image) {
    // Always 480 rows: 153600 pixel bytes at offset 14 + 104 = 118, 153718 bytes in all.
    const std::size_t pixelBytes = kBitmapFileRows * TeletextBitmap::kRowBytes;
    const std::size_t offset = kFileHeaderBytes + TeletextBitmap::kPixelOffset;
    std::vector<std::uint8_t> out;
    out.reserve(offset + pixelBytes);
    ByteWriter w = ByteWriter::append(out);
    w.u8('B');
    w.u8('M');
    w.u32(static_cast<std::uint32_t>(offset + pixelBytes));
    w.u16(0);
    w.u16(0);
    w.u32(static_cast<std::uint32_t>(offset));
    writeInfoHeader(w, kBitmapFileRows);
    const std::vector<std::uint8_t>& block = image.block();
    w.bytes(std::span<const std::uint8_t>(block.data() + TeletextBitmap::kInfoHeaderBytes,
                                          TeletextBitmap::kPaletteBytes));
    // Rows are stored bottom-up, so the first 480 stored rows are the page
    // without the bar line on top.
    const std::size_t available = std::min(block.size() - TeletextBitmap::kPixelOffset, pixelBytes);
    // For 500 rows, available is min(160000, 153600) = 153600; for a shorter image the resize
    // below pads with zero rows.
    const auto pixels = block.begin() + static_cast<std::ptrdiff_t>(TeletextBitmap::kPixelOffset);
    out.insert(out.end(), pixels, pixels + static_cast<std::ptrdiff_t>(available));
    out.resize(offset + pixelBytes, 0);
    return out;
}

} // namespace cf
