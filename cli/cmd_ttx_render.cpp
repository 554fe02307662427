// ttx-render IN.ttx OUT: a saved teletext page as text or as a bitmap, drawn
// as the viewer draws it.

#include "cli/png_file.h"
#include "cli/verbs.h"
#include "core/tools/teletext_render.h"
#include "core/tools/ttx_file.h"

#include <optional>

namespace cf::cli {

namespace {

// A case-insensitive suffix test: each tail character of s is lowered if it is A..Z before the
// comparison, so "PAGE.PNG" ends with ".png"; the suffix itself must be given in lower case.
bool endsWith(const std::string& s, const std::string& suffix) {
    // A name shorter than the suffix cannot end with it, and this check keeps the index below from
    // wrapping around.
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char a = s[s.size() - suffix.size() + i];
        if ((a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) != suffix[i])
            return false;
    }
    return true;
}

// OUT's ending and the character set are checked before IN.ttx is read, so every usage error is
// reported before any file is touched.
int runTtxRender(Invocation& inv) {
    const std::string& out = inv.args[1];
    const bool text = endsWith(out, ".txt");
    const bool png = endsWith(out, ".png");
    // Any OUT that passes this check without ending in .txt or .png ends in .bmp, which is why the
    // last branch writes a bitmap.
    if (!text && !png && !endsWith(out, ".bmp"))
        return inv.usageError("OUT must end in .txt, .bmp or .png");
    TeletextRenderer renderer;
    if (inv.has("charset")) {
        // parseNumber accepts 0..255 and selectCharacterSet then rejects the values it does not
        // know, so both kinds of failure print the same message.
        const std::optional<int> set = parseNumber(inv.value("charset"), 0, 255);
        if (!set || !renderer.selectCharacterSet(*set))
            return inv.usageError("--charset takes 0..9 or 255");
    } else {
        (void)renderer.selectCharacterSet(kAutomaticCharacterSet); // always a valid value
    }
    // Reveal is off unless --reveal is given, and it is set before the page is read or drawn.
    renderer.setReveal(inv.has("reveal"));
    TeletextPageRecord record{};
    if (failed(readTtxFile(inv.args[0], record, inv.prompter)))
        return kExitFailure;
    if (text)
        return exitStatus(writePageTextFile(out, renderer.pageText(record), inv.prompter));
    // Only the image outputs draw the page; the text output takes pageText from the record without
    // rendering it.
    renderer.renderPage(record, RenderMode::Screen);
    if (png)
        return exitStatus(writePagePngFile(out, renderer.pageImage(), inv.prompter));
    return exitStatus(writePageBitmapFile(out, renderer.pageImage(), inv.prompter));
}

} // namespace

extern const Command ttxRenderCommand{
    .name = "ttx-render",
    .synopsis = "IN.ttx OUT",
    .summary = "render a saved teletext page to OUT (.txt text, .bmp or .png 640x480 image)",
    .options = {{"charset", "N",
                 "character set 0..9 (0 English, 1 German, ... 9 Romanian) or 255 to take it "
                 "from the page header (default)"},
                {"reveal", "", "show concealed text"}},
    .minArgs = 2,
    .maxArgs = 2,
    .run = runTtxRender,
};

} // namespace cf::cli
