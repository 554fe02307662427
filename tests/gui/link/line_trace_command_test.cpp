// The line trace command when the trace file cannot be written to the end:
// the status bar marks it, and names the file in the mark's tool tip, until
// the trace is ended.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/base/safe_file.h"
#include "core/text/catalogue.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/qt_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

#include <cerrno>

namespace cmd = cf::cmd;

namespace {

ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

} // namespace

class LineTraceCommandTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    void anIncompleteTraceIsNamedUntilItEnds() {
        FrameOptions options;
        options.boxType = 1;
        options.demo = true;
        auto frame = frames_.make(options, "trace.ini");
        frame->firstActivation();
        const QString path = frames_.path("trace.txt");
        filedialogs::setNextFileName(path);
        frame->runCommand(cmd::TraceLine);
        QVERIFY(frame->action(cmd::TraceLine)->isChecked());
        const auto shown = [&]() -> QLabel* {
            return frame->statusBar()->findChild<QLabel*>(QStringLiteral("TraceIncomplete"));
        };

        frame->runCommand(cmd::BoxSoftwareVersion);
        QVERIFY(fixture::boxSettled(*frame));
        QVERIFY(!shown());

        // The version runs on the box's worker, which writes the trace.
        const cf::FileWriteCall before = cf::setFileWriteCall(diskFull);
        frame->runCommand(cmd::BoxSoftwareVersion);
        QVERIFY(fixture::boxSettled(*frame));
        cf::setFileWriteCall(before);
        QTRY_VERIFY(shown() != nullptr);
        QVERIFY(!shown()->isHidden());
        QCOMPARE(shown()->text(), QStringLiteral("Line trace incomplete"));
        QCOMPARE(shown()->toolTip(), qtext::fromUtf8(cf::substitute1(
                                         cf::text(cf::Lang::English, 61615), qtext::toPath(path))));

        frame->runCommand(cmd::TraceLine);
        QVERIFY(!frame->action(cmd::TraceLine)->isChecked());
        QVERIFY(!shown());
        frame->store().listModified = false;
    }
};

QTEST_MAIN(LineTraceCommandTest)
#include "line_trace_command_test.moc"
