// Feeds arbitrary bytes to the readers of the recovery copy's files: the
// sidecar's parser and the parser of the copies' file names. Whatever the
// sidecar parser accepts must come back the same through the writer, and a
// name it takes for a copy must be exactly the name the writer makes.

#include "core/app/recovery.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto sidecar = cf::recovery::parseSidecar(text)) {
        const auto again = cf::recovery::parseSidecar(cf::recovery::formatSidecar(*sidecar));
        if (!again || !(*again == *sidecar))
            std::abort();
    }
    for (const auto kind : {cf::recovery::SessionKind::Normal, cf::recovery::SessionKind::Demo}) {
        if (const auto pid = cf::recovery::pidOfFileName(text, kind)) {
            if (cf::recovery::listFileName(kind, *pid) != text &&
                cf::recovery::sidecarFileName(kind, *pid) != text)
                std::abort();
        }
    }
    return 0;
}
