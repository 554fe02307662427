#include "core/tools/teletext_render.h"

#include <cstring>

namespace cf {
namespace {

constexpr int kWhite = 7;
constexpr int kBlack = 0;
constexpr int kGreen = 2;
constexpr int kMonoBackground = 15;
constexpr int kHalfRowsPerCell = 10;
constexpr int kLastRow = kPageRows - 1;

constexpr GlyphRows kSolidMask{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr GlyphRows kSeparatedMask{0x0000, 0x7E7E, 0x7E7E, 0x0000, 0x7E7E,
                                   0x7E7E, 0x7E7E, 0x0000, 0x7E7E, 0x7E7E};

// For each 8 pixels of a glyph row, the 4 image bytes with the nibbles of
// the set pixels all ones (left pixel in the high nibble).
constexpr std::array<std::array<std::uint8_t, 4>, 256> makeNibbleMasks() {
    std::array<std::array<std::uint8_t, 4>, 256> masks{};
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < 4; ++k) {
            const int left = (b >> (7 - 2 * k)) & 1;
            const int right = (b >> (6 - 2 * k)) & 1;
            masks[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>((left ? 0xF0 : 0) | (right ? 0x0F : 0));
        }
    }
    return masks;
}
constexpr auto kNibbleMasks = makeNibbleMasks();

// The automatic choice indexed by bits 1-3 of the last header control byte.
constexpr int kAutomaticSets[8] = {0, 4, 2, 8, 1, 5, 3, 9};

constexpr std::size_t kHeaderControlColumns = 8;

// The 40 bytes of page row `row` as the renderer and the text see them: the
// header's control bytes read as spaces.
std::array<std::uint8_t, kPageColumns> rowBytes(const TeletextPageRecord& record, int row) {
    std::array<std::uint8_t, kPageColumns> bytes{};
    std::memcpy(bytes.data(), record.data() + pageCellOffset(row, 0), bytes.size());
    if (row == 0)
        std::memset(bytes.data(), 0x20, kHeaderControlColumns);
    return bytes;
}

} // namespace

int automaticCharacterSet(const TeletextPageRecord& record) {
    const int value = hammingDecode(record[kHeaderControlOffset + kHeaderControlBytes - 1]);
    return kAutomaticSets[value < 0 ? 0 : (value >> 1) & 7];
}

int effectiveCharacterSet(int value, const TeletextPageRecord& record) {
    if (value >= 0 && value < kNationalSetCount)
        return value;
    return automaticCharacterSet(record);
}

std::string translatePageRow(const TeletextPageRecord& record, int row, int set, bool reveal) {
    std::string text(kPageColumns, ' ');
    if (row < 0 || row > kLastRow)
        return text;
    const auto bytes = rowBytes(record, row);
    bool mosaic = false;
    bool conceal = false;
    for (int c = 0; c < kPageColumns; ++c) {
        const int b = bytes[static_cast<std::size_t>(c)] & 0x7F;
        if (b < 0x20) {
            if (b <= 0x07) {
                mosaic = false;
                conceal = false;
            } else if (b >= 0x10 && b <= 0x17) {
                mosaic = true;
                conceal = false;
            } else if (b == 0x18 && !reveal) {
                conceal = true;
            }
            continue;
        }
        // 0x7F is a full block on the page; the 8-bit text set has none, and
        // the byte itself would be a control character in the file.
        if (mosaic || conceal || b == 0x7F)
            continue;
        const int position = nationalPositionIndex(b);
        text[static_cast<std::size_t>(c)] =
            static_cast<char>(position >= 0 ? nationalTextByte(set, position) : b);
    }
    return text;
}

PageText translatePage(const TeletextPageRecord& record, int characterSet, bool reveal) {
    const int set = effectiveCharacterSet(characterSet, record);
    PageText text;
    for (int r = 0; r < kPageRows; ++r)
        text[static_cast<std::size_t>(r)] = translatePageRow(record, r, set, reveal);
    return text;
}

std::vector<std::uint8_t> pageTextFileBytes(const PageText& text) {
    std::vector<std::uint8_t> out;
    for (const std::string& line : text) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

// Where a render draws: the image and the half-row (two pixel rows) of page
// row 0; the bar line sits above it as row -1 on screen.
struct TeletextRenderer::Target {
    TeletextBitmap* image;
    int firstHalfRow;
    bool mono;
};

// The presentation state of one row.
struct TeletextRenderer::RowState {
    int drawForeground = kWhite;
    int foreground = kWhite;
    int background = kBlack;
    bool mosaic = false;
    bool mosaicBefore = false;
    bool separated = false;
    bool hold = false;
    // The last mosaic of the row and the form it was drawn in; a held cell
    // repeats it as it was stored, whatever the mode at that cell.
    int held = 0x20;
    bool heldSeparated = false;
    bool conceal = false;
    bool doubleHeight = false;
    bool rowHasDoubleHeight = false;
};

TeletextRenderer::TeletextRenderer() = default;

bool TeletextRenderer::selectCharacterSet(int value) {
    if (value != kAutomaticCharacterSet && (value < 0 || value >= kNationalSetCount))
        return false;
    if (value != kAutomaticCharacterSet)
        font_.selectNationalSet(value);
    characterSet_ = value;
    return true;
}

PageText TeletextRenderer::pageText(const TeletextPageRecord& record) const {
    return translatePage(record, characterSet_, reveal_);
}

void TeletextRenderer::renderPage(const TeletextPageRecord& record, RenderMode mode) {
    if (characterSet_ == kAutomaticCharacterSet)
        font_.selectNationalSet(automaticCharacterSet(record));
    Target target{&pageImage_, kHalfRowsPerCell, false};
    if (mode != RenderMode::Screen) {
        const PaletteKind palette =
            mode == RenderMode::MonoPrint ? PaletteKind::BlackAndWhite : PaletteKind::Colour;
        // Every pixel is drawn again, so an image left from the last print
        // only needs the palette of this one.
        if (printImage_)
            printImage_->setPalette(palette);
        else
            printImage_.emplace(palette);
        target = Target{&*printImage_, 0, mode == RenderMode::MonoPrint};
    }
    if (mode == RenderMode::Screen) {
        std::array<std::uint8_t, kPageColumns> bar;
        bar.fill(0x20);
        bool any = false;
        for (const SubpageBarEntry& e : bar_)
            any = any || e.subpage >= 0;
        if (any) {
            bar[0] = kWhite;
            bar[1] = '-';
            for (std::size_t n = 0; n < bar_.size(); ++n) {
                const SubpageBarEntry& e = bar_[n];
                bar[2 + 3 * n] = static_cast<std::uint8_t>(e.current ? kGreen : kWhite);
                if (e.subpage >= 0) {
                    bar[3 + 3 * n] = static_cast<std::uint8_t>('0' + (e.subpage / 10) % 10);
                    bar[4 + 3 * n] = static_cast<std::uint8_t>('0' + e.subpage % 10);
                }
            }
            bar[38] = kWhite;
            bar[39] = '+';
        }
        renderRow(target, bar.data(), -1, nullptr);
    }
    std::array<bool, kPageRows + 1> skip{};
    for (int r = 0; r < kPageRows; ++r) {
        if (skip[static_cast<std::size_t>(r)])
            continue;
        const auto bytes = rowBytes(record, r);
        renderRow(target, bytes.data(), r, &skip);
    }
}

void TeletextRenderer::renderRow(const Target& target, const std::uint8_t* bytes, int row,
                                 std::array<bool, kPageRows + 1>* skip) {
    RowState s;
    if (target.mono)
        s.background = kMonoBackground;
    for (int c = 0; c < kPageColumns; ++c) {
        if ((bytes[c] & 0x7F) == 0x0D) {
            s.rowHasDoubleHeight = true;
            if (skip && row + 1 <= kPageRows)
                (*skip)[static_cast<std::size_t>(row + 1)] = true;
            break;
        }
    }
    for (int c = 0; c < kPageColumns; ++c) {
        const int b = bytes[c] & 0x7F;
        // Colours and the mode change from the next cell on: this cell is
        // drawn with what was in force before it.
        s.drawForeground = s.foreground;
        s.mosaicBefore = s.mosaic;
        int character = 0x20;
        GlyphMode mode = GlyphMode::Text;
        if (b >= 0x20) {
            character = s.conceal ? 0x20 : b;
            // Capitals blast through mosaics as letters: never separated,
            // never held.
            if (s.mosaic && !isBlastThrough(b)) {
                mode = s.separated ? GlyphMode::SeparatedMosaic : GlyphMode::ContiguousMosaic;
                s.held = character;
                s.heldSeparated = s.separated;
            }
        } else {
            if (b == 0x1E)
                s.hold = true;
            if (s.mosaicBefore && s.hold) {
                character = s.held;
                mode = s.heldSeparated ? GlyphMode::SeparatedMosaic : GlyphMode::ContiguousMosaic;
            }
            applyControl(b, target.mono, s);
        }
        drawCell(target, character, c, row, mode, false, s);
    }
}

void TeletextRenderer::applyControl(int code, bool mono, RowState& s) const {
    // Leaving or entering mosaics and a real change of size start the held
    // mosaic afresh; colour, separation and a repeated size code do not.
    bool resetHeld = false;
    if (code <= 0x07) {
        resetHeld = s.mosaic;
        s.foreground = code;
        s.mosaic = false;
        s.conceal = false;
    } else if (code >= 0x10 && code <= 0x17) {
        resetHeld = !s.mosaic;
        s.foreground = code - 0x10;
        s.mosaic = true;
        s.conceal = false;
    } else {
        switch (code) {
        case 0x0C:
            resetHeld = s.doubleHeight;
            s.doubleHeight = false;
            break;
        case 0x0D:
            resetHeld = !s.doubleHeight;
            s.doubleHeight = true;
            break;
        case 0x18:
            if (!reveal_)
                s.conceal = true;
            break;
        case 0x19:
            s.separated = false;
            break;
        case 0x1A:
            s.separated = true;
            break;
        case 0x1C:
            if (!mono)
                s.background = kBlack;
            break;
        case 0x1D:
            if (!mono)
                s.background = s.foreground;
            break;
        case 0x1F:
            s.hold = false;
            break;
        default: // flash, steady, boxes and the rest are not shown
            break;
        }
    }
    if (resetHeld) {
        s.held = 0x20;
        s.heldSeparated = false;
    }
}

void TeletextRenderer::drawCell(const Target& target, int code, int column, int row, GlyphMode mode,
                                bool overlay, const RowState& s) {
    if (code < 0x20 || code > 0x7F)
        code = 0x20;
    if (column < 0 || column >= kPageColumns)
        return;
    const GlyphRows& glyph = mode == GlyphMode::Text ? font_.text(code) : font_.mosaic(code);
    const GlyphRows& mask = mode == GlyphMode::SeparatedMosaic ? kSeparatedMask : kSolidMask;
    const int fg = s.drawForeground & 0x0F;
    const int bg = s.background & 0x0F;
    // 8 bytes of two pixels each from a 16-bit glyph row: a nibble mask per
    // pixel, then foreground where set, background elsewhere.
    const std::uint64_t fg64 = 0x1111111111111111ULL * static_cast<std::uint64_t>(fg);
    const std::uint64_t bg64 = 0x1111111111111111ULL * static_cast<std::uint64_t>(bg);
    const int y0 = target.firstHalfRow + kHalfRowsPerCell * row;
    const std::size_t x0 = 8 * static_cast<std::size_t>(column);
    auto drawHalfRow = [&](int halfRow, std::uint16_t bits) {
        std::uint64_t set = 0;
        std::memcpy(&set, kNibbleMasks[bits >> 8].data(), 4);
        std::memcpy(reinterpret_cast<std::uint8_t*>(&set) + 4, kNibbleMasks[bits & 0xFF].data(), 4);
        const std::uint64_t cell = (set & fg64) | (~set & bg64);
        for (int y = 2 * halfRow; y <= 2 * halfRow + 1; ++y) {
            if (std::uint8_t* line = target.image->row(y))
                std::memcpy(line + x0, &cell, sizeof cell);
        }
    };
    const bool below = !overlay && row < kLastRow;
    if (s.doubleHeight && below) {
        for (int i = 0; i < 2 * kGlyphRows; ++i)
            drawHalfRow(y0 + i, glyph[static_cast<std::size_t>(i / 2)] &
                                    mask[static_cast<std::size_t>(i / 2)]);
        return;
    }
    for (int i = 0; i < kGlyphRows; ++i)
        drawHalfRow(y0 + i, glyph[static_cast<std::size_t>(i)] & mask[static_cast<std::size_t>(i)]);
    if (s.rowHasDoubleHeight && below) {
        for (int i = kGlyphRows; i < 2 * kGlyphRows; ++i)
            drawHalfRow(y0 + i, 0);
    }
}

void TeletextRenderer::drawOverlayCell(int code, int column, int row, int foreground,
                                       int background) {
    if (row < 0 || row > kLastRow || column < 0 || column >= kPageColumns)
        return;
    RowState s;
    s.drawForeground = foreground;
    s.background = background;
    drawCell(Target{&pageImage_, kHalfRowsPerCell, false}, code, column, row, GlyphMode::Text, true,
             s);
}

} // namespace cf
