#pragma once
// At start: the recovery copies that editors which are no longer running
// left behind, checked, offered to the user one by one and restored into the
// workspace, discarded or kept for the next start.

#include "core/app/recovery.h"
#include "core/model/list_file.h"
#include "core/text/catalogue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cf {

class Prompter;
class Workspace;

// One copy that passed every check: its sidecar matches the list, and the
// list reads as a list file.
struct RecoveryCopy {
    std::string listPath;
    std::string sidecarPath;
    recovery::Sidecar info;
    ListFileContents contents;
};

// Tells whether the process that wrote a copy still runs.
using WriterRunning = std::function<bool(long pid, std::uint64_t startMark)>;

// The copies of that kind in directory whose writer is gone (never ownPid's),
// newest first. A copy that cannot be loaded (sidecar or list missing, cut
// short, changed, not a list) is renamed with ".damaged" and reported with
// message 62404; it is never returned.
[[nodiscard]] std::vector<RecoveryCopy> collectRecoveryCopies(const std::string& directory,
                                                              recovery::SessionKind kind,
                                                              long ownPid, Prompter& prompter,
                                                              const WriterRunning& running);

// The question about one copy: the list's name and the copy's local time.
[[nodiscard]] std::string recoveryQuestionText(Lang lang, const recovery::Sidecar& info);

// Asks about each copy in turn (question 62400: Yes restores, No discards,
// Cancel keeps it for later). Restore opens the copy in the workspace as a
// modified document under its original name and removes its files; no
// further copy is asked about then. Discard removes the files. True when a
// copy was restored.
bool offerRecoveryCopies(Workspace& workspace, const std::string& directory,
                         recovery::SessionKind kind, long ownPid, const WriterRunning& running);

} // namespace cf
