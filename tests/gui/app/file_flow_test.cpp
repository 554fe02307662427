// Open, Save, Save As, recent files and the close sequence, walked through
// with queued answers to the save question and the file dialogs.

#include "frame_fixture.h"

#include "core/base/command_ids.h"
#include "gui/app/file_commands.h"
#include "gui/view/row_list_view.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

namespace cmd = cf::cmd;

namespace {

// An edit of the list: the channels of rows 0 and 1 change places, so the
// list differs from what was loaded or saved.
void editList(CMainFrame& frame) {
    (void)frame.workspace().run(cmd::DragMove, cf::Gesture{0, 1, -1});
    QVERIFY(frame.store().listModified);
}

} // namespace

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
        editList(*frame);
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
        QVERIFY(cf::done(
            cf::readListFile(reread, path("closed.cxf").toStdString(), recorder, cf::quietHost())));
        QVERIFY(reread.mainList == frame->store().mainList);
    }

    void saveAsCancelledAbortsTheClose() {
        auto frame = makeFrame();
        fixture::loadSample(*frame);
        editList(*frame);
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
        editList(*frame);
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

    void openAbortsOnCancelInTheSaveQuestion() {
        QVERIFY(fixture::writeSampleFile(path("other.cxf")));
        auto frame = makeFrame();
        fixture::loadSample(*frame);
        editList(*frame);
        // Cancel in the save question: no dialog, nothing read, still modified.
        GuiPrompter::setNextAnswer(cf::Answer::Cancel);
        filedialogs::setNextFileName(path("other.cxf"));
        frame->runCommand(cmd::Open);
        QVERIFY(frame->store().listModified);
        QVERIFY(frame->document().documentPath.empty());
        filedialogs::clearNextFileNames();
        frame->store().listModified = false;
    }

    // Lost changes: an edited list, "No" to saving, then a file that does not
    // load. The edited list stays on screen and stays marked, so Exit asks
    // again; only a list that did load is unmodified.
    void aFailedLoadKeepsTheModifiedMark() {
        QFile bad(path("bad.cxf"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("NOPE this is no list");
        bad.close();
        QVERIFY(fixture::writeSampleFile(path("gone.cxf")));

        struct Case {
            const char* what;
            int command;
            int message;
        };
        const Case cases[] = {
            {"Open picks a file that is no list", cmd::Open, 105},
            {"the recent file is gone", cmd::RecentFileFirst, 102},
        };
        for (const Case& c : cases) {
            fixture::resetHooks();
            auto frame = makeFrame();
            frame->fileCommands().recent().add(path("gone.cxf").toStdString());
            frame->refreshRecentMenu();
            QFile::remove(path("gone.cxf"));
            fixture::loadSample(*frame);
            editList(*frame);
            frame->updateCommandStates();
            const auto before = frame->store().mainList;

            GuiPrompter::setNextAnswer(cf::Answer::No);
            if (c.command == cmd::Open)
                filedialogs::setNextFileName(path("bad.cxf"));
            frame->runCommand(c.command);
            QVERIFY2(fixture::shown(c.message), c.what);
            QVERIFY2(frame->store().mainList == before, c.what);
            QVERIFY2(frame->store().listModified, c.what);
            QVERIFY2(frame->action(cmd::Save)->isEnabled(), c.what);
            QCOMPARE(frame->windowTitle(), QStringLiteral("Chanforge"));

            // Exit asks again; Cancel keeps the program and the changes.
            fixture::history().clear();
            GuiPrompter::setNextAnswer(cf::Answer::Cancel);
            QVERIFY2(!frame->close(), c.what);
            QVERIFY2(fixture::shown(129), c.what);
            frame->store().listModified = false;
        }
    }

    void aListThatLoadsIsUnmodified() {
        QVERIFY(fixture::writeSampleFile(path("fresh.cxf")));
        auto frame = makeFrame();
        fixture::loadSample(*frame);
        editList(*frame);
        frame->view()->selectAll();
        GuiPrompter::setNextAnswer(cf::Answer::No);
        filedialogs::setNextFileName(path("fresh.cxf"));
        frame->runCommand(cmd::Open);
        QVERIFY(!frame->store().listModified);
        QVERIFY(!frame->action(cmd::Save)->isEnabled());
        QCOMPARE(frame->windowTitle(), QStringLiteral("fresh - Chanforge"));
        // The view shows the new list from its top, nothing selected.
        QVERIFY(frame->view()->selectedRows().empty());
        QCOMPARE(frame->view()->topRow(), 0);
    }
};

QTEST_MAIN(FileFlowTest)
#include "file_flow_test.moc"
