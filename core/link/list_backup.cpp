/*
 * Takes a copy of the box's channel list before an upload and keeps a bounded set of such copies
 * on disk. uploadListWithBackup asks the send question, runs backupBoxList and only then calls
 * uploadList. backupBoxList downloads the list into a private store, writes it under a
 * date-and-time file name and then calls rotateBackups. Two prompter wrappers change what the user
 * sees: during the backup the first failure text is held back for one combined warning, and during
 * the upload every warning or error gets the backup's location appended.
 */
#include "core/link/list_backup.h"

#include "core/base/platform.h"
#include "core/model/list_file.h"
#include "core/text/message_ids.h"
#include "core/ui/forwarding_prompter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace cf {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "box-";
constexpr std::string_view kSuffix = ".cxf";

// Passes everything on but keeps the first message back, so that a failed
// backup is told in one message that also says what it means for the upload.
class HeldMessagePrompter : public ForwardingPrompter {
public:
    explicit HeldMessagePrompter(Prompter& p) : ForwardingPrompter(p) {}
    // Only the first text is kept and later ones are dropped; the id and icon are ignored, so
    // nothing from the backup's messages reaches the user directly.
    void message(int, std::string_view text, Icon) override {
        if (held.empty())
            held = text;
    }

    std::string held;
};

// Passes everything on, and adds to every failure message where the backup
// is: after a failed send it holds the box's list as it was.
class BackupNotePrompter : public ForwardingPrompter {
public:
    BackupNotePrompter(Prompter& p, std::string note)
        : ForwardingPrompter(p), note_(std::move(note)) {}
    void message(int id, std::string_view text, Icon icon) override {
        // Warnings and errors get the note after a blank line; other messages pass through
        // unchanged.
        if (icon == Icon::Warning || icon == Icon::Error)
            to().message(id, std::string(text) + "\n\n" + note_, icon);
        else
            to().message(id, text, icon);
    }

private:
    std::string note_;
};

// Reads exactly `digits` decimal digits at pos.
bool readDigits(std::string_view s, std::size_t& pos, std::size_t digits, int& value) {
    // On failure pos is left where it was, but value may already hold some of the digits read.
    if (pos + digits > s.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool readChar(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}

std::string withoutMnemonic(std::string_view label) {
    std::string out;
    for (const char c : label) {
        if (c != '&')
            out += c;
    }
    return out;
}

} // namespace

std::string backupOptionName(Lang lang) {
    // Removes every '&', so "&Back up" becomes "Back up".
    return withoutMnemonic(text(lang, static_cast<int>(BackupText::OptionLabel)));
}

std::string sendQuestionText(Lang lang, const BackupRequest* backup) {
    std::string question(text(lang, msg::SendListQuestion));
    if (backup == nullptr)
        return question;
    // With a backup, the question gains a second paragraph naming the folder the list will be
    // saved to first.
    return question + "\n\n" +
           substitute1(text(lang, static_cast<int>(BackupText::SavedFirst)), backup->folder);
}

std::string backupFolderText(Lang lang, const std::string& folder) {
    return substitute1(text(lang, static_cast<int>(BackupText::FolderLabel)), folder);
}

BackupStamp localBackupStamp() {
    const std::tm tm = localTimeNow();
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar values.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string backupFileName(const BackupStamp& s, int sequence) {
    char name[96];
    // The "box-" literal must match kPrefix and the ".cxf" added below must match kSuffix, or
    // parseBackupFileName would reject these names and rotation would never delete them.
    std::snprintf(name, sizeof name, "box-%04d-%02d-%02d_%02d-%02d-%02d", s.year, s.month, s.day,
                  s.hour, s.minute, s.second);
    std::string out = name;
    // Sequence 1 gets no suffix; sequence 3 of 2026-12-16 19:30:05 gives
    // "box-2026-12-16_19-30-05-3.cxf".
    if (sequence > 1) {
        out += '-';
        out += std::to_string(sequence);
    }
    out += kSuffix;
    return out;
}

std::optional<BackupName> parseBackupFileName(std::string_view name) {
    if (name.size() < kPrefix.size() + kSuffix.size() ||
        name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    // The suffix is cut off, so the digit reader cannot run into ".cxf"; pos starts right after
    // the prefix.
    const std::string_view body = name.substr(0, name.size() - kSuffix.size());
    std::size_t pos = kPrefix.size();
    BackupName b;
    BackupStamp& s = b.stamp;
    if (!readDigits(body, pos, 4, s.year) || !readChar(body, pos, '-') ||
        !readDigits(body, pos, 2, s.month) || !readChar(body, pos, '-') ||
        !readDigits(body, pos, 2, s.day) || !readChar(body, pos, '_') ||
        !readDigits(body, pos, 2, s.hour) || !readChar(body, pos, '-') ||
        !readDigits(body, pos, 2, s.minute) || !readChar(body, pos, '-') ||
        !readDigits(body, pos, 2, s.second))
        return std::nullopt;
    if (pos == body.size())
        return b;
    // "-N", N from 2 on, no leading zero, as backupFileName makes it.
    if (!readChar(body, pos, '-') || pos >= body.size() || body[pos] == '0' ||
        body.size() - pos > 6)
        return std::nullopt;
    if (!readDigits(body, pos, body.size() - pos, b.sequence) || b.sequence < 2)
        return std::nullopt;
    return b;
}

namespace {

std::string backupFolderIn(const std::string& dataFolder) {
    // An empty data folder gives an empty path, which backupBoxList reports as having no folder.
    if (dataFolder.empty())
        return {};
    return utf8FromPath(pathFromUtf8(dataFolder) / "Chanforge" / "backups");
}

} // namespace

std::string defaultBackupFolder(const char* xdgDataHome, const char* home) {
    return backupFolderIn(xdgDataFolder(xdgDataHome, home));
}

std::string backupFolderFor(const std::string& setting) {
    // A non-empty setting is used exactly as written.
    if (!setting.empty())
        return setting;
    return backupFolderIn(userDataFolder());
}

std::vector<std::string> rotateBackups(const std::string& folder, int keep) {
    std::vector<std::pair<BackupName, fs::path>> found;
    std::error_code ec;
    // A directory that cannot be read, or an error partway through, ends the scan with whatever
    // was found so far.
    for (fs::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        if (const auto name = parseBackupFileName(utf8FromPath(it->path().filename())))
            found.emplace_back(*name, it->path());
    }
    std::vector<std::string> removed;
    // A negative keep never takes this early return, and max below turns it into zero, so every
    // backup is deleted.
    if (static_cast<int>(found.size()) <= keep)
        return removed;
    // BackupName compares the stamp fields from year to second and then the sequence, so the
    // oldest backups sort first.
    std::sort(found.begin(), found.end());
    const std::size_t excess = found.size() - static_cast<std::size_t>(std::max(keep, 0));
    for (std::size_t i = 0; i < excess; ++i) {
        // A file that cannot be removed is skipped and left out of the returned paths.
        if (fs::remove(found[i].second, ec))
            removed.push_back(utf8FromPath(found[i].second));
    }
    return removed;
}

Outcome backupBoxList(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                      const BackupRequest& request, std::string& writtenPath) {
    // Cleared first so that every Failed return leaves it empty.
    writtenPath.clear();
    const Lang lang = prompter.language();
    std::error_code ec;
    const fs::path folder = pathFromUtf8(request.folder);
    // The comma expression runs create_directories and then tests its error code; an existing
    // folder is not an error, while a path that exists but is not a folder fails the third test.
    if (request.folder.empty() || (fs::create_directories(folder, ec), ec) ||
        !fs::is_directory(folder, ec)) {
        prompter.message(
            static_cast<int>(BackupText::NoFolder),
            substitute1(text(lang, static_cast<int>(BackupText::NoFolder)), request.folder));
        return Outcome::Failed;
    }

    ListFileContents contents;
    bool favouritesUnanswered = false;
    // The phase becomes the progress bar's label; whether favourites went unanswered does not
    // matter for a backup.
    if (failed(receiveBoxList(link, prompter, connection, contents, favouritesUnanswered,
                              TransferPhase::BackingUp)))
        return Outcome::Failed;
    ChannelStore copy;
    // The download goes into a separate store, because writeListFile writes from a store.
    loadIntoStore(copy, std::move(contents));

    // Never over an earlier backup, even one of the same second.
    const BackupStamp stamp = request.clock ? request.clock() : localBackupStamp();
    fs::path path;
    // Tries sequence 1, 2, 3 and so on until a name does not exist, so a second backup within the
    // same second gets "-2".
    for (int sequence = 1;; ++sequence) {
        path = folder / backupFileName(stamp, sequence);
        if (!fs::exists(path, ec))
            break;
    }
    if (failed(writeListFile(copy, utf8FromPath(path), prompter)))
        return Outcome::Failed;
    writtenPath = utf8FromPath(path);
    (void)rotateBackups(request.folder, request.keep); // what goes is of no interest to the user
    return Outcome::Done;
}

Outcome uploadListWithBackup(const ChannelStore& store, BoxLink& link, Prompter& prompter,
                             const TransferOptions& options, const BackupRequest* backup,
                             ListHost& host) {
    host.cancelGestures();
    if (!store.listLoaded || !store.mainList) {
        report(prompter, msg::LoadListFirst);
        return Outcome::Failed;
    }
    // The question comes before the backup, so answering No downloads and writes nothing.
    if (options.transferAsk &&
        prompter.ask(msg::SendListQuestion, sendQuestionText(prompter.language(), backup),
                     Buttons::YesNo, Icon::Question) != Answer::Yes)
        return Outcome::Failed;

    std::string backupPath;
    if (backup != nullptr) {
        // Only this call's messages go through the wrapper; held.held holds the reason reported
        // for the failed backup.
        HeldMessagePrompter held(prompter);
        if (failed(backupBoxList(link, held, options.connection, *backup, backupPath))) {
            const Lang lang = prompter.language();
            // The option's name first: the reason may hold any text.
            std::string pattern(text(lang, backup->failedMessage));
            if (const auto at = pattern.find("%2"); at != std::string::npos)
                pattern.replace(at, 2, backupOptionName(lang));
            const std::string message = substitute1(pattern, held.held);
            prompter.message(backup->failedMessage, message, Icon::Warning);
            return Outcome::Failed;
        }
    }

    TransferOptions sending = options;
    sending.transferAsk = false; // asked above
    if (backup != nullptr) {
        // The note is built before sending, naming the file backupBoxList wrote.
        BackupNotePrompter noting(
            prompter, substitute1(text(prompter.language(), msg::BoxListKept), backupPath));
        if (failed(uploadList(store, link, noting, sending, host)))
            return Outcome::Failed;
    } else if (failed(uploadList(store, link, prompter, sending, host))) {
        return Outcome::Failed;
    }
    if (backup != nullptr) {
        // The status names either just the file name or the full path, as the request chooses.
        const std::string named =
            backup->statusNamesFileOnly ? fs::path(backupPath).filename().string() : backupPath;
        prompter.status(
            substitute1(text(prompter.language(), static_cast<int>(BackupText::Saved)), named));
    }
    return Outcome::Done;
}

} // namespace cf
