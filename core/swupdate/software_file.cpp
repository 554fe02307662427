#include "core/swupdate/software_file.h"

#include "core/settings/settings_texts.h"

#include <cstdio>

namespace cf {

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
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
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
