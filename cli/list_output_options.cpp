/*
 * Turns the --radio and --columns options into ListLineOptions, starting from the global language
 * and the default column mask, or returns nothing after printing a usage error.
 */
#include "cli/list_output_options.h"

#include "core/app/app_settings.h"

#include <cerrno>
#include <cstdlib>

namespace cf::cli {

std::optional<ListLineOptions> listOutputOptions(Invocation& inv) {
    ListLineOptions o;
    o.lang = inv.global.lang;
    o.radioShown = inv.has("radio");
    o.mask = kDefaultColumnMask;
    if (inv.has("columns")) {
        const std::string text = inv.value("columns");
        char* end = nullptr;
        errno = 0;
        // Base 0 lets strtoul read decimal, 0x hexadecimal and also octal with a leading 0;
        // strtoul would wrap a leading minus sign around, hence the separate '-' test below.
        const unsigned long mask = std::strtoul(text.c_str(), &end, 0);
        // Empty text, trailing characters, overflow or a value above kAllColumnsMask all count as
        // a bad mask.
        if (text.empty() || text[0] == '-' || end == nullptr || *end != '\0' || errno != 0 ||
            mask > kAllColumnsMask) {
            (void)inv.usageError("--columns takes a mask from 0 to 0xFFF");
            return std::nullopt;
        }
        // 0 means the default columns, as a stored print selection of 0 does.
        o.mask = mask == 0 ? kDefaultColumnMask : static_cast<unsigned>(mask) | 1u;
    }
    return o;
}

} // namespace cf::cli
