// teletext PAGE OUT: fetch one teletext page from the box and save it as a
// page file (.ttx, the 1024-byte page record), or drawn as the viewer draws
// it (.txt, .bmp, .png; the page header picks the character set).

#include "cli/png_file.h"
#include "cli/verbs.h"
#include "core/tools/teletext_fetch.h"
#include "core/tools/teletext_render.h"
#include "core/tools/ttx_file.h"

#include <string>

namespace cf::cli {

namespace {

bool endsWith(const std::string& s, std::string_view tail) {
    if (s.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = s[s.size() - tail.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != tail[i])
            return false;
    }
    return true;
}

int runTeletext(Invocation& inv) {
    const auto page = parseNumber(inv.args[0], kFirstPage, kLastPage);
    if (!page)
        return inv.usageError("'" + inv.args[0] + "' is not a page number from 100 to 899");
    const std::string& out = inv.args[1];
    const bool text = endsWith(out, ".txt");
    const bool bitmap = endsWith(out, ".bmp");
    const bool png = endsWith(out, ".png");
    if (!text && !bitmap && !png && !endsWith(out, ".ttx"))
        return inv.usageError("'" + out + "': OUT must end in .ttx, .txt, .bmp or .png");

    TeletextPageRecord record{};
    const int status = onBox(inv, [&](BoxRun& box) {
        return fetchOneTeletextPage(box.link, box.prompter, box.connection, *page, record);
    });
    if (status != kExitOk)
        return status;
    if (!text && !bitmap && !png)
        return exitStatus(writeTtxFile(out, record, inv.prompter));
    TeletextRenderer renderer;
    (void)renderer.selectCharacterSet(kAutomaticCharacterSet); // always a valid value
    if (text)
        return exitStatus(writePageTextFile(out, renderer.pageText(record), inv.prompter));
    renderer.renderPage(record, RenderMode::Screen);
    if (bitmap)
        return exitStatus(writePageBitmapFile(out, renderer.pageImage(), inv.prompter));
    return exitStatus(writePagePngFile(out, renderer.pageImage(), inv.prompter));
}

} // namespace

extern const Command teletextCommand{
    .name = "teletext",
    .synopsis = "PAGE OUT",
    .summary = "fetch teletext page PAGE (100-899) and save it; OUT ending .ttx, or .txt, .bmp, "
               ".png drawn as the viewer draws it",
    .minArgs = 2,
    .maxArgs = 2,
    .run = runTeletext,
};

} // namespace cf::cli
