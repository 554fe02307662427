// Settings > "Trace box line...": a checked command. Checking it asks for a
// file and records the box line there from then on (every box operation,
// the remote control's too); unchecking ends the trace and closes the file.
// A trace file that cannot be written to the end (a full disk) is marked in
// the status bar until the trace ends (its tool tip names the file), so the
// user never takes a cut-off trace for the whole story.

#include "core/base/command_ids.h"
#include "core/link/line_trace.h"
#include "core/text/catalogue.h"

#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/link/box_access.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {

const QString kIncompleteLabel = QStringLiteral("TraceIncomplete");

void showIncomplete(CMainFrame& frame, const QString& mark, const QString& why) {
    auto* label = frame.statusBar()->findChild<QLabel*>(kIncompleteLabel);
    if (label == nullptr) {
        label = new QLabel(frame.statusBar());
        label->setObjectName(kIncompleteLabel);
        frame.statusBar()->addPermanentWidget(label);
    }
    label->setText(mark);
    label->setToolTip(why);
    label->show();
}

void clearIncomplete(CMainFrame& frame) {
    delete frame.statusBar()->findChild<QLabel*>(kIncompleteLabel);
}

// Where the running trace goes, kept on the frame for the message that ends it.
constexpr const char* kTracePathProperty = "chanforgeTracePath";

std::string tracePath(CMainFrame& frame) {
    return qtext::toPath(frame.property(kTracePathProperty).toString());
}

// The device is swapped under the port on the box's worker, between two
// exchanges (a tool window may keep the port open meanwhile).
void setTrace(CMainFrame& frame, std::shared_ptr<cf::LineTrace> trace, std::string said) {
    boxaccess::BoxAccess& access = boxaccess::BoxAccess::of(frame);
    const bool on = trace != nullptr;
    cf::BoxJob job;
    job.usesPort = false;
    job.offersCancel = false;
    job.run = [trace = std::move(trace)](cf::BoxJobContext& ctx) {
        ctx.session.port().setTrace(trace);
        return cf::Outcome::Done;
    };
    job.finished = [&frame, &access, on, said = std::move(said)](cf::Outcome, bool) {
        access.setTraceOn(on);
        frame.prompter().status(said);
        frame.updateCommandStates();
    };
    access.setTraceOn(on);
    access.submit(std::move(job));
}

void toggleLineTrace(CMainFrame& frame) {
    boxaccess::BoxAccess& access = boxaccess::BoxAccess::of(frame);
    cf::Prompter& prompter = frame.prompter();
    const cf::Lang lang = frame.language();
    if (access.traceOn()) {
        clearIncomplete(frame);
        setTrace(frame, nullptr,
                 cf::substitute1(cf::text(lang, cf::msg::TraceEnded), tracePath(frame)));
        return;
    }
    filedialogs::Request request;
    // The command's tool tip names it without a mnemonic.
    const std::string_view prompt = cf::text(lang, cf::cmd::TraceLine);
    request.caption = qtext::fromUtf8(prompt.substr(prompt.find('\n') + 1));
    request.directory = qtext::fromPath(frame.settings().directory(cf::Dir::Txt));
    request.fileName = QStringLiteral("chanforge-trace.txt");
    request.filterText = qtext::fromUtf8(cf::text(lang, cf::msg::TraceFileFilter));
    request.defaultSuffix = QStringLiteral("txt");
    const std::string path = qtext::toPath(filedialogs::saveFileName(&frame, request));
    if (path.empty())
        return;
    std::shared_ptr<cf::LineTrace> trace = cf::LineTrace::create(path);
    if (!trace) {
        prompter.message(cf::msg::TraceCannotCreate,
                         cf::substitute1(cf::text(lang, cf::msg::TraceCannotCreate), path),
                         cf::Icon::Error);
        return;
    }
    // Told on the thread that traces (the box's worker); the window hears of
    // it through the box access's queue.
    const QString mark = qtext::fromUtf8(cf::text(lang, cf::msg::TraceIncompleteMark));
    const QString why =
        qtext::fromUtf8(cf::substitute1(cf::text(lang, cf::msg::TraceIncomplete), path));
    trace->setOnIncomplete([&access, &frame, mark, why] {
        access.post([&frame, mark, why] { showIncomplete(frame, mark, why); });
    });
    frame.setProperty(kTracePathProperty, qtext::fromPath(path));
    setTrace(frame, std::move(trace), cf::substitute1(cf::text(lang, cf::msg::TraceRunning), path));
}

} // namespace

CHANFORGE_FRAME_EXTENSION(lineTraceCommand, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::TraceLine, [&frame] { toggleLineTrace(frame); });
})
