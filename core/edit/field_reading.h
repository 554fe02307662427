#pragma once
// Reading the number fields of the editing dialogs. Every reader is strict:
// the whole text must be one number of the field's notation, so text, a sign
// where none belongs or a value beyond the field's width fails instead of
// being cut or wrapped into something the user did not type.

#include "core/text/catalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cf {

// A failed reading: the message id (0 for none) and the finished text.
struct FieldMessage {
    int id = 0;
    std::string text;
    bool operator==(const FieldMessage&) const = default;
};

// An unsigned 32-bit number, decimal or (hex) hexadecimal with an optional
// "0x"; blanks around it are allowed. nullopt for anything else.
std::optional<std::uint32_t> parseUnsigned(std::string_view text, bool hex);
// A signed decimal integer of the int range with an optional sign.
std::optional<long long> parseInteger(std::string_view text);

// The most characters a PID-style field takes.
inline constexpr std::size_t kPidFieldChars = 18;

// How PID-style fields are shown and checked: the "PID" setting and "NoLimits".
struct PidRules {
    bool hex = false;
    bool noLimits = false;
};

// "%04X" in hexadecimal mode, else "%u".
std::string showPidField(unsigned value, bool hex);

// The number of a PID-style field, or nullopt when the reading fails. The
// range applies only while `validating` (OK is being processed) and NoLimits
// is off; an empty or unparsable text fails always.
std::optional<std::uint32_t> readPidField(std::string_view text, std::uint32_t minimum,
                                          std::uint32_t maximum, const PidRules& rules,
                                          bool validating);

// Message 152 (decimal) or 153 (hexadecimal) with the field's range.
FieldMessage pidRangeMessage(Lang lang, bool hex, std::uint32_t minimum, std::uint32_t maximum);
// "Please enter an integer."
FieldMessage notAnIntegerMessage(Lang lang);
// "Please enter an integer between %1 and %2."
FieldMessage integerRangeMessage(Lang lang, long long minimum, long long maximum);
// "Please enter no more than %d characters."
FieldMessage tooLongMessage(Lang lang, int maximum);

// A decimal integer field with a range, as the transponder dialog reads its
// numbers: the value, or the message that tells why it was refused.
struct IntegerRead {
    std::optional<long long> value;
    FieldMessage message;
};
IntegerRead readIntegerField(std::string_view text, long long minimum, long long maximum,
                             Lang lang);

} // namespace cf
