// upload IN: send a channel list file to the box and have the box store it.

#include "cli/verbs.h"
#include "core/link/list_backup.h"

namespace cf::cli {

namespace {

// The option clash and a missing port are usage errors that are checked before the list is read,
// and the box is contacted only after the list has been read.
int runUpload(Invocation& inv) {
    if (inv.has("no-backup") && inv.has("backup-dir"))
        return inv.usageError("--no-backup and --backup-dir exclude each other");
    BackupRequest backup;
    // When --backup-dir is absent, value falls back to an empty string, and backupFolderFor gets
    // that empty text.
    backup.folder = backupFolderFor(inv.value("backup-dir"));
    backup.failedMessage = static_cast<int>(BackupText::FailedCli);
    // Checked before readList, so a missing --port costs no file read.
    if (inv.global.port.empty())
        return inv.usageError("--port is needed to reach the box");
    const auto store = readList(inv, inv.args[0]);
    if (!store)
        return kExitFailure;
    return onBox(inv, [&](BoxRun& box) {
        // With --no-backup a null request is passed; otherwise the request built above, with its
        // folder and failure message, is passed.
        return uploadListWithBackup(*store, box.link, box.prompter, box.transfer(),
                                    inv.has("no-backup") ? nullptr : &backup, quietHost());
    });
}

} // namespace

extern const Command uploadCommand{
    .name = "upload",
    .synopsis = "IN.cxf",
    .summary = "send IN.cxf to the box and have it stored (no question); the box's list is "
               "backed up first",
    .options = {{"no-backup", "", "send without saving the box's list first"},
                {"backup-dir", "DIR",
                 "save the box's list in DIR (default ~/.local/share/Chanforge/backups)"}},
    .minArgs = 1,
    .maxArgs = 1,
    .run = runUpload,
};

} // namespace cf::cli
