#pragma once
// Turning a teletext page record into pixels and into text.
//
// TeletextRenderer holds the render state a viewer keeps for its life: the
// font with the glyphs of the selected national set, the character-set value
// (0..9, or 255 for the automatic choice from each page's header), reveal,
// the subpage bar entries, the screen image and the print image.
//
//   TeletextRenderer r;
//   (void)r.selectCharacterSet(255);
//   r.setBar(entries);                 // optional; all empty: a blank bar line
//   r.renderPage(record, RenderMode::Screen);
//   r.pageImage().rgbPixels();         // or block() for the raw 4-bit image
//   r.drawOverlayCell('5', 1, 0, 4, 8); // typed digits, "STOP"
//   PageText text = r.pageText(record);

#include "core/tools/glyph_font.h"
#include "core/tools/teletext_image.h"
#include "core/tools/teletext_page.h"

#include <array>
#include <optional>
#include <string>

namespace cf {

enum class RenderMode {
    Screen,      // into the page image, with the bar line
    ColourPrint, // into the print image, colour palette, no bar
    MonoPrint,   // into the print image, black on white, background changes ignored
};

enum class GlyphMode { Text = 0, ContiguousMosaic = 1, SeparatedMosaic = 2 };

inline constexpr int kAutomaticCharacterSet = 255;

// The national set (0..9) the header of record asks for: bits 1-3 of its
// last control byte; an invalid byte gives English.
[[nodiscard]] int automaticCharacterSet(const TeletextPageRecord& record);
// value itself for 0..9; the automatic choice for 255 (and any other value).
[[nodiscard]] int effectiveCharacterSet(int value, const TeletextPageRecord& record);

// The 24 rows of a page as text: 40 Windows-1252 bytes each.
using PageText = std::array<std::string, kPageRows>;

// Row `row` (0..23) as text in national set `set` (0..9): control codes,
// mosaics, concealed characters and the full block 0x7F become spaces,
// national positions the set's characters. An out-of-range row gives 40
// spaces.
[[nodiscard]] std::string translatePageRow(const TeletextPageRecord& record, int row, int set,
                                           bool reveal);
// All 24 rows; characterSet as selectCharacterSet takes it.
[[nodiscard]] PageText translatePage(const TeletextPageRecord& record, int characterSet,
                                     bool reveal);
// The text file of a page: every row followed by CR LF.
[[nodiscard]] std::vector<std::uint8_t> pageTextFileBytes(const PageText& text);

class TeletextRenderer {
public:
    TeletextRenderer();

    // 0..9 selects that national set now; 255 chooses from each rendered
    // page's header. Any other value is refused (false) and changes nothing.
    [[nodiscard]] bool selectCharacterSet(int value);
    [[nodiscard]] int characterSet() const { return characterSet_; }

    void setReveal(bool on) { reveal_ = on; }
    [[nodiscard]] bool reveal() const { return reveal_; }

    // The bar entries the next screen render shows; when every entry is
    // empty (no subpages) the bar line is blank.
    void setBar(const SubpageBarEntries& entries) { bar_ = entries; }

    // Draws the whole page: Screen into pageImage() with the bar line on top,
    // the print modes into printImage() (made on first use) with the mode's
    // palette. Every pixel of the target is drawn.
    void renderPage(const TeletextPageRecord& record, RenderMode mode);

    // Draws one plain single-height text cell over the screen image at page
    // row 0..23, column 0..39 in the given colours (0..15); other places are
    // ignored.
    void drawOverlayCell(int code, int column, int row, int foreground, int background);

    // The page as text with this renderer's character set and reveal.
    [[nodiscard]] PageText pageText(const TeletextPageRecord& record) const;

    [[nodiscard]] const PageImage& pageImage() const { return pageImage_; }
    // The image of the last print render; nothing before one or after
    // discardPrintImage().
    [[nodiscard]] const PrintImage* printImage() const {
        return printImage_ ? &*printImage_ : nullptr;
    }
    void discardPrintImage() { printImage_.reset(); }

    [[nodiscard]] const GlyphFont& font() const { return font_; }

private:
    struct Target;
    struct RowState;
    void renderRow(const Target& target, const std::uint8_t* bytes, int row,
                   std::array<bool, kPageRows + 1>* skip);
    void applyControl(int code, bool mono, RowState& s) const;
    void drawCell(const Target& target, int code, int column, int row, GlyphMode mode, bool overlay,
                  const RowState& state);

    GlyphFont font_;
    int characterSet_ = kGermanSet;
    bool reveal_ = false;
    SubpageBarEntries bar_{};
    PageImage pageImage_;
    std::optional<PrintImage> printImage_;
};

} // namespace cf
