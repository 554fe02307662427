/*
 * Shared machinery for list verbs and box verbs. List verbs open a file into a ListRun workspace,
 * let a callback change or show it, save to the last argument, and map core outcomes to exit
 * statuses. Box verbs go through onBox. It requires --port, may open a line trace, and runs the
 * job on a box session whose observer writes straight to the prompter. While waiting, it turns a
 * noted SIGINT, SIGTERM or SIGHUP into a single cancel request. parseNumber is the strict reader
 * for numeric options.
 */
#include "cli/verbs.h"
#include "core/text/message_ids.h"

#include <array>
#include <cctype>
#include <csignal>
#include <cstring>
#include <ostream>

namespace cf::cli {

std::unique_ptr<ListRun> openList(Invocation& inv, const std::string& path) {
    // The ListRun is held by pointer and never moved, since its workspace was built on references
    // to the run's own members.
    auto run = std::make_unique<ListRun>(inv);
    // The workspace reports any failure through the invocation's prompter; here only null is
    // returned.
    if (failed(run->ws.open(path)))
        return nullptr;
    return run;
}

std::optional<ChannelStore> readList(Invocation& inv, const std::string& path) {
    const auto run = openList(inv, path);
    if (!run)
        return std::nullopt;
    // The store is copied out before the workspace and its run are destroyed.
    return run->ws.store();
}

std::optional<ListFileContents> readContents(Invocation& inv, const std::string& path) {
    ListFileContents contents;
    if (failed(readListFileContents(path, inv.prompter, contents)))
        return std::nullopt;
    return contents;
}

int writeList(Invocation& inv, const ChannelStore& store, const std::string& path) {
    return exitStatus(writeListFile(store, path, inv.prompter));
}

int rewriteList(Invocation& inv, const std::function<bool(Workspace&)>& change) {
    const auto run = openList(inv, inv.args.front());
    // A false from change skips saving, so the output file is not written.
    if (!run || !change(run->ws))
        return kExitFailure;
    return exitStatus(run->ws.save(inv.args.back()));
}

int showListFile(Invocation& inv, const ShowContents& show) {
    const auto contents = readContents(inv, inv.args.front());
    return contents ? show(inv, *contents) : kExitFailure;
}

namespace {

// The signal that asked the run to stop, 0 while none did.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void noteSignal(int signal) {
    // The handler only stores the number, since an asynchronous signal handler may safely write a
    // volatile sig_atomic_t and little else.
    pendingSignal = signal;
}

// SIGINT, SIGTERM and SIGHUP are noted while a box job runs (and the old
// handlers come back after it); everything else stays as it was.
class SignalsNoted {
public:
    SignalsNoted() {
        // Cleared on entry, so a signal noted during an earlier box job is not reported for this
        // one.
        pendingSignal = 0;
        struct sigaction a {};
        // sa_flags stays 0, so SA_RESTART is not set and blocking calls interrupted by these
        // signals return EINTR.
        a.sa_handler = noteSignal;
        ::sigemptyset(&a.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &a, &old_[i]);
    }
    ~SignalsNoted() {
        // pendingSignal is left as it is, so onBox can read it after the handlers are restored.
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    SignalsNoted(const SignalsNoted&) = delete;
    SignalsNoted& operator=(const SignalsNoted&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> old_{};
};

// What a job shows goes to the command line's prompter, at once: the main
// thread only waits meanwhile.
class CliObserver : public BoxObserver {
public:
    explicit CliObserver(Prompter& p) : p_(p) {}
    Lang language() const override { return p_.language(); }
    void message(int id, const std::string& text, Icon icon) override {
        p_.message(id, text, icon);
    }
    void status(const std::string& text) override { p_.status(text); }
    void notice(const std::string& text) override { p_.notice(text); }
    void progressBegin(int minimum, int maximum) override { p_.progressBegin(minimum, maximum); }
    void progressStep() override { p_.progressStep(); }
    void progressEnd() override { p_.progressEnd(); }
    void waitBegin() override {}
    void waitEnd() override {}
    void deliver(std::function<void()> call) override { call(); }

private:
    Prompter& p_;
};

} // namespace

int onBox(Invocation& inv, const std::function<Outcome(BoxRun&)>& job) {
    // Checked first, before any trace file is created.
    if (inv.global.port.empty())
        return inv.usageError("--port is needed to reach the box");
    std::shared_ptr<LineTrace> trace;
    if (!inv.global.trace.empty()) {
        // A trace file that cannot be created stops the run before the port is touched.
        trace = LineTrace::create(inv.global.trace);
        if (!trace) {
            inv.prompter.message(msg::TraceCannotCreate,
                                 substitute1(text(inv.prompter.language(), msg::TraceCannotCreate),
                                             inv.global.trace),
                                 Icon::Error);
            return kExitFailure;
        }
    }
    BoxConnection connection;
    connection.portName = inv.global.port;
    connection.boxType = inv.global.boxType;

    CliObserver observer(inv.prompter);
    BoxSession session(observer);
    session.setTimingScale(inv.global.boxTimingScale);
    if (trace)
        session.port().setTrace(trace);
    // The handlers are installed only after the checks above and restored by the destructor when
    // onBox returns.
    SignalsNoted signals;
    BoxJob boxJob;
    boxJob.run = [&](BoxJobContext& ctx) {
        // The job gets the context's link and prompter together with the connection built from the
        // options.
        BoxRun run{ctx, connection, ctx.link, ctx.prompter};
        return job(run);
    };
    bool cancelled = false;
    bool cancelSent = false;
    const Outcome outcome =
        session.runAndWait(std::move(boxJob), &cancelled, [&session, &cancelSent] {
            if (pendingSignal != 0 && !cancelSent) {
                cancelSent = true;
                session.cancel();
            }
        });
    session.shutdown(); // the port is closed: the trace's last line is out
    // The box's work is done either way: its status stays, the trace's loss is told.
    if (trace && trace->incomplete())
        inv.prompter.message(
            msg::TraceIncomplete,
            substitute1(text(inv.prompter.language(), msg::TraceIncomplete), inv.global.trace),
            Icon::Warning);
    // A noted signal takes precedence over the job's outcome, even a Done one, and the status is
    // 128 plus the signal's number.
    if (const int signal = pendingSignal; signal != 0) {
        inv.prompter.message(
            msg::Interrupted,
            substitute1(text(inv.prompter.language(), msg::Interrupted), ::strsignal(signal)),
            Icon::Warning);
        return 128 + signal;
    }
    return exitStatus(outcome);
}

int printBoxText(Invocation& inv, const BoxTextExchange& exchange) {
    return onBox(inv, [&](BoxRun& box) {
        std::string text;
        if (failed(exchange(box.link, box.prompter, box.connection, text)))
            return Outcome::Failed;
        inv.out << text;
        // Empty text prints nothing, not even a line break.
        if (!text.empty() && text.back() != '\n')
            inv.out << '\n';
        return Outcome::Done;
    });
}

std::optional<int> parseNumber(const std::string& text, int low, int high) {
    // At most nine digits, so any accepted value fits in long and int without overflow checks.
    // Empty text, signs, spaces and any other non-digit are refused.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long v = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    // The range is checked after parsing, and leading zeros are allowed: 007 with [0, 10] gives 7.
    if (v < low || v > high)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace cf::cli
