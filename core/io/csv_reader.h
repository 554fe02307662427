#pragma once
// Reading comma-separated text (RFC 4180) from outside the program: a
// spreadsheet's or our own export's. Fields may be quoted; a quoted field
// holds commas, doubled quotes and line breaks. Lines end in CR LF, LF or CR;
// a UTF-8 byte order mark at the start is skipped and the text must be UTF-8.
// Blank lines are passed over. Every row must have as many fields as the
// first. The reader never throws and keeps within the limits it is given.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

struct CsvRow {
    int line = 0; // the line the row starts on, from 1
    std::vector<std::string> fields;
};

enum class CsvError {
    None,
    TooLarge,          // more bytes than the limit
    NotUtf8,           // a byte sequence that is not UTF-8 (line)
    UnterminatedQuote, // a quoted field still open at the end (line of its opening quote)
    TextAfterQuote,    // a closing quote followed by something other than a comma or line end
    QuoteInField,      // a quote inside an unquoted field
    FieldCount,        // a row with another number of fields than the first (line, count)
    TooManyRows,
    TooManyFields, // a row with more fields than the limit (line)
    FieldTooLong,  // a field longer than the limit (line)
};

struct CsvLimits {
    std::size_t maxBytes = 16u << 20;
    std::size_t maxRows = 100000;
    std::size_t maxFields = 64;
    std::size_t maxFieldBytes = 4096;
};

struct CsvProblem {
    CsvError error = CsvError::None;
    int line = 0;     // where it was found, from 1 (0 for TooLarge)
    int fields = 0;   // FieldCount: the row's fields
    int expected = 0; // FieldCount: the first row's fields
};

// Splits text into rows. On a problem rows holds what was read before it.
[[nodiscard]] CsvProblem readCsv(std::string_view text, std::vector<CsvRow>& rows,
                                 const CsvLimits& limits = {});

} // namespace cf
