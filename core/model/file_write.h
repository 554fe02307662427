#pragma once
// Writing a whole file the user named, with the program's messages when it
// fails: the one way every writer of a file reports.

#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cf {

// Replaces path with bytes through writeFileSafely (backup as there). Says
// "Cannot create file." (106) when the file cannot be made (no regular
// file, a read-only file, a folder that cannot be written) and "File write
// error." (107) when writing fails (a full disk, the file-size limit); the
// previous file is unchanged either way.
Outcome writeFileReported(const std::string& path, std::span<const std::uint8_t> bytes,
                          Prompter& prompter, const std::string& backup = {});
Outcome writeFileReported(const std::string& path, std::string_view text, Prompter& prompter);

} // namespace cf
