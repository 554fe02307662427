/*
 * Writes a file through writeFileSafely and turns its result into an Outcome, reporting each kind
 * of failure through the prompter.
 */
#include "core/model/file_write.h"

#include "core/base/safe_file.h"
#include "core/text/message_ids.h"

namespace cf {

Outcome writeFileReported(const std::string& path, std::span<const std::uint8_t> bytes,
                          Prompter& prompter, const std::string& backup) {
    switch (writeFileSafely(path, bytes, backup)) {
    case SafeWriteResult::Ok:
        return Outcome::Done;
    case SafeWriteResult::CannotCreate:
        report(prompter, msg::CannotCreateFile);
        return Outcome::Failed;
    case SafeWriteResult::WriteError:
        report(prompter, msg::FileWriteError);
        return Outcome::Failed;
    }
    // Only reached for a result outside the listed values, which also counts as a failure.
    return Outcome::Failed;
}

Outcome writeFileReported(const std::string& path, std::string_view text, Prompter& prompter) {
    // The characters are viewed as bytes without copying, and the default empty backup is passed
    // on.
    return writeFileReported(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), prompter);
}

} // namespace cf
