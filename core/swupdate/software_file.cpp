#include "core/swupdate/software_file.h"

#include "core/settings/settings_texts.h"

#include <cstdio>

#include <sys/stat.h>

namespace cf {

namespace {

// Far above any box software; a larger file is not read into memory.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

} // namespace

Outcome readSoftwareFile(const std::string& path, Prompter& prompter,
                         std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    prompter.status(text(prompter.language(), 134));
    WaitCursor wait(prompter);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        prompter.status({});
        report(prompter, 102);
        return Outcome::Failed;
    }
    // Only a regular file has a size to read; a directory or device would
    // report a nonsense length.
    struct stat st {};
    const bool regular = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
                         static_cast<std::uint64_t>(st.st_size) <= kMaxFileBytes;
    const long size = regular ? static_cast<long>(st.st_size) : -1;
    if (size < 0) {
        std::fclose(f);
        prompter.status({});
        report(prompter, 104);
        return Outcome::Failed;
    }
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    prompter.status({});
    if (got != bytes.size()) {
        bytes.clear();
        report(prompter, 104);
        return Outcome::Failed;
    }
    if (bytes.empty()) {
        report(prompter, settings_text::kSoftwareFileEmpty);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace cf
