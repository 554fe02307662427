/*
 * Implements the Options sheet's rules: looking up its texts in the catalogue, limiting the
 * AutoLoad path by characters, mapping check boxes to integer settings and back, and choosing the
 * view refresh an OK calls for.
 */
#include "core/app/options_rules.h"

namespace cf {

std::string_view optionsText(Lang lang, OptionsText id) {
    return text(lang, static_cast<int>(id));
}

// Counts UTF-8 characters by skipping bytes of the form 10xxxxxx, so a path of 250 two-byte
// letters (500 bytes) still fits, while 251 ASCII letters are refused.
std::optional<FieldMessage> autoLoadRefusal(std::string_view path, Lang lang) {
    int characters = 0;
    for (const char c : path) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    }
    if (characters <= kAutoLoadLimit)
        return std::nullopt;
    return tooLongMessage(lang, kAutoLoadLimit);
}

bool optionChecked(const OptionCheck& check, int value) {
    // Exclusive or with the inversion: for an inverted box, value 0 is checked and any other value
    // unchecked; optionValue undoes it, so a checked inverted box stores 0.
    return (value != 0) != check.inverted;
}

int optionValue(const OptionCheck& check, bool checked) {
    return checked != check.inverted ? 1 : 0;
}

bool boxTypeChecked(int boxType) {
    return boxType == 2;
}

int boxTypeFromCheck(bool checked) {
    return checked ? 2 : 1;
}

OptionsRefresh optionsRefresh(const ViewOptions& before, const ViewOptions& after,
                              const OptionsContext& context) {
    OptionsRefresh r;
    const bool pidChanged = before.hexPid != after.hexPid;
    const bool redChanged = before.redLines != after.redLines;
    r.rebuildRows = pidChanged || (redChanged && context.updateListExists && context.mainShown);
    r.markDifferences = before.ignoreNames != after.ignoreNames && context.updateShown;
    return r;
}

OptionsRefresh optionsRefresh(const AppSettings& before, const AppSettings& after,
                              const OptionsContext& context) {
    ViewOptions b;
    ViewOptions a;
    before.applyTo(b);
    after.applyTo(a);
    return optionsRefresh(b, a, context);
}

} // namespace cf
