// The CSV reader: RFC 4180 fields (quotes, doubled quotes, commas and line
// breaks inside quotes), the three line ends, the byte order mark, and a
// clear error with its line for every malformed text and every limit.

#include "core/io/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One well-formed input: a label for the trace, the text, the fields expected for each row, and
// the 1-based line each row starts on. The lines are kept parallel to the rows.
struct GoodCase {
    const char* what;
    std::string text;
    Rows rows;
    std::vector<int> lines;
};

TEST(CsvReader, ReadsWellFormedText) {
    const std::vector<GoodCase> cases = {
        {"CR LF, last line without end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"LF and a blank line", "a,b\n\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 3}},
        {"lone CR", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"byte order mark", "\xEF\xBB\xBFName\r\nX\r\n", {{"Name"}, {"X"}}, {1, 2}},
        {"quoted comma, quote and CR LF; the row after counts the lines inside",
         "n,m\r\n\"a,b\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",x\r\nlast,y\r\n",
         {{"n", "m"}, {"a,b", "say \"hi\""}, {"two\r\nlines", "x"}, {"last", "y"}},
         {1, 2, 3, 5}},
        {"empty fields, quoted and not, and a trailing comma",
         "a,b,c\n,\"\",\n",
         {{"a", "b", "c"}, {"", "", ""}},
         {1, 2}},
        {"spaces are kept, UTF-8 passes",
         "a\n  M\xC3\xBCnchen \n",
         {{"a"}, {"  M\xC3\xBCnchen "}},
         {1, 2}},
        {"nothing at all", "", {}, {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CsvRow> rows;
        const CsvProblem p = readCsv(c.text, rows);
        // ASSERT returns from the whole test, so a case that fails to parse also skips every case
        // after it. The reported line is printed to locate the failure.
        ASSERT_EQ(p.error, CsvError::None) << "line " << p.line;
        Rows fields;
        std::vector<int> lines;
        // Fields and start lines go into two separate vectors, so a wrong line number fails apart
        // from wrong content.
        for (const CsvRow& r : rows) {
            fields.push_back(r.fields);
            lines.push_back(r.line);
        }
        EXPECT_EQ(fields, c.rows);
        EXPECT_EQ(lines, c.lines);
    }
}

// One malformed input, with the error and the line that the reader is expected to report.
struct BadCase {
    const char* what;
    std::string text;
    CsvError error;
    int line;
};

TEST(CsvReader, NamesTheLineOfEachFault) {
    const std::vector<BadCase> cases = {
        {"quote never closed, reported where it opened", "a,b\n1,\"open\n2,3\n",
         CsvError::UnterminatedQuote, 2},
        {"text after a closing quote", "a,b\n\"x\"y,1\n", CsvError::TextAfterQuote, 2},
        {"quote inside an unquoted field", "a,b\n1,x\"y\n", CsvError::QuoteInField, 2},
        {"a row with a field too many", "a,b\n1,2\n1,2,3\n", CsvError::FieldCount, 3},
        {"a row with a field too few, after a field with a line break", "a,b\n\"x\ny\",2\n1\n",
         CsvError::FieldCount, 4},
        {"Latin-1 instead of UTF-8", "a\nM\xFCnchen\n", CsvError::NotUtf8, 2},
        {"an overlong UTF-8 form", "a\n\xC0\xAF\n", CsvError::NotUtf8, 2},
        {"a UTF-8 sequence cut off at the end", "a\nx\xE2\x82", CsvError::NotUtf8, 2},
        {"an encoded surrogate", "a\n\xED\xA0\x80\n", CsvError::NotUtf8, 2},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CsvRow> rows;
        const CsvProblem p = readCsv(c.text, rows);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.line, c.line);
    }
    // A field-count problem also carries the count found, 3, and the count expected, 2, which is
    // the width of the rows before it.
    std::vector<CsvRow> rows;
    const CsvProblem p = readCsv("a,b\n1,2\n1,2,3\n", rows);
    EXPECT_EQ(p.fields, 3);
    EXPECT_EQ(p.expected, 2);
}

TEST(CsvReader, KeepsWithinItsLimits) {
    const CsvLimits small{.maxBytes = 64, .maxRows = 2, .maxFields = 3, .maxFieldBytes = 4};
    // The quoted field "ab""de" collapses to ab"de, which is five bytes, so the field limit is
    // expected to count bytes after the doubled quote becomes one.
    const std::vector<BadCase> cases = {
        {"too many bytes", std::string(65, 'a'), CsvError::TooLarge, 0},
        {"too many rows", "a\nb\nc\n", CsvError::TooManyRows, 3},
        {"too many fields", "a,b,c,d\n", CsvError::TooManyFields, 1},
        {"a plain field too long", "abcde\n", CsvError::FieldTooLong, 1},
        {"a quoted field too long", "\"ab\"\"de\"\n", CsvError::FieldTooLong, 1},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CsvRow> rows;
        const CsvProblem p = readCsv(c.text, rows, small);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.line, c.line);
    }
    std::vector<CsvRow> rows;
    // Each limit reached exactly still passes. "abcd" and the collapsed ab"d are 4 bytes each, and
    // each row has 3 fields. There are 2 rows, well under 64 bytes.
    EXPECT_EQ(readCsv("abcd,\"ab\"\"d\",x\ny,z,w\n", rows, small).error, CsvError::None);
    EXPECT_EQ(rows.size(), 2u);
}

} // namespace
} // namespace cf
