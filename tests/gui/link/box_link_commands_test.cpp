// The box commands of the main window against the demo's box stand-in:
// load and send through the box session while the window stays usable, a
// silent box that can be cancelled from the status bar, closing the window
// during a transfer, switching by row, the box version, the event-info
// tool, and the demo leaving the user's settings alone.

#include "../app/frame_fixture.h"

#include "boxsim/box_simulator.h"
#include "core/base/command_ids.h"
#include "core/link/box_port.h"
#include "core/link/list_transfer.h"
#include "core/text/catalogue.h"
#include "gui/app/qt_text.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/view/row_list_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <chrono>

namespace cmd = cf::cmd;
using boxaccess::BoxAccess;

class BoxLinkCommandsTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    QString iniPath() const { return frames_.path("box.ini"); }

    std::unique_ptr<CMainFrame> makeFrame(bool demo, char toolSwitch = 0) {
        FrameOptions options;
        options.boxType = 1;
        options.demo = demo;
        options.toolSwitch = toolSwitch;
        auto frame = frames_.make(options, "box.ini");
        frame->firstActivation();
        return frame;
    }

    static cf::boxsim::BoxSimulator& box() {
        auto* b = demobox::running();
        if (!b)
            qFatal("the demo's stand-in is not running");
        return *b;
    }

    static std::vector<int> tunedAfter(const char* lastLine) {
        if (!box().waitForLine(lastLine, std::chrono::seconds(3)))
            return {};
        return box().tunedSlots();
    }

    // A stand-in of its own, reached through COM2 of a frame without the demo.
    static std::unique_ptr<cf::boxsim::BoxSimulator> ownBox(std::vector<const char*> faults,
                                                            cf::boxsim::BoxSimOptions o = {}) {
        for (const char* f : faults) {
            cf::boxsim::Fault fault;
            std::string error;
            if (!cf::boxsim::parseFault(f, fault, error))
                qFatal("%s", error.c_str());
            o.faults.push_back(fault);
        }
        auto b = std::make_unique<cf::boxsim::BoxSimulator>(o);
        if (!b->start())
            qFatal("the stand-in did not start");
        return b;
    }

    // What the status bar showed while a transfer's bar moved.
    struct BarWatch {
        QStringList phases; // the bar's texts, in order
        int lastValue = -1, lastMaximum = -1;
        bool waitWithCancel = true; // every step came with the wait and its Cancel
        int steps = 0;
    };
    static void watchBar(CMainFrame& frame, BarWatch& w) {
        QProgressBar* bar = frame.progressBar();
        connect(bar, &QProgressBar::valueChanged, bar, [&frame, &w, bar](int value) {
            if (value < bar->minimum())
                return; // the reset at the end
            ++w.steps;
            w.lastValue = value;
            w.lastMaximum = bar->maximum();
            if (bar->isTextVisible() && (w.phases.isEmpty() || w.phases.back() != bar->format()))
                w.phases << bar->format();
            BoxAccess& access = BoxAccess::of(frame);
            const QString wait = QStringLiteral("Waiting for the box on %1 ...")
                                     .arg(QString::fromStdString(access.devicePath()));
            w.waitWithCancel = w.waitWithCancel && frame.statusBar()->currentMessage() == wait &&
                               !access.cancelButton()->isHidden();
        });
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        // The demo leads the chosen port to the stand-in; the stored devices stay.
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/ComPort"), 2);
        ini.setValue(QStringLiteral("Settings/ComDevice2"), QStringLiteral("/dev/ttyUSB7"));
        // Sending backs up the box's list under the data folder: the test's own.
        qputenv("XDG_DATA_HOME", frames_.path("data").toLocal8Bit());
        fixture::setBoxTiming(0.2);
    }
    void init() {
        fixture::resetHooks();
        fixture::setBoxTiming(0.2);
    }

    void loadAndSendRunWhileTheWindowStaysUsable() {
        // The stand-in runs in this process: on a loaded machine its thread
        // can stall between the bytes of a block for longer than a fifth of
        // the real 100 ms silence that ends a reply, and the backup's
        // download before the send failed so once. Half the real time-outs.
        fixture::setBoxTiming(0.5);
        auto frame = makeFrame(true);
        QVERIFY(demobox::running());
        BarWatch loading;
        watchBar(*frame, loading);
        QCOMPARE(frame->settings().comDevices[1], std::string("/dev/ttyUSB7"));
        frame->document().documentPath = "/lists/sample.cxf";
        const int rowsBefore = frame->view()->rows().rowCount();

        // The command only queues the transfer: the window is back at once,
        // and its events (a timer here) are served while the list arrives.
        // How many ticks fit in depends on the machine; one while the
        // transfer runs shows the window is not held.
        int ticksWhileBusy = 0;
        bool barMoved = false;
        QTimer sampler;
        sampler.setInterval(20);
        connect(&sampler, &QTimer::timeout, [&] {
            if (!BoxAccess::of(*frame).settled())
                ++ticksWhileBusy;
            barMoved = barMoved ||
                       (!frame->progressBar()->isHidden() && frame->progressBar()->value() > 0);
        });
        sampler.start();
        frame->runCommand(cmd::LoadFromBox);
        QVERIFY(!BoxAccess::of(*frame).settled());
        QCOMPARE(frame->view()->rows().rowCount(), rowsBefore); // not replaced yet
        QVERIFY(fixture::boxSettled(*frame));
        sampler.stop();
        QVERIFY(ticksWhileBusy > 0);
        QVERIFY(barMoved);
        // The status bar waited for the box on its device, with Cancel, while
        // the bar said what ran; the bar's range was the transfer's pieces,
        // and it ended full.
        QVERIFY(loading.steps > 0);
        QVERIFY(loading.waitWithCancel);
        QCOMPARE(loading.phases, QStringList{QStringLiteral("Loading the box's list")});
        const cf::ChannelStore& got = frame->store();
        cf::BoxListSizes sizes;
        sizes.format = 1;
        sizes.channelSlots = got.channelSlotCount;
        sizes.transponders = got.transponderCount;
        sizes.satellites = got.satelliteCount;
        QCOMPARE(loading.lastMaximum, cf::transferPieces(sizes));
        QCOMPARE(loading.lastValue, loading.lastMaximum);
        QVERIFY(!frame->progressBar()->isTextVisible());

        QVERIFY(fixture::history().empty());
        QCOMPARE(frame->store().channelSlotCount, std::uint16_t(box().lists().count(0)));
        QVERIFY(frame->document().documentPath.empty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Chanforge"));
        QVERIFY(frame->progressBar()->isHidden());
        QVERIFY(!QApplication::overrideCursor());

        BarWatch sending;
        watchBar(*frame, sending);
        GuiPrompter::setNextAnswer(cf::Answer::Yes); // "Send channel list to Box ?"
        frame->runCommand(cmd::SendToBox);
        QVERIFY(fixture::boxSettled(*frame));
        QCOMPARE(fixture::historyIds(), std::vector<int>{124});
        QCOMPARE(box().storeCount(), 1);
        const QDir backups(frames_.path("data/Chanforge/backups"));
        // The question said that the box's list is saved first, and where.
        QVERIFY(QString::fromStdString(fixture::history()[0].text)
                    .endsWith(QStringLiteral("The list now on the box is saved first, in the "
                                             "folder %1.")
                                  .arg(backups.path())));
        // The bar named both phases and ended full.
        QCOMPARE(sending.phases, (QStringList{QStringLiteral("Saving the box's list"),
                                              QStringLiteral("Sending the list to the box")}));
        QVERIFY(sending.waitWithCancel);
        QCOMPARE(sending.lastValue, sending.lastMaximum);
        // The box's list went to the backups folder first; the status bar
        // names the file (the folder is in the Options).
        const QStringList saved = backups.entryList({QStringLiteral("box-*.cxf")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(frame->statusBar()->currentMessage(),
                 QStringLiteral("Sent. The box's previous list is saved as %1").arg(saved[0]));

        frame->store().listModified = false;
        QVERIFY(frame->close());
        frame.reset();
        frames_.dropSettings();
        QSettings ini(iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Settings/ComDevice2")).toString(),
                 QStringLiteral("/dev/ttyUSB7"));
        QVERIFY(!demobox::running());
    }

    void aSilentBoxLeavesTheWindowResponsiveAndCancelEndsTheWait() {
        // Real timing: the version question waits 2000 + 10 x 1024 ms.
        fixture::setBoxTiming(1.0);
        auto silent = ownBox({"silent:501"});
        auto frame = makeFrame(false);
        BoxAccess& access = BoxAccess::of(*frame);
        access.redirectPort(2, silent->slavePath());

        qint64 largestGap = 0;
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticker;
        ticker.setInterval(20);
        connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            largestGap = std::max(largestGap, now - last);
            last = now;
        });
        clock.start();
        ticker.start();
        frame->runCommand(cmd::BoxSoftwareVersion);
        // Waiting here serves the window's events: the test's thread is the window's.
        QTRY_VERIFY(silent->receivedLines().size() == 2); // "998", "501"
        QTRY_VERIFY(!access.cancelButton()->isHidden());
        QVERIFY(frame->statusBar()->currentMessage().startsWith(
            QStringLiteral("Waiting for the box on ")));
        QTest::qWait(10000 - static_cast<int>(clock.elapsed()));
        ticker.stop();
        QVERIFY2(largestGap < 100, qPrintable(QString::number(largestGap)));
        QVERIFY(!access.settled()); // still waiting for the box

        QElapsedTimer cancelled;
        cancelled.start();
        QTest::mouseClick(access.cancelButton(), Qt::LeftButton);
        QVERIFY(fixture::boxSettled(*frame, 2000));
        QVERIFY(cancelled.elapsed() < 500);
        QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("Cancelled."));
        QVERIFY(access.cancelButton()->isHidden());
        QVERIFY(fixture::history().empty()); // no failure for a called-off wait
        QVERIFY(!QApplication::overrideCursor());
        cf::BoxPort probe;
        QCOMPARE(probe.openBoxPort(silent->slavePath(), false, 1), 0);
        QCOMPARE(silent->receivedLines().size(), std::size_t(2)); // "998", "501": asked once
        fixture::setBoxTiming(0.2);
    }

    void theCancelButtonGoesWithItsJobNotWithItsMessage() {
        // COM2 leads to a device that is not there: the job ends with a message box.
        auto frame = makeFrame(false);
        BoxAccess& access = BoxAccess::of(*frame);
        GuiPrompter::setNonInteractive(false);
        bool shown = false;
        bool cancelGoneMeanwhile = false;
        fixture::whenShown<QMessageBox>([&](QMessageBox* message) {
            shown = true;
            cancelGoneMeanwhile =
                QTest::qWaitFor([&access] { return access.cancelButton()->isHidden(); }, 3000);
            message->accept();
        });
        frame->runCommand(cmd::BoxSoftwareVersion);
        QTRY_VERIFY(shown);
        GuiPrompter::setNonInteractive(true);
        QVERIFY(cancelGoneMeanwhile);
        QVERIFY(fixture::boxSettled(*frame));
        QCOMPARE(fixture::historyIds(), std::vector<int>{108});
    }

    void theDemoListReachesABoxThatReadsAtLineSpeed() {
        // A type-1 box reads the line at 38400 8E1: the channel block is
        // still on its way seconds after the last write returned, and the
        // wait for the box's acknowledgement starts only when it can have
        // left. Half the real time-outs still make a wait that starts early
        // fail (it would start seconds before the block has left), and leave
        // room for a loaded machine in the backup's download before it.
        fixture::setBoxTiming(0.5);
        cf::boxsim::BoxSimOptions o;
        o.format = 1;
        o.boxType = 1;
        o.baud = 38400;
        o.paceInput = true;
        auto paced = ownBox({}, o);
        auto frame = makeFrame(true); // the demo's list
        BoxAccess::of(*frame).redirectPort(2, paced->slavePath());
        GuiPrompter::setNextAnswer(cf::Answer::Yes); // "Send channel list to Box ?"
        frame->runCommand(cmd::SendToBox);
        QVERIFY(fixture::boxSettled(*frame, 60000));
        QCOMPARE(fixture::historyIds(), std::vector<int>{124});
        QCOMPARE(paced->storeCount(), 1);
        QCOMPARE(paced->lists().count(0), int(frame->store().channelSlotCount));
        frame->store().listModified = false;
        fixture::setBoxTiming(0.2);
    }

    void closingDuringATransferCallsItOffAndThenCloses() {
        auto frame = makeFrame(true);
        frame->show();
        const int slotsBefore = frame->store().channelSlotCount;
        frame->store().listModified = false;
        frame->runCommand(cmd::LoadFromBox);
        QVERIFY(box().waitForLine("500 2 002", std::chrono::seconds(5)));
        QVERIFY(!frame->close()); // not yet: the exchange ends first
        QTRY_VERIFY(!frame->isVisible());
        QCOMPARE(int(frame->store().channelSlotCount), slotsBefore);
        QVERIFY(BoxAccess::of(*frame).settled());
        QVERIFY(fixture::history().empty());
    }

    void switchingTunesTheRowsChannel() {
        auto frame = makeFrame(true);
        CRowListView* view = frame->view();
        const int tv = frame->store().tvSlotCount;

        view->setCurrentRow(3);
        frame->runCommand(cmd::SwitchToChannel);
        QCOMPARE(tunedAfter("502 0 3 1"), std::vector<int>({3}));

        // With unsorted numbers the command goes by the row's label, a right
        // double click by the row.
        frame->store().numbersUnsorted = true;
        frame->host().shownRows()->setLabel(3, 17);
        frame->runCommand(cmd::SwitchToChannel);
        Q_EMIT view->switchToChannelNumber(4);
        QVERIFY(fixture::boxSettled(*frame));
        QCOMPARE(tunedAfter("502 0 3 1"), std::vector<int>({3, 16, 3}));
        frame->host().shownRows()->setLabel(3, 0); // a row without a label tunes nothing
        frame->runCommand(cmd::SwitchToChannel);
        frame->store().numbersUnsorted = false;

        frame->runCommand(cf::cmd::Radio);
        view->setCurrentRow(1);
        frame->runCommand(cmd::SwitchToChannel);
        const std::string radioLine = "502 0 " + std::to_string(tv + 1) + " 1";
        QCOMPARE(tunedAfter(radioLine.c_str()), std::vector<int>({3, 16, 3, tv + 1}));
        QVERIFY(fixture::boxSettled(*frame));
        QVERIFY(fixture::history().empty());
        frame->store().listModified = false;
    }

    void boxVersionIsShownOrTheSilenceNamed() {
        auto frame = makeFrame(true);
        frame->runCommand(cmd::BoxSoftwareVersion);
        QVERIFY(fixture::boxSettled(*frame));
        QCOMPARE(fixture::history().size(), std::size_t(1));
        QCOMPARE(fixture::history()[0].id, 0);
        QVERIFY(QString::fromStdString(fixture::history()[0].text)
                    .startsWith(QStringLiteral("Chanforge box stand-in")));
        frame->store().listModified = false;

        // A box without an answer is named, not shown as an empty box.
        fixture::setBoxTiming(0.02);
        auto silent = ownBox({"silent:501"});
        auto quiet = makeFrame(false);
        BoxAccess::of(*quiet).redirectPort(2, silent->slavePath());
        fixture::history().clear();
        quiet->runCommand(cmd::BoxSoftwareVersion);
        QVERIFY(fixture::boxSettled(*quiet));
        QCOMPARE(fixture::historyIds(), std::vector<int>{60308});
        QCOMPARE(fixture::history()[0].text, "No reply from Box on " + silent->slavePath() + ".");
        fixture::setBoxTiming(0.2);
    }

    void lineTraceRecordsWhileChecked() {
        auto frame = makeFrame(true);
        QAction* trace = frame->action(cmd::TraceLine);
        QVERIFY(trace && trace->isCheckable());
        // A cancelled file dialog starts nothing.
        filedialogs::setNextFileName(QString());
        frame->runCommand(cmd::TraceLine);
        QVERIFY(!trace->isChecked());

        const QString path = frames_.path("trace.txt");
        filedialogs::setNextFileName(path);
        frame->runCommand(cmd::TraceLine);
        QVERIFY(trace->isChecked());
        frame->runCommand(cmd::BoxSoftwareVersion);
        frame->runCommand(cmd::TraceLine);
        QVERIFY(!trace->isChecked());
        frame->runCommand(cmd::BoxSoftwareVersion); // not recorded any more
        QVERIFY(fixture::boxSettled(*frame));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString recorded = QString::fromLatin1(file.readAll());
        QCOMPARE(recorded.count(QStringLiteral(" TX 501<0A>")), 1);
        QVERIFY(recorded.contains(QStringLiteral(" RX Chanforge box stand-in")));
        QVERIFY(recorded.endsWith(QStringLiteral(" -- close\n")));
        // A file that cannot be made is refused with a message.
        fixture::history().clear();
        filedialogs::setNextFileName(frames_.path("missing/trace.txt"));
        frame->runCommand(cmd::TraceLine);
        QVERIFY(!trace->isChecked());
        QCOMPARE(fixture::historyIds(), std::vector<int>{61611});
        frame->store().listModified = false;
    }

    void eventToolShowsTheBoxText() {
        cf::boxsim::BoxSimOptions o;
        o.eventText = "Now: Night News\r\n";
        cf::boxsim::BoxSimulator standIn(o);
        QVERIFY(standIn.start());
        // The tool runs at the first activation, so the redirection must be
        // in place before: a frame of its own whose COM2 is the stand-in.
        QSettings ini(frames_.path("event.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/ComPort"), 2);
        ini.setValue(QStringLiteral("Settings/ComDevice2"),
                     QString::fromStdString(standIn.slavePath()));
        ini.sync();
        FrameOptions options;
        options.boxType = 1;
        options.toolSwitch = 'e';
        auto frame = frames_.make(options, "event.ini");
        frame->show();
        frame->firstActivation();
        // The program ends once the tool's box work is done.
        QTRY_VERIFY(!frame->isVisible());
        QCOMPARE(fixture::history().size(), std::size_t(1));
        QCOMPARE(fixture::history()[0].id, 0);
        QCOMPARE(fixture::history()[0].text, std::string("Now: Night News\r\n"));
        QCOMPARE(standIn.keysPressed(), std::vector<int>{87});
    }

    void portThatCannotBeOpened() {
        auto frame = makeFrame(false);
        fixture::loadSample(*frame);
        frame->store().listModified = false;
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        for (int id : {cmd::LoadFromBox, cmd::SendToBox, cmd::BoxSoftwareVersion})
            frame->runCommand(id);
        QVERIFY(fixture::boxSettled(*frame));
        // The send stops at its backup, which names the port failure in its message.
        QCOMPARE(fixture::historyIds(), std::vector<int>({124, 108, 61600, 108}));
        // The message names the device and why it could not be opened.
        QVERIFY(QString::fromStdString(fixture::history()[1].text)
                    .contains(QStringLiteral("/dev/ttyUSB7: there is no such device.")));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(BoxLinkCommandsTest)
#include "box_link_commands_test.moc"
