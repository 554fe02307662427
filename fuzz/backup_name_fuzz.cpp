// Feeds arbitrary file names to the reader of backup names. A name it
// accepts must be exactly the name the writer makes from what it read, or
// rotation could delete a file that is not one of ours.

#include "core/link/list_backup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    if (const auto parsed = cf::parseBackupFileName(name)) {
        if (cf::backupFileName(parsed->stamp, parsed->sequence) != name)
            std::abort();
    }
    return 0;
}
