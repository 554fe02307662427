#pragma once
// A copy of the box's list taken before an upload overwrites it: downloaded
// into a temporary store (the editor's list is not touched) and written as a
// new .cxf named after the date and time into the backups folder, of which
// only the newest backups of our own naming are kept.

#include "core/link/list_transfer.h"

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

inline constexpr int kBackupsKept = 20;

// Local date and time of a backup.
struct BackupStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto operator<=>(const BackupStamp&) const = default;
};
using BackupClock = std::function<BackupStamp()>;
// The real clock: local time now.
[[nodiscard]] BackupStamp localBackupStamp();

// "box-2026-12-16_19-30-05.cxf"; a second backup within the same second is
// "box-2026-12-16_19-30-05-2.cxf", and so on.
[[nodiscard]] std::string backupFileName(const BackupStamp& stamp, int sequence = 1);
struct BackupName {
    BackupStamp stamp;
    int sequence = 1;
    auto operator<=>(const BackupName&) const = default;
};
// A name of backupFileName's making, or nothing for any other name.
[[nodiscard]] std::optional<BackupName> parseBackupFileName(std::string_view name);

// $XDG_DATA_HOME/Chanforge/backups when that is an absolute path, else
// $HOME/.local/share/Chanforge/backups; empty without either. Null for unset.
[[nodiscard]] std::string defaultBackupFolder(const char* xdgDataHome, const char* home);
// The folder a "BackupFolder" value names: the value, or the default of
// this process's environment when it is empty.
[[nodiscard]] std::string backupFolderFor(const std::string& setting);

// Deletes the oldest backups of our naming in folder until keep remain;
// other files are never touched. The paths deleted, oldest first.
std::vector<std::string> rotateBackups(const std::string& folder, int keep = kBackupsKept);

struct BackupRequest {
    std::string folder;
    BackupClock clock = localBackupStamp;
    int keep = kBackupsKept;
    // The message of a failed backup; it says how to send without one
    // (the Options sheet's check box, or the command line's option).
    int failedMessage = 61600;
};

// Downloads the box's list and writes it to a new file in the folder
// (created when missing), then rotates. Done with the file's path in
// writtenPath, or Failed after reporting why.
Outcome backupBoxList(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                      const BackupRequest& request, std::string& writtenPath);

// An upload that first backs up the box's list (unless backup is nullptr):
// the same checks and question as uploadList, then the backup, then the
// upload. A failed backup sends nothing and says so, naming the option
// that turns backups off. After a sent list the status pane names the backup;
// after a failed send the failure message does.
Outcome uploadListWithBackup(const ChannelStore& store, BoxLink& link, Prompter& prompter,
                             const TransferOptions& options, const BackupRequest* backup,
                             ListHost& host);

// The catalogue ids of the backup texts.
enum class BackupText {
    Failed = 61600,      // %1: why, %2: the option's name
    FailedCli = 61604,   // %1: why
    Saved = 61601,       // %1: the file
    NoFolder = 61602,    // %1: the folder
    OptionLabel = 61603, // the Options sheet's check box
};

// The Options sheet's check box text without its mnemonic, as messages name it.
[[nodiscard]] std::string backupOptionName(Lang lang);

} // namespace cf
