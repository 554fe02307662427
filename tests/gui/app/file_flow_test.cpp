// Open, Save, Save As, recent files and the close sequence, walked through
// with queued answers to the save question and the file dialogs.

#include "frame_fixture.h"

#include "core/app/command_ids.h"
#include "gui/app/file_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

namespace cmd = cf::cmd;

class FileFlowTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    QString path(const char* name) const { return frames_.path(name); }

    std::unique_ptr<CMainFrame> makeFrame() {
        FrameOptions options;
        options.boxType = 1;
        return frames_.make(options, "flow.ini");
    }

    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() {
        fixture::resetHooks();
        frames_.dropSettings();
        QFile::remove(path("flow.ini"));
    }

    void closeAsksSavesThroughSaveAsAndStoresSettings() {
        auto frame = makeFrame();
        frame->show();
        QTRY_VERIFY(frame->firstActivationDone());
        fixture::loadSample(*frame);
        frame->store().listModified = true;
        frame->runCommand(cmd::Com2);

        // Cancel keeps the window.
        GuiPrompter::setNextAnswer(cf::Answer::Cancel);
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        QVERIFY(fixture::shown(129));

        // Yes with no document path goes through Save As.
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        filedialogs::setNextFileName(path("closed.cxf"));
        QVERIFY(frame->close());
        QVERIFY(QFileInfo::exists(path("closed.cxf")));
        QCOMPARE(filedialogs::lastRequest().defaultSuffix, QStringLiteral("cxf"));
        QVERIFY(filedialogs::lastRequest().filterText.contains(QStringLiteral("*.cxf")));
        QCOMPARE(frames_.settings().readInt("Settings", "ComPort", 0), 2);
        QVERIFY(!frames_.settings().readString("Settings", "Window", "").empty());
        QVERIFY(!frames_.settings().readString("ToolBar", "State", "").empty());

        // The saved file reads back as the same list.
        cf::ChannelStore reread;
        cf::RecordingPrompter recorder;
        QCOMPARE(cf::readListFile(reread, path("closed.cxf").toStdString(), recorder), 1);
        QVERIFY(reread.mainList == frame->store().mainList);
    }

    void saveAsCancelledAbortsTheClose() {
        auto frame = makeFrame();
        fixture::loadSample(*frame);
        frame->store().listModified = true;
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        filedialogs::setNextFileName(QString()); // the dialog is cancelled
        QVERIFY(!frame->close());
        QVERIFY(frame->store().listModified);
        GuiPrompter::setNextAnswer(cf::Answer::No);
        QVERIFY(frame->close());
    }

    void openSaveOverwriteAndRecentFiles() {
        QVERIFY(fixture::writeSampleFile(path("list.cxf")));
        auto frame = makeFrame();
        filedialogs::setNextFileName(path("list.cxf"));
        frame->runCommand(cmd::Open);
        QCOMPARE(frame->windowTitle(), QStringLiteral("list - Chanforge"));
        QCOMPARE(frame->document().documentPath, path("list.cxf").toStdString());
        QCOMPARE(frame->settings().directory(cf::Dir::Cxf), frames_.dirPath().toStdString());
        QCOMPARE(frame->fileCommands().recent().entries().size(), std::size_t(1));
        QVERIFY(frame->action(cmd::Save) && !frame->action(cmd::Save)->isEnabled());

        // Save over the file: the old one becomes the backup.
        const QByteArray before = contents(path("list.cxf"));
        frame->store().listModified = true;
        frame->updateCommandStates();
        QVERIFY(frame->action(cmd::Save)->isEnabled());
        frame->runCommand(cmd::Save);
        QVERIFY(!frame->store().listModified);
        QCOMPARE(contents(path("list.bak")), before);
        QVERIFY(frame->statusBar()->currentMessage().endsWith(QStringLiteral(" saved.")));

        // Save As to a second name, then the recent list has both, newest first.
        filedialogs::setNextFileName(path("second.cxf"));
        frame->runCommand(cmd::SaveAs);
        QCOMPARE(filedialogs::lastRequest().fileName, path("list.cxf"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("second - Chanforge"));
        const auto& recent = frame->fileCommands().recent().entries();
        QCOMPARE(recent.size(), std::size_t(2));
        QCOMPARE(recent[0], path("second.cxf").toStdString());
        QVERIFY(frame->recentFilesMenu()->actions().contains(frame->action(cmd::Exit)));

        // A recent entry that no longer reads is reported and dropped.
        QFile::remove(path("list.cxf"));
        frame->runCommand(cmd::RecentFileFirst + 1);
        QVERIFY(fixture::shown(102));
        QCOMPARE(frame->fileCommands().recent().entries().size(), std::size_t(1));
        QCOMPARE(frame->windowTitle(), QStringLiteral("second - Chanforge"));
    }

    void openAbortsOnCancelAndKeepsTheListOnABadFile() {
        QFile bad(path("bad.cxf"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("NOPE this is no list");
        bad.close();

        auto frame = makeFrame();
        fixture::loadSample(*frame);
        frame->store().listModified = true;
        // Cancel in the save question: no dialog, list still modified.
        GuiPrompter::setNextAnswer(cf::Answer::Cancel);
        filedialogs::setNextFileName(path("bad.cxf"));
        frame->runCommand(cmd::Open);
        QVERIFY(frame->store().listModified);
        // No: the question is settled even though the file then fails.
        const auto before = frame->store().mainList;
        GuiPrompter::setNextAnswer(cf::Answer::No);
        frame->runCommand(cmd::Open); // takes the queued bad.cxf
        QVERIFY(fixture::shown(105));
        QVERIFY(!frame->store().listModified);
        QVERIFY(frame->store().mainList == before);
        QVERIFY(frame->document().documentPath.empty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Chanforge"));
        QVERIFY(frame->fileCommands().recent().entries().empty());
    }
};

QTEST_MAIN(FileFlowTest)
#include "file_flow_test.moc"
