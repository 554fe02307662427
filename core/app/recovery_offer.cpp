/*
 * Finds the recovery copies that other editors left in a directory, checks them and offers them to
 * the user. collectRecoveryCopies scans the directory for sidecar names of the given kind and
 * skips its own pid and any pid that the running callback reports alive. It loads each remaining
 * copy through loadCopy and returns the good ones newest first; a copy that fails is renamed aside
 * by keepAside and reported. offerRecoveryCopies then asks about each good copy in that order.
 * Paths stay UTF-8 strings and are converted through fsPath and utf8Of at every filesystem call.
 */
#include "core/app/recovery_offer.h"

#include "core/app/shell_texts.h"
#include "core/app/workspace.h"
#include "core/base/file_read.h"
#include "core/base/platform.h"
#include "core/model/document.h"
#include "core/ui/prompter.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace cf {

namespace {

namespace fs = std::filesystem;

// Going through u8string makes the path take the bytes as UTF-8 rather than in the native narrow
// encoding, so non-ASCII names survive.
fs::path fsPath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// This is the inverse of fsPath: the path's UTF-8 form is copied byte for byte into a plain
// string.
std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// "%1" and "%2" in one pass, so neither argument is searched again.
std::string substitute2(std::string_view pattern, std::string_view one, std::string_view two) {
    std::string out;
    // For example, "%1 (%2)" with one = "x" and two = "y" gives "x (y)". A '%' followed by any
    // other character, or at the very end, is copied unchanged.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out.append(pattern[i + 1] == '1' ? one : two);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// This formats the copy's time in local time, day first for German and year first otherwise. It
// gives an empty string when strftime cannot fit the result into the 64-byte buffer.
std::string copyTime(Lang lang, std::int64_t seconds) {
    const std::tm tm = localTime(seconds);
    char buffer[64] = {};
    const char* format = lang == Lang::German ? "%d.%m.%Y %H:%M" : "%Y-%m-%d %H:%M";
    if (std::strftime(buffer, sizeof buffer, format, &tm) == 0)
        return {};
    return buffer;
}

// Keeps a copy that cannot be loaded out of the way of later starts, and
// says so.
void keepAside(const std::string& listPath, const std::string& sidecarPath, Prompter& prompter) {
    // A single error code absorbs every failure, so a missing file or a failed rename does not
    // stop the other file or the message.
    std::error_code ec;
    // The sidecar is renamed first. Since a copy is found by its sidecar's name, a later start no
    // longer sees this copy even if renaming the list fails.
    for (const std::string& path : {sidecarPath, listPath}) {
        if (fs::exists(fsPath(path), ec))
            fs::rename(fsPath(path), fsPath(recovery::damagedName(path)), ec);
    }
    // The message names the damaged list when that file exists. Otherwise it names the damaged
    // sidecar name, even if that rename did not happen either.
    const std::string shown = fs::exists(fsPath(recovery::damagedName(listPath)), ec)
                                  ? recovery::damagedName(listPath)
                                  : recovery::damagedName(sidecarPath);
    // %1 is the original list path and %2 the name the copy now has.
    const std::string message =
        substitute2(shellText(prompter.language(), ShellText::RecoveryDamaged), listPath, shown);
    prompter.message(textId(ShellText::RecoveryDamaged), message, Icon::Warning);
}

// Reads and checks one copy; false when it cannot be loaded.
bool loadCopy(RecoveryCopy& copy) {
    // The checks run from cheapest to dearest: the sidecar is read within its size limit and
    // parsed, then the list is read, then size and checksum are compared, then the list is parsed.
    // The first failure returns false, and copy.info is set only after all of them pass.
    std::vector<std::uint8_t> sidecarBytes;
    if (readRegularFile(copy.sidecarPath, recovery::kMaxSidecarBytes, OverLimit::Refuse,
                        sidecarBytes) != FileReadResult::Ok)
        return false;
    const auto info = recovery::parseSidecar(
        std::string_view(reinterpret_cast<const char*>(sidecarBytes.data()), sidecarBytes.size()));
    if (!info)
        return false;
    std::vector<std::uint8_t> list;
    if (readRegularFile(copy.listPath, kMaxListFileBytes, OverLimit::Refuse, list) !=
        FileReadResult::Ok)
        return false;
    // The size test comes first so a list of the wrong length skips the checksum pass.
    if (list.size() != info->listSize ||
        recovery::listChecksum(list.data(), list.size()) != info->listChecksum)
        return false;
    if (parseListFile(list.data(), list.size(), copy.contents) != ParseResult::Ok)
        return false;
    copy.info = *info;
    return true;
}

// Errors are ignored. The sidecar goes first, so a list left behind alone is not taken for a copy
// by the scan.
void removeCopy(const RecoveryCopy& copy) {
    std::error_code ec;
    fs::remove(fsPath(copy.sidecarPath), ec);
    fs::remove(fsPath(copy.listPath), ec);
}

} // namespace

std::vector<RecoveryCopy> collectRecoveryCopies(const std::string& directory,
                                                recovery::SessionKind kind, long ownPid,
                                                Prompter& prompter, const WriterRunning& running) {
    std::vector<RecoveryCopy> copies;
    // With no directory there is nothing to scan, and the filesystem is not touched.
    if (directory.empty())
        return copies;
    std::error_code ec;
    std::vector<long> pids;
    // The scan stops at its first error; the pids gathered up to that point are still handled.
    for (fs::directory_iterator it(fsPath(directory), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = utf8Of(it->path().filename());
        const auto pid = recovery::pidOfFileName(name, kind);
        // The sidecar makes a copy: a list alone is a first copy cut short
        // before its sidecar was written.
        if (pid && *pid != ownPid && name == recovery::sidecarFileName(kind, *pid))
            pids.push_back(*pid);
    }
    // Copies are checked, and damaged ones reported, in ascending pid order.
    std::sort(pids.begin(), pids.end());
    for (const long pid : pids) {
        RecoveryCopy copy;
        copy.listPath = utf8Of(fsPath(directory) / fsPath(recovery::listFileName(kind, pid)));
        copy.sidecarPath = utf8Of(fsPath(directory) / fsPath(recovery::sidecarFileName(kind, pid)));
        // A running editor's copy is its own business, whatever it holds
        // in the middle of being written.
        std::vector<std::uint8_t> head;
        // The sidecar is read here only to pass its start mark to running. When it cannot be read
        // or parsed, 0 is passed instead.
        if (readRegularFile(copy.sidecarPath, recovery::kMaxSidecarBytes, OverLimit::Refuse,
                            head) == FileReadResult::Ok) {
            const auto info = recovery::parseSidecar(
                std::string_view(reinterpret_cast<const char*>(head.data()), head.size()));
            if (running(pid, info ? info->processStart : 0))
                continue;
        } else if (running(pid, 0)) {
            continue;
        }
        if (loadCopy(copy))
            copies.push_back(std::move(copy));
        else
            keepAside(copy.listPath, copy.sidecarPath, prompter);
    }
    // stable_sort keeps copies with equal savedAt in pid order.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) {
                         return a.info.savedAt > b.info.savedAt;
                     });
    return copies;
}

std::string recoveryQuestionText(Lang lang, const recovery::Sidecar& info) {
    std::string name = shownListName(info.documentTitle);
    // A list with no shown name is called by the "Untitled" text.
    if (name.empty())
        name = shellText(lang, ShellText::Untitled);
    return substitute2(shellText(lang, ShellText::RecoveryQuestion), name,
                       copyTime(lang, info.savedAt));
}

bool offerRecoveryCopies(Workspace& workspace, const std::string& directory,
                         recovery::SessionKind kind, long ownPid, const WriterRunning& running) {
    Prompter& prompter = workspace.prompter();
    std::vector<RecoveryCopy> copies =
        collectRecoveryCopies(directory, kind, ownPid, prompter, running);
    for (RecoveryCopy& copy : copies) {
        const Answer answer = prompter.ask(textId(ShellText::RecoveryQuestion),
                                           recoveryQuestionText(prompter.language(), copy.info),
                                           Buttons::YesNoCancel, Icon::Question);
        // Yes returns at once, so later copies are neither asked about nor removed, and they
        // remain for the next start.
        if (answer == Answer::Yes) {
            workspace.takeRecoveredList(std::move(copy.contents), copy.info);
            // From here on the editor keeps a copy of its own.
            removeCopy(copy);
            return true;
        }
        // Cancel, or any other answer, leaves both files where they are.
        if (answer == Answer::No)
            removeCopy(copy);
    }
    return false;
}

} // namespace cf
