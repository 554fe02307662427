#pragma once
// Reading a box software file (.app) whole before it is sent.

#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cf {

// The whole file: 102 when it cannot be opened, 104 when it reads short, and
// a message when it is empty (there is nothing to send).
Outcome readSoftwareFile(const std::string& path, Prompter& prompter,
                         std::vector<std::uint8_t>& bytes);

} // namespace cf
