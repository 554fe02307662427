#pragma once
// The 4-bit images a teletext page is drawn into, each kept as one block in
// the device-independent bitmap layout: a 40-byte information header, 16
// palette entries (blue, green, red, 0), then the pixel rows bottom-up, 320
// bytes each, the left pixel of a byte in its high nibble. The block is what
// a bitmap file holds after its 14-byte file header.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace cf {

enum class PaletteKind { Colour, BlackAndWhite };

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class TeletextBitmap {
public:
    static constexpr int kWidth = 640;
    static constexpr std::size_t kInfoHeaderBytes = 40;
    static constexpr std::size_t kPaletteBytes = 64;
    static constexpr std::size_t kRowBytes = 320;
    static constexpr std::size_t kPixelOffset = kInfoHeaderBytes + kPaletteBytes;

    // All pixels 0.
    TeletextBitmap(int height, PaletteKind palette);

    [[nodiscard]] int height() const { return height_; }
    // Rewrites the 16 palette entries; the pixels stay.
    void setPalette(PaletteKind palette);
    [[nodiscard]] const std::vector<std::uint8_t>& block() const { return block_; }

    // Palette index of pixel (x, y), y counted from the top; -1 outside.
    [[nodiscard]] int pixel(int x, int y) const;
    // Colour of palette entry index (0..15).
    [[nodiscard]] Rgb paletteColour(int index) const;
    // Colour of pixel (x, y); black outside.
    [[nodiscard]] Rgb rgb(int x, int y) const;
    // The whole image top-down, three bytes (red, green, blue) a pixel, so a
    // front end can wrap it as a 24-bit image.
    [[nodiscard]] std::vector<std::uint8_t> rgbPixels() const;

    // The 320 bytes of pixel row y (from the top), nullptr outside.
    [[nodiscard]] std::uint8_t* row(int y) {
        return const_cast<std::uint8_t*>(std::as_const(*this).row(y));
    }
    [[nodiscard]] const std::uint8_t* row(int y) const {
        if (y < 0 || y >= height_)
            return nullptr;
        return block_.data() + kPixelOffset + static_cast<std::size_t>(height_ - 1 - y) * kRowBytes;
    }

private:
    int height_;
    std::vector<std::uint8_t> block_;
};

// The screen image: 640 x 500, the subpage bar in pixel rows 0-19 and page
// row r in pixel rows 20 + 20r .. 39 + 20r; colour palette.
class PageImage : public TeletextBitmap {
public:
    static constexpr int kHeight = 500;
    PageImage() : TeletextBitmap(kHeight, PaletteKind::Colour) {}
};

// The print image: 640 x 480 without the bar; colour palette, or for
// black-and-white print entries 0-14 black and 15 white.
class PrintImage : public TeletextBitmap {
public:
    static constexpr int kHeight = 480;
    explicit PrintImage(PaletteKind palette) : TeletextBitmap(kHeight, palette) {}
};

// A bitmap file of the page without the bar: 14-byte file header, the
// information header with height 480, the palette and the 480 page rows
// (the first 480 stored rows of image, which is 480 or 500 rows high).
[[nodiscard]] std::vector<std::uint8_t> bitmapFileBytes(const TeletextBitmap& image);
inline constexpr std::size_t kBitmapFileBytes = 153718;

} // namespace cf
