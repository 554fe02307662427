// Open Update, the switch between the main and the update list, the
// difference selection and the red rows, walked through on a frame.

#include "../app/frame_fixture.h"

#include "core/app/command_rules.h"
#include "core/base/command_ids.h"
#include "core/compare/update_list.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace cmd = cf::cmd;

class UpdateCommandsTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;
    int changedSlot_ = -1; // TV slot whose audio PID the update list changed
    int newSlot_ = -1;     // free TV slot the update list filled
    int radioSlot_ = -1;   // radio sub-list position whose channel the update list freed

    std::unique_ptr<CMainFrame> makeFrame() {
        FrameOptions options;
        options.boxType = 1;
        auto frame = frames_.make(options, "update.ini");
        fixture::loadSample(*frame);
        return frame;
    }

    bool enabled(CMainFrame& frame, int id) { return frame.action(id)->isEnabled(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        cf::ChannelStore s;
        cf::loadIntoStore(s, cf::makeSampleList());
        auto& ch = s.mainList->channels;
        // changedSlot_ is the first shown TV slot. newSlot_ is the first free slot after it that
        // is not shown.
        for (int i = 0; i < s.tvSlotCount; ++i) {
            const bool used = cf::showsChannel(s, *s.mainList, ch[i]);
            if (used && changedSlot_ < 0)
                changedSlot_ = i;
            else if (!used && ch[i].isFree() && newSlot_ < 0 && changedSlot_ >= 0)
                newSlot_ = i;
        }
        // radioSlot_ is the first shown slot past the TV part, stored as an index into the radio
        // sub-list.
        for (int i = s.tvSlotCount; i < s.channelSlotCount && radioSlot_ < 0; ++i)
            if (cf::showsChannel(s, *s.mainList, ch[i]))
                radioSlot_ = i - s.tvSlotCount;
        QVERIFY(changedSlot_ >= 0 && newSlot_ >= 0 && radioSlot_ >= 0);
        cf::RecordingPrompter p;
        // same.cxf is the unchanged sample.
        QVERIFY(cf::done(cf::writeListFile(s, frames_.path("same.cxf").toStdString(), p)));

        // newer.cxf puts a copy of the changed channel, with service id 4711, into newSlot_. It
        // flips the lowest bit of changedSlot_'s audio PID, so the value always differs, and
        // replaces the radio channel with ChannelRecord::allOnes().
        cf::ChannelStore u = s;
        u.mainList->channels[newSlot_] = ch[changedSlot_];
        u.mainList->channels[newSlot_].setServiceId(4711);
        u.mainList->channels[changedSlot_].setAudioPid(ch[changedSlot_].audioPid() ^ 1);
        u.mainList->channels[s.tvSlotCount + radioSlot_] = cf::ChannelRecord::allOnes();
        QVERIFY(cf::done(cf::writeListFile(u, frames_.path("newer.cxf").toStdString(), p)));

        // bigger.cxf adds one transponder. refusedFilesLeaveEverythingAsItWas expects it to be
        // refused.
        cf::ChannelStore bigger = s;
        ++bigger.transponderCount;
        bigger.mainList->transponders.emplace_back();
        QVERIFY(cf::done(cf::writeListFile(bigger, frames_.path("bigger.cxf").toStdString(), p)));
    }
    void init() {
        fixture::resetHooks();
        frames_.dropSettings();
        QFile::remove(frames_.path("update.ini"));
    }

    void openSelectsTheDifferencesWithoutTheSaveQuestion() {
        auto frame = makeFrame();
        // An edit that leaves the channels as they are: two rows change places.
        (void)frame->workspace().run(cmd::DragMove, cf::Gesture{0, 1, -1});
        QVERIFY(frame->store().listModified);
        QVERIFY(!frame->action(cmd::MainList)->isEnabled());
        filedialogs::setNextFileName(frames_.path("newer.cxf"));
        frame->runCommand(cmd::OpenUpdate);

        // An empty history means opening the update list raised no question, although the main
        // list was modified.
        QVERIFY(fixture::history().empty());
        QVERIFY(frame->store().updateShown());
        QVERIFY(frame->store().listModified);
        QCOMPARE(filedialogs::lastRequest().caption, QStringLiteral("Open Update Channel list"));
        // The changed slot and the filled slot are selected, in ascending order.
        QCOMPARE(frame->view()->selectedRows(), (std::vector<int>{changedSlot_, newSlot_}));
        QCOMPARE(frame->windowTitle(), QStringLiteral("newer - Chanforge"));
        // The App directory follows the folder of the file just opened.
        QCOMPARE(frame->settings().directory(cf::Dir::App), frames_.dirPath().toStdString());
        QCOMPARE(frame->statusBar()->currentMessage(), QString());
        // The update list is read-only: copying works, nothing changes it.
        QVERIFY(enabled(*frame, cmd::Copy));
        QVERIFY(!enabled(*frame, cmd::Cut));
        QVERIFY(!enabled(*frame, cmd::Delete));
        QVERIFY(!enabled(*frame, cmd::Paste));
        QVERIFY(enabled(*frame, cmd::MainList));

        // The radio sub-list: the freed channel is gone, nothing to select.
        frame->runCommand(cmd::Radio);
        QVERIFY(frame->view()->selectedRows().empty());
        frame->runCommand(cmd::Tv);
        QCOMPARE(frame->view()->selectedRows(), (std::vector<int>{changedSlot_, newSlot_}));

        // An identical file opened over it selects nothing.
        filedialogs::setNextFileName(frames_.path("same.cxf"));
        frame->runCommand(cmd::OpenUpdate);
        QVERIFY(frame->view()->selectedRows().empty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("same - Chanforge"));
    }

    void mainListShowsRedRowsWhenAsked() {
        auto frame = makeFrame();
        filedialogs::setNextFileName(frames_.path("newer.cxf"));
        frame->runCommand(cmd::OpenUpdate);

        frame->runCommand(cmd::MainList);
        QVERIFY(frame->store().mainShown());
        // Back on the main list, no row is red while redLines is 0.
        QVERIFY2(fixture::redRows(*frame).empty(), "RedLines is off");

        // With redLines on, only changedSlot_ turns red on the main list. newSlot_ is free there,
        // so it gets no red row.
        frame->settings().redLines = 1;
        frame->syncViewOptions();
        frame->runCommand(cmd::UpdateList);
        QCOMPARE(frame->view()->selectedRows(), (std::vector<int>{changedSlot_, newSlot_}));
        QVERIFY2(fixture::redRows(*frame).empty(), "no red rows on the update list");
        frame->runCommand(cmd::MainList);
        QCOMPARE(fixture::redRows(*frame), std::vector<int>{changedSlot_});
        // Screenshots of both lists are taken only when the variable is set.
        const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
        if (!dir.isEmpty()) {
            frame->resize(900, 420);
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
            QVERIFY(frame->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("main_red.png")));
            frame->runCommand(cmd::UpdateList);
            QVERIFY(frame->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("update.png")));
            frame->runCommand(cmd::MainList);
        }
        frame->runCommand(cmd::Radio);
        // In the radio view the red row is the sub-list index radioSlot_.
        QCOMPARE(fixture::redRows(*frame), std::vector<int>{radioSlot_});
    }

    void refusedFilesLeaveEverythingAsItWas() {
        auto frame = makeFrame();
        filedialogs::setNextFileName(frames_.path("bigger.cxf"));
        frame->runCommand(cmd::OpenUpdate);
        // The refused file leaves one history entry, 105, and no update list.
        QCOMPARE(fixture::historyIds(), std::vector<int>{105});
        QVERIFY(!frame->store().updateList);
        QVERIFY(frame->store().mainShown());

        filedialogs::setNextFileName(frames_.path("newer.cxf"));
        frame->runCommand(cmd::OpenUpdate);
        // A snapshot of the open update list. The bigger file, a missing file and a cancel each
        // must leave it unchanged.
        const cf::ListTables before = *frame->store().updateList;
        for (const char* name : {"bigger.cxf", "missing.cxf"}) {
            filedialogs::setNextFileName(frames_.path(name));
            frame->runCommand(cmd::OpenUpdate);
        }
        filedialogs::setNextFileName(QString()); // cancelled
        frame->runCommand(cmd::OpenUpdate);
        // Bigger adds 105 and the missing file adds 102. The cancel adds no entry, which gives the
        // three ids.
        QCOMPARE(fixture::historyIds(), (std::vector<int>{105, 105, 102}));
        QVERIFY(*frame->store().updateList == before);
        QCOMPARE(frame->windowTitle(), QStringLiteral("newer - Chanforge"));
    }
};

QTEST_MAIN(UpdateCommandsTest)
#include "update_commands_test.moc"
