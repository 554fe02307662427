// Feeds arbitrary bytes to the teletext page handling: the first 1024 bytes
// are a page record (a shorter input is padded with spaces), the next byte
// picks the character set the page is drawn with and the 12 after it the
// subpage bar. The page is drawn on the screen and in one print mode (the
// input's length picks which) and translated to text in the character set the
// same byte picks (any other value: the page's own), concealed and revealed;
// the whole input is also read back as a .ttx file. The file lives in memory:
// a file system round trip per input took half the time.

#include "core/tools/teletext_render.h"
#include "core/tools/ttx_file.h"
#include "core/ui/quiet_prompter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

// A memory-backed file the .ttx reader opens by path, rewritten per input.
int scratchFd() {
    static const int fd = ::memfd_create("teletext_fuzz", 0);
    return fd;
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
    // The .bmp writer copies the whole image whatever the page holds; once in
    // sixteen inputs is enough for it and leaves the time to the renderer.
    if (size % 16 == 0)
        check(cf::bitmapFileBytes(renderer.pageImage()).size() == cf::kBitmapFileBytes);
    renderer.renderPage(record, size % 2 ? cf::RenderMode::MonoPrint : cf::RenderMode::ColourPrint);
    check(renderer.printImage() && renderer.printImage()->block().size() == 104 + 480 * 320);

    for (const bool reveal : {false, true}) {
        const cf::PageText text = cf::translatePage(record, value, reveal);
        for (const std::string& row : text) {
            check(row.size() == 40);
            for (const char c : row)
                check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F); // no control bytes
        }
    }

    const int fd = scratchFd();
    if (fd >= 0 && ::ftruncate(fd, 0) == 0) {
        const bool written = size == 0 || ::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size);
        cf::QuietPrompter prompter;
        cf::TeletextPageRecord read;
        read.fill(0);
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        const bool done = written && cf::done(cf::readTtxFile(path, read, prompter));
        if (written) {
            check(done == (size >= read.size()));
            check(!done || std::memcmp(read.data(), data, read.size()) == 0);
        }
    }
    return 0;
}
