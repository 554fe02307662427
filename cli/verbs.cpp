#include "cli/verbs.h"

#include <cctype>
#include <ostream>

namespace cf::cli {

std::unique_ptr<ListRun> openList(Invocation& inv, const std::string& path) {
    auto run = std::make_unique<ListRun>(inv);
    if (failed(run->ws.open(path)))
        return nullptr;
    return run;
}

std::optional<ChannelStore> readList(Invocation& inv, const std::string& path) {
    const auto run = openList(inv, path);
    if (!run)
        return std::nullopt;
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
    if (!run || !change(run->ws))
        return kExitFailure;
    return exitStatus(run->ws.save(inv.args.back()));
}

int showListFile(Invocation& inv, const ShowContents& show) {
    const auto contents = readContents(inv, inv.args.front());
    return contents ? show(inv, *contents) : kExitFailure;
}

int onBox(Invocation& inv, const std::function<Outcome(BoxRun&)>& operation) {
    if (inv.global.port.empty())
        return inv.usageError("--port is needed to reach the box");
    BoxRun box;
    std::shared_ptr<LineTrace> trace;
    if (!inv.global.trace.empty()) {
        trace = LineTrace::create(inv.global.trace);
        if (!trace) {
            inv.prompter.message(
                61611, substitute1(text(inv.prompter.language(), 61611), inv.global.trace),
                Icon::Error);
            return kExitFailure;
        }
        box.port.setTrace(trace);
    }
    box.connection.portName = inv.global.port;
    box.connection.boxType = inv.global.boxType;
    const int status = exitStatus(operation(box));
    box.port.closeBoxPort(); // the trace's last line
    // The box's work is done either way: its status stays, the trace's loss is told.
    if (trace && trace->incomplete())
        inv.prompter.message(61615,
                             substitute1(text(inv.prompter.language(), 61615), inv.global.trace),
                             Icon::Warning);
    return status;
}

int printBoxText(Invocation& inv, const BoxTextExchange& exchange) {
    return onBox(inv, [&](BoxRun& box) {
        std::string text;
        if (failed(exchange(box.link, inv.prompter, box.connection, text)))
            return Outcome::Failed;
        inv.out << text;
        if (!text.empty() && text.back() != '\n')
            inv.out << '\n';
        return Outcome::Done;
    });
}

std::optional<int> parseNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long v = 0;
    for (char ch : text) {
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (v < low || v > high)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace cf::cli
