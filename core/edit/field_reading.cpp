/*
 * Strict number readers for the edit dialogs, and the messages that explain why a reading was
 * refused. parseUnsigned and parseInteger trim blanks, accept only digits of one notation, and
 * stop as soon as the value leaves its range. readPidField and readIntegerField add a field's
 * length and range checks on top of them. The message builders fill a catalogue text for the
 * language with the field's limits.
 */
#include "core/edit/field_reading.h"

#include "core/edit/edit_texts.h"
#include "core/text/message_ids.h"

#include <limits>

namespace cf {
namespace {

std::string_view trimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos;
         pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

} // namespace

std::optional<std::uint32_t> parseUnsigned(std::string_view text, bool hex) {
    text = trimBlanks(text);
    // The prefix is dropped only when digits can follow it; a bare "0x" keeps its 'x' and fails as
    // a non-digit.
    if (hex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty())
        return std::nullopt;
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (char c : text) {
        const int d = digitValue(c, hex);
        if (d < 0)
            return std::nullopt;
        // The 64-bit sum cannot overflow, because before this step the value is at most
        // 0xFFFFFFFF. Example: "4294967296" fails at its last digit.
        value = value * base + static_cast<std::uint64_t>(d);
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<long long> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        const int d = digitValue(c, false);
        if (d < 0)
            return std::nullopt;
        value = value * 10 + d;
        // The limit is one above INT_MAX so that "-2147483648" passes; the check after the sign
        // then refuses "+2147483648".
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

std::string showPidField(unsigned value, bool hex) {
    return formatString(hex ? "%04X" : "%u", value);
}

std::optional<std::uint32_t> readPidField(std::string_view text, std::uint32_t minimum,
                                          std::uint32_t maximum, const PidRules& rules,
                                          bool validating) {
    // The length is taken before trimming, so surrounding blanks count toward the 18 characters.
    if (text.size() > kPidFieldChars)
        return std::nullopt;
    const std::optional<std::uint32_t> value = parseUnsigned(text, rules.hex);
    if (!value)
        return std::nullopt;
    if (validating && !rules.noLimits && (*value < minimum || *value > maximum))
        return std::nullopt;
    return value;
}

FieldMessage pidRangeMessage(Lang lang, bool hex, std::uint32_t minimum, std::uint32_t maximum) {
    const int id = hex ? msg::PidRangeHex : msg::PidRangeDecimal;
    // The catalogue text is the format string, filled with minimum and maximum in that order.
    return {id, formatString(text(lang, id).data(), minimum, maximum)};
}

FieldMessage notAnIntegerMessage(Lang lang) {
    const int id = textId(EditText::NotAnInteger);
    return {id, std::string(text(lang, id))};
}

FieldMessage integerRangeMessage(Lang lang, long long minimum, long long maximum) {
    const int id = textId(EditText::IntegerRange);
    std::string s(text(lang, id));
    s = replaceAll(std::move(s), "%1", std::to_string(minimum));
    s = replaceAll(std::move(s), "%2", std::to_string(maximum));
    return {id, s};
}

FieldMessage tooLongMessage(Lang lang, int maximum) {
    const int id = textId(EditText::TooLong);
    return {id, formatString(text(lang, id).data(), maximum)};
}

IntegerRead readIntegerField(std::string_view text, long long minimum, long long maximum,
                             Lang lang) {
    const std::optional<long long> value = parseInteger(text);
    // Text outside the int range fails in parseInteger and so gets the not-an-integer message, not
    // the range message.
    if (!value)
        return {std::nullopt, notAnIntegerMessage(lang)};
    if (*value < minimum || *value > maximum)
        return {std::nullopt, integerRangeMessage(lang, minimum, maximum)};
    // On success the message stays empty, with id 0.
    return {value, {}};
}

} // namespace cf
