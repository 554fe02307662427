/*
 * Parses one JSON text into a tree of Json values by recursive descent, and rejects any text that
 * is not exactly one value. JsonParser keeps a reference to the text and an index i_ that value(),
 * string(), eat() and literal() each move forward. value() picks a branch from the first non-space
 * character and recurses for arrays and objects. Json holds the result in a variant whose
 * accessors throw on the wrong type or on a missing key or index, so a test that expects the wrong
 * shape fails with an exception. Every number is held as a double.
 */
#pragma once
// A small strict JSON reader for checking the CLI's output in tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cf::test {

struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    // Objects are std::map, so keys come back sorted and their order in the text is lost.
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> v;

    bool isObject() const { return std::holds_alternative<Object>(v); }
    const Object& object() const { return std::get<Object>(v); }
    const Array& array() const { return std::get<Array>(v); }
    const std::string& str() const { return std::get<std::string>(v); }
    double num() const { return std::get<double>(v); }
    bool boolean() const { return std::get<bool>(v); }
    const Json& operator[](const std::string& key) const { return object().at(key); }
    const Json& operator[](std::size_t i) const { return array().at(i); }
};

class JsonParser {
public:
    // Only a reference is kept, so the string passed in must outlive the parser and every call to
    // parse().
    explicit JsonParser(const std::string& text) : s_(text) {}

    // The value, or nothing when the text is not exactly one JSON value.
    std::optional<Json> parse() {
        auto v = value();
        space();
        // Trailing text that is not whitespace, as in "1 2", makes the whole parse fail.
        if (!v || i_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void space() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips whitespace first, so callers can expect punctuation after spaces or newlines.
    bool eat(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Does not skip whitespace itself; value() has already done so. A word such as "trueX" matches
    // "true" here, and the leftover text then fails the parse.
    bool literal(const char* word) {
        const std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0)
            return false;
        i_ += w.size();
        return true;
    }
    std::optional<std::string> string() {
        if (!eat('"'))
            return std::nullopt;
        std::string out;
        while (i_ < s_.size()) {
            // A raw byte below 0x20 ends the parse, because strict JSON requires control
            // characters to be escaped; bytes of 0x80 and above are copied through unchanged.
            const unsigned char c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"')
                return out;
            if (c < 0x20)
                return std::nullopt;
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                continue;
            }
            if (i_ >= s_.size())
                return std::nullopt;
            const char e = s_[i_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (i_ + 4 > s_.size())
                    return std::nullopt;
                const unsigned cp =
                    static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
                i_ += 4;
                if (cp >= 0x80)
                    return std::nullopt; // the CLI escapes control characters only
                out.push_back(static_cast<char>(cp));
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ran out before the closing quote.
        return std::nullopt;
    }
    std::optional<Json> value() {
        space();
        if (i_ >= s_.size())
            return std::nullopt;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            Json::Object o;
            if (eat('}'))
                return Json{o};
            do {
                auto k = string();
                if (!k || !eat(':'))
                    return std::nullopt;
                auto v = value();
                // A key seen a second time fails the whole parse instead of replacing the first
                // value.
                if (!v || o.count(*k))
                    return std::nullopt;
                o.emplace(*k, std::move(*v));
            } while (eat(','));
            if (!eat('}'))
                return std::nullopt;
            return Json{o};
        }
        if (c == '[') {
            ++i_;
            Json::Array a;
            if (eat(']'))
                return Json{a};
            do {
                auto v = value();
                if (!v)
                    return std::nullopt;
                a.push_back(std::move(*v));
            } while (eat(','));
            if (!eat(']'))
                return std::nullopt;
            return Json{a};
        }
        if (c == '"') {
            auto s = string();
            if (!s)
                return std::nullopt;
            return Json{*s};
        }
        if (literal("true"))
            return Json{true};
        if (literal("false"))
            return Json{false};
        if (literal("null"))
            return Json{nullptr};
        // Anything else is tried as a number. std::stod reads from at most the next 32 characters,
        // and `used` moves i_ past what it consumed; text with no number makes stod throw, and the
        // parse then fails.
        std::size_t used = 0;
        try {
            const double d = std::stod(s_.substr(i_, 32), &used);
            i_ += used;
            return Json{d};
        } catch (...) {
            return std::nullopt;
        }
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

} // namespace cf::test
