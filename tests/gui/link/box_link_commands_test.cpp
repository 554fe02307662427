// The box commands of the main window against the demo's box stand-in:
// load and send with a painted window, switching by row, the box version,
// the event-info tool, and the demo leaving the user's settings alone.

#include "../app/frame_fixture.h"

#include "boxsim/box_simulator.h"
#include "core/base/command_ids.h"
#include "core/text/catalogue.h"
#include "gui/app/qt_text.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/view/row_list_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <chrono>

namespace cmd = cf::cmd;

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

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        // The demo leads the chosen port to the stand-in; the stored devices stay.
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/ComPort"), 2);
        ini.setValue(QStringLiteral("Settings/ComDevice2"), QStringLiteral("/dev/ttyUSB7"));
        // Sending backs up the box's list under the data folder: the test's own.
        qputenv("XDG_DATA_HOME", frames_.path("data").toLocal8Bit());
    }
    void init() { fixture::resetHooks(); }

    void loadAndSendKeepTheWindowPainted() {
        auto frame = makeFrame(true);
        QVERIFY(demobox::running());
        QCOMPARE(frame->settings().comDevices[1], std::string("/dev/ttyUSB7"));
        frame->document().documentPath = "/lists/sample.cxf";

        // A timer runs while the transfer waits for the box: the window is
        // serviced, the bar moves, the cursor waits and closing is refused.
        struct Sample {
            bool barVisible;
            int value;
            bool waitCursor;
        };
        std::vector<Sample> samples;
        int closeAttempts = 0;
        bool closedDuringTransfer = false;
        QTimer sampler;
        sampler.setInterval(40);
        connect(&sampler, &QTimer::timeout, [&] {
            const QCursor* c = QApplication::overrideCursor();
            samples.push_back({!frame->progressBar()->isHidden(), frame->progressBar()->value(),
                               c && c->shape() == Qt::WaitCursor});
            if (closeAttempts++ == 0)
                closedDuringTransfer = frame->close();
        });
        sampler.start();
        frame->runCommand(cmd::LoadFromBox);
        sampler.stop();

        QVERIFY(fixture::history().empty());
        QCOMPARE(frame->store().channelSlotCount, std::uint16_t(box().lists().count(0)));
        QVERIFY(frame->document().documentPath.empty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Chanforge"));
        QVERIFY(frame->progressBar()->isHidden());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!closedDuringTransfer);
        QVERIFY(samples.size() > 10);
        bool moving = false, waiting = false;
        for (const auto& s : samples) {
            moving = moving || (s.barVisible && s.value > 0);
            waiting = waiting || s.waitCursor;
        }
        QVERIFY(moving);
        QVERIFY(waiting);

        GuiPrompter::setNextAnswer(cf::Answer::Yes); // "Send channel list to Box ?"
        frame->runCommand(cmd::SendToBox);
        QCOMPARE(fixture::historyIds(), std::vector<int>{124});
        QCOMPARE(box().storeCount(), 1);
        // The box's list went to the backups folder first, and the status bar says where.
        const QDir backups(frames_.path("data/Chanforge/backups"));
        const QStringList saved = backups.entryList({QStringLiteral("box-*.cxf")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(frame->statusBar()->currentMessage(),
                 qtext::fromUtf8(cf::substitute1(cf::text(cf::Lang::English, 61601),
                                                 qtext::toPath(backups.filePath(saved[0])))));

        frame->store().listModified = false;
        QVERIFY(frame->close());
        frame.reset();
        frames_.dropSettings();
        QSettings ini(iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("Settings/ComDevice2")).toString(),
                 QStringLiteral("/dev/ttyUSB7"));
        QVERIFY(!demobox::running());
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
        QCOMPARE(tunedAfter("502 0 3 1"), std::vector<int>({3, 16, 3}));
        frame->host().shownRows()->setLabel(3, 0); // a row without a label tunes nothing
        frame->runCommand(cmd::SwitchToChannel);
        frame->store().numbersUnsorted = false;

        frame->runCommand(cf::cmd::Radio);
        view->setCurrentRow(1);
        frame->runCommand(cmd::SwitchToChannel);
        const std::string radioLine = "502 0 " + std::to_string(tv + 1) + " 1";
        QCOMPARE(tunedAfter(radioLine.c_str()), std::vector<int>({3, 16, 3, tv + 1}));
        QVERIFY(fixture::history().empty());
        frame->store().listModified = false;
    }

    void boxVersionIsShown() {
        auto frame = makeFrame(true);
        frame->runCommand(cmd::BoxSoftwareVersion);
        QCOMPARE(fixture::history().size(), std::size_t(1));
        QCOMPARE(fixture::history()[0].id, 0);
        QVERIFY(QString::fromStdString(fixture::history()[0].text)
                    .startsWith(QStringLiteral("Chanforge box stand-in")));
        frame->store().listModified = false;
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
        boxaccess::BoxAccess::instance().redirectPort(2, standIn.slavePath());
        auto frame = makeFrame(false, 'e');
        boxaccess::BoxAccess::instance().clearRedirection();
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
        // The send stops at its backup, which names the port failure in its message.
        QCOMPARE(fixture::historyIds(), std::vector<int>({108, 124, 61600, 108}));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(BoxLinkCommandsTest)
#include "box_link_commands_test.moc"
