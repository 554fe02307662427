// Two processes of the program on one X display exchange channels through
// the system clipboard: a child process copies rows of the sample list in
// its main window, this process pastes them into its own.
//
// The system clipboard needs a real display: run offscreen (as the suite
// does), the test starts itself again under xvfb-run with the xcb platform
// and skips when xvfb-run is missing. Under X it starts the copying child
// (itself with CHANFORGE_CLIPBOARD_ROLE=copy), waits for it to own the
// clipboard, pastes, and checks the pasted records and a save and reload.

#include "../app/frame_fixture.h"
#include "../gui_test_registry.h"

#include "core/base/command_ids.h"
#include "core/model/list_file.h"
#include "gui/view/row_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

constexpr const char* kRoleVariable = "CHANFORGE_CLIPBOARD_ROLE";
const std::vector<int> kCopiedRows = {0, 1, 2, 5};

// The child: copies the rows, says so, and keeps owning the clipboard until
// it is ended.
int runCopyingChild(int argc, char** argv) {
    QApplication app(argc, argv);
    fixture::Frames frames;
    FrameOptions options;
    options.boxType = 1;
    auto frame = frames.make(options, "child.ini");
    fixture::resetHooks();
    fixture::loadSample(*frame);
    frame->show();
    frame->view()->selectRows(kCopiedRows, 0);
    frame->runCommand(cf::cmd::Copy);
    std::printf("copied\n");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class ClipboardTwoProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture::resetHooks(); }

    void pasteFromAnotherProcess() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return runUnderXvfb();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kRoleVariable), QStringLiteral("copy"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("ClipboardTwoProcessTest")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
        QCOMPARE(child.readAll().trimmed(), QByteArray("copied"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QGuiApplication::clipboard()->mimeData() &&
                QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("ChanforgeTV1")),
            10000);

        fixture::Frames frames;
        FrameOptions options;
        options.boxType = 1;
        auto frame = frames.make(options, "parent.ini");
        fixture::loadSample(*frame);
        const cf::ListTables sample = *frame->store().mainList;
        auto& channels = frame->store().mainList->channels;
        int row = frame->store().tvSlotCount - 1;
        while (channels[row].isFree())
            --row;
        frame->view()->selectRows({row}, row);
        frame->updateCommandStates();
        QVERIFY(frame->action(cf::cmd::Paste)->isEnabled());
        frame->runCommand(cf::cmd::Paste);
        child.kill();
        child.waitForFinished();

        for (std::size_t k = 0; k < kCopiedRows.size(); ++k)
            QCOMPARE(channels[row + 1 + k], sample.channels[kCopiedRows[k]]);
        QCOMPARE(frame->store().mainList->transponders, sample.transponders);
        QVERIFY(fixture::history().empty());

        const std::string path = frames.path("pasted.cxf").toStdString();
        cf::RecordingPrompter prompter;
        QVERIFY(cf::done(cf::writeListFile(frame->store(), path, prompter)));
        cf::ChannelStore reread;
        QVERIFY(cf::done(cf::readListFile(reread, path, prompter, cf::quietHost())));
        QVERIFY(*reread.mainList == *frame->store().mainList);
    }

private:
    void runUnderXvfb() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty())
            QSKIP("xvfb-run is not installed");
        QProcess inner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        inner.setProcessEnvironment(env);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        inner.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                           QStringLiteral("-screen 0 1024x768x24"),
                           QCoreApplication::applicationFilePath(),
                           QStringLiteral("ClipboardTwoProcessTest"),
                           QStringLiteral("pasteFromAnotherProcess")});
        QVERIFY(inner.waitForFinished(120000));
        const QByteArray output = inner.readAll();
        if (inner.exitCode() != 0)
            qWarning("%s", output.constData());
        QCOMPARE(inner.exitCode(), 0);
        QVERIFY(output.contains("PASS   : ClipboardTwoProcessTest::pasteFromAnotherProcess"));
    }
};

namespace {

int clipboardTestMain(int argc, char** argv) {
    if (qEnvironmentVariable(kRoleVariable) == QLatin1String("copy"))
        return runCopyingChild(argc, argv);
    return cf::test::runGuiTest(&cf::test::makeGuiTest<ClipboardTwoProcessTest>, argc, argv);
}

} // namespace

CHANFORGE_GUI_TEST_MAIN(ClipboardTwoProcessTest, clipboardTestMain)

#include "clipboard_two_process_test.moc"
