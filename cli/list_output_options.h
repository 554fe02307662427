#pragma once
// The options the export and print verbs share: which sub-list and which
// columns ("ListPrint" mask) go out.

#include "cli/commands.h"
#include "core/io/list_line.h"

#include <optional>

namespace cf::cli {

// --radio and --columns MASK (decimal or 0x hexadecimal, default 0x7FF) as
// line options; nothing after a usage error was printed.
std::optional<ListLineOptions> listOutputOptions(Invocation& inv);

inline const std::vector<OptionInfo>& listOutputOptionInfo() {
    static const std::vector<OptionInfo> info{
        {"radio", "", "the radio list instead of the TV list"},
        {"columns", "MASK",
         "columns as the \"ListPrint\" setting: bit i = column i (default 0x7FF)"},
    };
    return info;
}

} // namespace cf::cli
