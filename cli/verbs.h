#pragma once
// The two kinds of verb and what each shares, so that a verb is its own few
// lines: checking its arguments and calling one core operation.
//
// Verbs on a list file open it in the editor's workspace, with the file
// reader's messages, run the editor's commands on it and save it with the
// list writer (backup rule included). Verbs on a box take the connection
// from --port / --box-type and run as a job of a box session at the box's
// real timing. Either way a core outcome Done is exit status 0, Failed
// is 1 (the message is already on stderr).

#include "cli/commands.h"
#include "core/app/workspace.h"
#include "core/base/timing.h"
#include "core/link/box_port.h"
#include "core/link/box_session.h"
#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/model/channel_store.h"
#include "core/model/list_file.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cf::cli {

// The exit status for a core result.
inline int exitStatus(Outcome coreResult) {
    return done(coreResult) ? kExitOk : kExitFailure;
}

// ---- verbs on a list file ---------------------------------------------------

// The editor's workspace for one run of a list verb. A command line has no
// window, so nothing hears the workspace's notices.
struct ListRun {
    explicit ListRun(Invocation& inv) : ws(inv.prompter, noWindow, clipboard) {}
    ListHost noWindow;
    MemoryClipboard clipboard;
    Workspace ws;
};
// The list file at path opened in a workspace as the editor opens it;
// nothing when it cannot be read.
std::unique_ptr<ListRun> openList(Invocation& inv, const std::string& path);
// A copy of the list openList reads, for verbs that only look at it.
std::optional<ChannelStore> readList(Invocation& inv, const std::string& path);
// The file's records and header as they stand (for verbs that show a file).
std::optional<ListFileContents> readContents(Invocation& inv, const std::string& path);
// Writes store to path with the list writer; the exit status.
int writeList(Invocation& inv, const ChannelStore& store, const std::string& path);

// "VERB IN ... OUT": opens the first argument, lets change run commands on
// the workspace (false: it failed and said why) and saves the list to the
// last argument.
int rewriteList(Invocation& inv, const std::function<bool(Workspace&)>& change);
// "VERB FILE": reads the first argument's contents and lets show print them
// on inv.out; show returns the exit status.
using ShowContents = std::function<int(Invocation&, const ListFileContents&)>;
int showListFile(Invocation& inv, const ShowContents& show);

// ---- verbs on a box ---------------------------------------------------------

// What a box verb's job works with: it runs on the box session's worker, the
// only thread that touches the port, and shows its messages through the
// session (on stderr).
struct BoxRun {
    BoxJobContext& context;
    const BoxConnection& connection;
    BoxLink& link;
    Prompter& prompter;

    // Transfer options for this box; naming the file on the command line is
    // the confirmation an upload would otherwise ask for.
    TransferOptions transfer() const {
        TransferOptions o;
        o.connection = connection;
        o.transferAsk = false;
        return o;
    }
};

// Runs job against the box named by --port (a usage error without it) as a
// job of a box session and waits for it; job returns the core result.
// SIGINT, SIGTERM and SIGHUP call the job off as Cancel does: it ends as a
// failed exchange would, the port is closed with the settings it had, and
// the run says so and exits 130, 143 or 129.
int onBox(Invocation& inv, const std::function<Outcome(BoxRun&)>& job);

// A box exchange that yields the box's own text (version, event): printed
// as it came, with a line break after it when it has none.
using BoxTextExchange =
    std::function<Outcome(BoxLink&, Prompter&, const BoxConnection&, std::string&)>;
int printBoxText(Invocation& inv, const BoxTextExchange& exchange);

// ---- arguments --------------------------------------------------------------

// A whole decimal number in [low, high], or nothing.
std::optional<int> parseNumber(const std::string& text, int low, int high);

} // namespace cf::cli
