#include "core/settings/settings_block.h"

#include "core/base/file_read.h"
#include "core/model/file_write.h"

#include "core/link/box_exchange.h"
#include "core/link/pauses.h"
#include "core/settings/settings_texts.h"
#include "core/text/catalogue.h"
#include "core/text/message_ids.h"

#include <algorithm>

namespace cf {

SettingsBlock& processSettingsBlock() {
    static SettingsBlock block;
    return block;
}

Outcome readSettingsFromBox(SettingsBlock& block, BoxLink& link, Prompter& prompter,
                            const BoxConnection& connection) {
    WaitCursor wait(prompter);
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    const int size = querySettingsSize(link);
    // More than the block holds is refused like too little: never read past it.
    if (size < kSettingsMinBytes || size > static_cast<int>(kSettingsBlockBytes)) {
        exchange.end();
        report(prompter, msg::TransferNotPossible);
        return Outcome::Failed;
    }
    if (receiveSettings(link, 1, block.work.data(), static_cast<std::size_t>(size)) < 0) {
        // Closing purges the line: let the damaged-block answer reach the box
        // first, or it would wait for one.
        link.timing.pause(pauses::kAfterDamagedBlock);
        exchange.end();
        report(prompter, msg::TransferError);
        return Outcome::Failed;
    }
    block.settingsLength = size;
    std::copy_n(block.work.begin(), size, block.bytes.begin());
    std::fill(block.bytes.begin() + size, block.bytes.end(), std::uint8_t{0});
    link.timing.pause(pauses::kBeforeClose);
    // The wait text goes with the exchange; what was done stays.
    exchange.end();
    prompter.status(formatString(text(prompter.language(), settings_text::kReadDone).data(), size));
    return Outcome::Done;
}

Outcome writeSettingsToBox(const SettingsBlock& block, BoxLink& link, Prompter& prompter,
                           const BoxConnection& connection) {
    WaitCursor wait(prompter);
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    const int size = querySettingsSize(link);
    // An empty block (an empty file) is never sent: the box would be told to
    // store nothing.
    if (size != block.settingsLength || size <= 0 || size > static_cast<int>(kSettingsBlockBytes)) {
        exchange.end();
        report(prompter, msg::TransferNotPossible);
        return Outcome::Failed;
    }
    if (sendSettings(link, block.bytes.data(), static_cast<std::size_t>(size)) != size) {
        exchange.end();
        report(prompter, msg::TransferError);
        return Outcome::Failed;
    }
    link.timing.pause(pauses::kBeforeClose);
    exchange.end();
    prompter.status(
        formatString(text(prompter.language(), settings_text::kWriteDone).data(), size));
    return Outcome::Done;
}

DssFit takeSettingsBytes(SettingsBlock& block, std::span<const std::uint8_t> file) {
    if (!file.empty() && file.size() < static_cast<std::size_t>(kSettingsMinBytes))
        return DssFit::TooShort;
    const std::size_t n = std::min(file.size(), block.bytes.size());
    std::copy_n(file.begin(), n, block.bytes.begin());
    std::fill(block.bytes.begin() + static_cast<std::ptrdiff_t>(n), block.bytes.end(),
              std::uint8_t{0});
    block.settingsLength = static_cast<int>(n);
    return file.size() > n ? DssFit::Truncated : n == 0 ? DssFit::Empty : DssFit::Whole;
}

Outcome loadSettingsFile(SettingsBlock& block, const std::string& path, Prompter& prompter) {
    WaitCursor wait(prompter);
    // One byte more than the block tells whether the file held more.
    std::vector<std::uint8_t> data;
    const FileReadResult read =
        readRegularFile(path, kSettingsBlockBytes + 1, OverLimit::TakeFirst, data);
    if (read == FileReadResult::CannotOpen) {
        report(prompter, msg::CannotOpenFile);
        return Outcome::Failed;
    }
    // A directory, a FIFO or a device holds no settings file, and a read
    // that broke off left no whole one: refused as the other readers do,
    // before anything goes to the box.
    if (read != FileReadResult::Ok) {
        report(prompter, msg::ReadError);
        return Outcome::Failed;
    }
    const DssFit fit =
        takeSettingsBytes(block, std::span<const std::uint8_t>(data.data(), data.size()));
    if (fit == DssFit::TooShort) {
        prompter.message(
            settings_text::kFileTooShort,
            formatString(text(prompter.language(), settings_text::kFileTooShort).data(),
                         static_cast<int>(data.size()), kSettingsMinBytes));
        return Outcome::Failed;
    }
    block.lastFilePath = path;
    if (fit == DssFit::Truncated)
        prompter.notice(text(prompter.language(), settings_text::kFileTruncated));
    else if (fit == DssFit::Empty)
        prompter.notice(text(prompter.language(), settings_text::kFileEmpty));
    return Outcome::Done;
}

Outcome saveSettingsFile(const SettingsBlock& block, const std::string& path, Prompter& prompter) {
    WaitCursor wait(prompter);
    return writeFileReported(path, block.valid(), prompter);
}

} // namespace cf
