// Feeds arbitrary bytes to the teletext page handling: the first 1024 bytes
// are a page record (a shorter input is padded with spaces), the next byte
// picks the character set the page is drawn with and the 12 after it the
// subpage bar. The page is drawn in all three modes and translated to text in
// every character set; the whole input is also read back as a .ttx file.

#include "core/tools/teletext_render.h"
#include "core/tools/ttx_file.h"
#include "core/ui/quiet_prompter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCharacterSets[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, cf::kAutomaticCharacterSet};

void check(bool ok) {
    if (!ok)
        std::abort();
}

std::string scratchFile() {
    return "/tmp/teletext_fuzz_" + std::to_string(::getpid()) + ".ttx";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::TeletextPageRecord record;
    record.fill(0x20);
    std::memcpy(record.data(), data, std::min(size, record.size()));

    static cf::TeletextRenderer renderer;
    const std::uint8_t* extra = size > record.size() ? data + record.size() : nullptr;
    const std::size_t extraSize = extra ? size - record.size() : 0;
    const int value = extraSize > 0 ? extra[0] : cf::kAutomaticCharacterSet;
    const bool accepted = renderer.selectCharacterSet(value);
    check(accepted == (value <= 9 || value == cf::kAutomaticCharacterSet));
    renderer.setReveal(value & 1);
    cf::SubpageBarEntries bar{};
    for (std::size_t i = 0; i < bar.size() && 1 + i < extraSize; ++i)
        bar[i] = {static_cast<std::int8_t>(extra[1 + i]), (extra[1 + i] & 0x80) != 0};
    renderer.setBar(bar);

    renderer.renderPage(record, cf::RenderMode::Screen);
    check(renderer.pageImage().block().size() == 104 + 500 * 320);
    check(cf::bitmapFileBytes(renderer.pageImage()).size() == cf::kBitmapFileBytes);
    for (const auto mode : {cf::RenderMode::ColourPrint, cf::RenderMode::MonoPrint}) {
        renderer.renderPage(record, mode);
        check(renderer.printImage() && renderer.printImage()->block().size() == 104 + 480 * 320);
    }

    for (const int set : kCharacterSets) {
        for (const bool reveal : {false, true}) {
            const cf::PageText text = cf::translatePage(record, set, reveal);
            for (const std::string& row : text) {
                check(row.size() == 40);
                for (const char c : row)
                    check(static_cast<unsigned char>(c) >= 0x20);
            }
        }
    }

    static const std::string path = scratchFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        cf::QuietPrompter prompter;
        cf::TeletextPageRecord read;
        read.fill(0);
        const bool done = written && cf::done(cf::readTtxFile(path, read, prompter));
        if (written) {
            check(done == (size >= read.size()));
            check(!done || std::memcmp(read.data(), data, read.size()) == 0);
        }
        std::remove(path.c_str());
    }
    return 0;
}
