#include "core/swupdate/software_file.h"

#include "core/base/file_read.h"
#include "core/settings/settings_texts.h"
#include "core/text/message_ids.h"

namespace cf {

namespace {

// Far above any box software; a larger file is not read into memory.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

} // namespace

Outcome readSoftwareFile(const std::string& path, Prompter& prompter,
                         std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    prompter.status(text(prompter.language(), msg::ReadingFile));
    WaitCursor wait(prompter);
    const FileReadResult read = readRegularFile(path, kMaxFileBytes, OverLimit::Refuse, bytes);
    prompter.status({});
    if (read == FileReadResult::CannotOpen) {
        report(prompter, msg::CannotOpenFile);
        return Outcome::Failed;
    }
    // A directory, a device or a file far above any box software is no
    // software file; neither is one that could not be read whole.
    if (read != FileReadResult::Ok) {
        bytes.clear();
        report(prompter, msg::ReadError);
        return Outcome::Failed;
    }
    if (bytes.empty()) {
        report(prompter, settings_text::kSoftwareFileEmpty);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

} // namespace cf
