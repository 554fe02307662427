// Drawing one full teletext page: every row filled with text, colours,
// mosaics (held, separated, with capitals among them) and a double-height
// row, into the screen image with the subpage bar, as the viewer does after
// each page load; and the same page as text.

#include "core/tools/teletext_render.h"

#include <benchmark/benchmark.h>

namespace {

cf::TeletextPageRecord busyPage() {
    cf::TeletextPageRecord r;
    r.fill(0x20);
    r[0] = 1;
    for (std::size_t i = 0; i < cf::kHeaderControlBytes; ++i)
        r[cf::kHeaderControlOffset + i] = cf::hammingEncode(i == 7 ? 8 : 0);
    for (int row = 0; row < cf::kPageRows; ++row) {
        for (int c = 0; c < cf::kPageColumns; ++c) {
            std::uint8_t b = static_cast<std::uint8_t>(0x20 + (row * 31 + c * 7) % 96);
            if (c == 0)
                b = static_cast<std::uint8_t>(row % 3 == 0 ? 0x11 + row % 7 : 1 + row % 7);
            if (c == 1 && row % 4 == 1)
                b = 0x1D;
            if (c == 2 && row == 10)
                b = 0x0D;
            // Mosaic rows hold their blocks across control cells, half of
            // them separated, with capitals blasting through.
            if (row % 3 == 0 && c == 3)
                b = row % 6 == 0 ? 0x1A : 0x1E;
            if (row % 3 == 0 && c % 8 == 7)
                b = static_cast<std::uint8_t>(0x11 + c % 7);
            r[cf::pageCellOffset(row, c)] = b;
        }
    }
    return r;
}

void BM_RenderPage(benchmark::State& state) {
    const cf::TeletextPageRecord page = busyPage();
    cf::TeletextRenderer renderer;
    (void)renderer.selectCharacterSet(cf::kAutomaticCharacterSet); // a valid value
    cf::SubpageBarEntries bar{};
    for (int i = 0; i < cf::kBarEntries; ++i)
        bar[static_cast<std::size_t>(i)] = {i + 1, i == 3};
    renderer.setBar(bar);
    for (auto _ : state) {
        renderer.renderPage(page, cf::RenderMode::Screen);
        benchmark::DoNotOptimize(renderer.pageImage().block().data());
    }
}
BENCHMARK(BM_RenderPage)->Unit(benchmark::kMicrosecond);

void BM_PageText(benchmark::State& state) {
    const cf::TeletextPageRecord page = busyPage();
    for (auto _ : state) {
        cf::PageText text = cf::translatePage(page, cf::kAutomaticCharacterSet, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PageText)->Unit(benchmark::kMicrosecond);

} // namespace
