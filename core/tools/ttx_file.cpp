/*
 * Reads a saved teletext page record from a file and writes the page record, the page text and the
 * page bitmap. Each function returns an Outcome and reports its own failure through the prompter.
 * Reading goes through readRegularFile with a byte limit, and writing goes through
 * writeFileReported, so callers only test done() or failed().
 */
#include "core/tools/ttx_file.h"

#include "core/base/file_read.h"
#include "core/model/file_write.h"

#include <algorithm>

namespace cf {
namespace {

namespace msg {
constexpr int CannotOpen = 102;
constexpr int ReadError = 104;
} // namespace msg

// Shows string id in the prompter's language and hands back Failed, so each error path is a single
// return.
Outcome fail(Prompter& prompter, int id) {
    report(prompter, id);
    return Outcome::Failed;
}

} // namespace

Outcome readTtxFile(const std::string& path, TeletextPageRecord& record, Prompter& prompter) {
    // A longer file is read as its first record; a shorter one is refused.
    std::vector<std::uint8_t> bytes;
    // Asks for at most one page record. TakeFirst lets a longer file through as Ok, and a TooLarge
    // result is still reported as a read error.
    switch (readRegularFile(path, kPageRecordBytes, OverLimit::TakeFirst, bytes)) {
    case FileReadResult::CannotOpen:
        return fail(prompter, msg::CannotOpen);
    case FileReadResult::ReadError:
    case FileReadResult::TooLarge:
        return fail(prompter, msg::ReadError);
    case FileReadResult::Ok:
        break;
    }
    // A file shorter than one record also comes back Ok, so the length is checked here before
    // anything is copied.
    if (bytes.size() < kPageRecordBytes)
        return fail(prompter, msg::ReadError);
    // The copy happens only after every check, so on any failure the caller's record keeps its old
    // contents.
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return Outcome::Done;
}

Outcome writeTtxFile(const std::string& path, const TeletextPageRecord& record,
                     Prompter& prompter) {
    return writeFileReported(path, record, prompter);
}

Outcome writePageTextFile(const std::string& path, const PageText& text, Prompter& prompter) {
    return writeFileReported(path, pageTextFileBytes(text), prompter);
}

Outcome writePageBitmapFile(const std::string& path, const TeletextBitmap& image,
                            Prompter& prompter) {
    return writeFileReported(path, bitmapFileBytes(image), prompter);
}

} // namespace cf
