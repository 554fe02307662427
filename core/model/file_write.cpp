#include "core/model/file_write.h"

#include "core/base/safe_file.h"

namespace cf {

namespace {

constexpr int kCannotCreate = 106;
constexpr int kWriteError = 107;

} // namespace

Outcome writeFileReported(const std::string& path, std::span<const std::uint8_t> bytes,
                          Prompter& prompter, const std::string& backup) {
    switch (writeFileSafely(path, bytes, backup)) {
    case SafeWriteResult::Ok:
        return Outcome::Done;
    case SafeWriteResult::CannotCreate:
        report(prompter, kCannotCreate);
        return Outcome::Failed;
    case SafeWriteResult::WriteError:
        report(prompter, kWriteError);
        return Outcome::Failed;
    }
    return Outcome::Failed;
}

Outcome writeFileReported(const std::string& path, std::string_view text, Prompter& prompter) {
    return writeFileReported(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), prompter);
}

} // namespace cf
