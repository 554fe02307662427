/*
 * Parses CSV text into rows in two passes: readCsv first rejects text over the byte limit, drops a
 * leading byte order mark and scans the whole text for invalid UTF-8, and only then hands it to a
 * Reader. The Reader walks the text once with a byte position and a line counter. Reader::run
 * loops over rows, readRow over fields, and readField or readQuoted over bytes. Each returns a
 * CsvProblem whose error is None to go on; the first problem stops everything and is returned with
 * the line it was found on.
 */
#include "core/io/csv_reader.h"

namespace cf {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The line of the first byte that does not belong to a UTF-8 sequence (a
// shortest form of a code point up to U+10FFFF, no surrogates), or 0.
int firstNonUtf8Line(std::string_view text) {
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // A LF byte is counted here and then passes below as a single-byte character.
        const unsigned b = static_cast<unsigned char>(text[i]);
        if (b == '\n')
            ++line;
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned min = 0;
        unsigned cp = 0;
        // The lead byte fixes the sequence length, the smallest code point that length may encode
        // and the payload bits; lead bytes 0x80..0xC1 and 0xF5..0xFF fall to the else and fail at
        // once.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2, min = 0x80, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, min = 0x800, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, min = 0x10000, cp = b & 0x07;
        } else {
            return line;
        }
        // Written as len > n - i so that a sequence cut off by the end of the text fails without
        // computing i + len.
        if (len > n - i)
            return line;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return line;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Example: E0 80 80 decodes to 0, below min 0x800, so it is an overlong form; ED A0 80
        // decodes to 0xD800, a surrogate; both fail.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return line;
        i += len;
    }
    return 0;
}

class Reader {
public:
    Reader(std::string_view text, const CsvLimits& limits) : text_(text), limits_(limits) {}

    // Rows are appended only after they pass the field-count and row-limit checks, so on a problem
    // rows holds complete earlier rows only; the first row sets the field count every later row
    // must match.
    CsvProblem run(std::vector<CsvRow>& rows) {
        while (pos_ < text_.size()) {
            if (atLineEnd()) {
                skipLineEnd(); // a blank line
                continue;
            }
            CsvRow row;
            row.line = line_;
            if (const CsvProblem p = readRow(row); p.error != CsvError::None)
                return p;
            if (!rows.empty() && row.fields.size() != rows.front().fields.size())
                return {CsvError::FieldCount, row.line, static_cast<int>(row.fields.size()),
                        static_cast<int>(rows.front().fields.size())};
            // Checked before the push, so exactly maxRows rows are accepted and the next non-blank
            // row fails.
            if (rows.size() >= limits_.maxRows)
                return {CsvError::TooManyRows, row.line};
            rows.push_back(std::move(row));
        }
        return {};
    }

private:
    bool atLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

    // CR LF, LF or CR.
    void skipLineEnd() {
        // A CR directly followed by LF is one line end; a lone CR or a lone LF is one too, and
        // each counts as a single line.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }

    // Reads fields up to the end of the row's last line (or of the text).
    CsvProblem readRow(CsvRow& row) {
        for (;;) {
            // Checked before each field is read, so a row of exactly maxFields fields passes and
            // one more field fails.
            if (row.fields.size() >= limits_.maxFields)
                return {CsvError::TooManyFields, line_};
            std::string field;
            if (const CsvProblem p = readField(field); p.error != CsvError::None)
                return p;
            row.fields.push_back(std::move(field));
            if (pos_ >= text_.size())
                return {};
            if (text_[pos_] == ',') {
                ++pos_;
                // A comma as the very last byte still ends a field: "a," gives two fields, the
                // second empty.
                if (pos_ >= text_.size()) {
                    row.fields.emplace_back(); // a last field left empty
                    return {};
                }
                continue;
            }
            // Anything left here is a CR or LF, since readField only stops at a comma, a line end
            // or the end of the text.
            skipLineEnd();
            return {};
        }
    }

    CsvProblem readField(std::string& field) {
        if (pos_ < text_.size() && text_[pos_] == '"')
            return readQuoted(field);
        // An unquoted field runs to the next comma, line end or end of text; it may be empty, as
        // the middle field of "a,,b".
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) {
            if (text_[pos_] == '"')
                return {CsvError::QuoteInField, line_};
            if (field.size() >= limits_.maxFieldBytes)
                return {CsvError::FieldTooLong, line_};
            field.push_back(text_[pos_++]);
        }
        return {};
    }

    CsvProblem readQuoted(std::string& field) {
        // Kept so an unterminated field is reported at the line its quote opened on, not where the
        // text ran out.
        const int opened = line_;
        ++pos_; // the opening quote
        for (;;) {
            if (pos_ >= text_.size())
                return {CsvError::UnterminatedQuote, opened};
            const char c = text_[pos_];
            if (c == '"') {
                // Two quotes in a row stand for one quote character and keep the field open.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    pos_ += 2;
                    if (!append(field, '"'))
                        return {CsvError::FieldTooLong, line_};
                    continue;
                }
                ++pos_; // the closing quote
                if (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd())
                    return {CsvError::TextAfterQuote, line_};
                return {};
            }
            // A line break inside the field is part of it; the line count goes on.
            if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')))
                ++line_;
            ++pos_;
            if (!append(field, c))
                return {CsvError::FieldTooLong, line_};
        }
    }

    // Used by both quote paths so the length limit counts decoded bytes: a doubled quote adds one
    // byte to the field.
    bool append(std::string& field, char c) const {
        if (field.size() >= limits_.maxFieldBytes)
            return false;
        field.push_back(c);
        return true;
    }

    std::string_view text_;
    const CsvLimits& limits_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

CsvProblem readCsv(std::string_view text, std::vector<CsvRow>& rows, const CsvLimits& limits) {
    rows.clear();
    if (text.size() > limits.maxBytes)
        return {CsvError::TooLarge, 0};
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    if (const int line = firstNonUtf8Line(text); line != 0)
        return {CsvError::NotUtf8, line};
    return Reader(text, limits).run(rows);
}

} // namespace cf
