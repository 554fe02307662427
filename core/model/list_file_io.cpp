// Reading and writing .cxf files on disk, with the program's messages.

#include "core/base/file_read.h"
#include "core/base/platform.h"
#include "core/model/document.h"
#include "core/model/file_write.h"
#include "core/model/list_file.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"

#include <ctime>

namespace cf {

namespace {

// Clears the status pane before reporting, so the "Reading file" text is not left showing beside
// the message. It always returns Failed, so callers can return its result directly.
Outcome fail(Prompter& prompter, int id) {
    prompter.status({});
    report(prompter, id);
    return Outcome::Failed;
}

} // namespace

// Reads and parses into locals and moves them into out only on success, so out is untouched on
// every failure. A file over kMaxListFileBytes and a table running past the end both give the same
// wrong-size message.
Outcome readListFileContents(const std::string& path, Prompter& prompter, ListFileContents& out) {
    prompter.status(text(prompter.language(), msg::ReadingFile));
    std::vector<std::uint8_t> bytes;
    switch (readRegularFile(path, kMaxListFileBytes, OverLimit::Refuse, bytes)) {
    case FileReadResult::CannotOpen:
        return fail(prompter, msg::CannotOpenFile);
    case FileReadResult::ReadError:
        return fail(prompter, msg::ReadError);
    case FileReadResult::TooLarge:
        return fail(prompter, msg::WrongFileSize);
    case FileReadResult::Ok:
        break;
    }
    ListFileContents parsed;
    switch (parseListFile(bytes.data(), bytes.size(), parsed)) {
    case ParseResult::WrongSize:
        return fail(prompter, msg::WrongFileSize);
    case ParseResult::WrongVersion:
        return fail(prompter, msg::WrongFileVersion);
    case ParseResult::Ok:
        break;
    }
    out = std::move(parsed);
    return Outcome::Done;
}

Outcome readListFile(ChannelStore& store, const std::string& path, Prompter& prompter,
                     ListHost& host) {
    ListFileContents contents;
    if (failed(readListFileContents(path, prompter, contents)))
        return Outcome::Failed;
    // Both values are taken before contents is moved into loadIntoStore. The header's length L,
    // not the decoded text, decides whether a label is shown, so a nonzero L with an empty text
    // still shows the label.
    const bool showText = contents.textLength != 0;
    const std::string fileText = latin1ToUtf8(contents.text);
    loadIntoStore(store, std::move(contents));
    // Cleared after the load and before the host is told, so listeners see an unmodified list.
    store.listModified = false;
    host.listReplaced();
    host.documentChanged();
    if (showText) {
        const std::string label(text(prompter.language(), msg::FileLabel));
        prompter.status(formatString("%s: %s", label.c_str(), fileText.c_str()));
    } else {
        prompter.status({});
    }
    return Outcome::Done;
}

Outcome writeListFile(const ChannelStore& store, const std::string& path, Prompter& prompter) {
    // Only an explicit Yes continues; any other answer returns Failed without a report.
    if (store.numbersUnsorted && prompter.ask(msg::UnsortedSaveQuestion,
                                              text(prompter.language(), msg::UnsortedSaveQuestion),
                                              Buttons::YesNo, Icon::Question) != Answer::Yes)
        return Outcome::Failed;
    // With no main list nothing is serialized and nothing is reported.
    if (!store.mainList)
        return Outcome::Failed;
    const std::vector<std::uint8_t> bytes = serializeListFile(store, localTimeNow());
    return writeFileReported(path, bytes, prompter, backupPath(path));
}

} // namespace cf
