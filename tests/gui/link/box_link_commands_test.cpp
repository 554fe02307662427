// The box commands of the main window against the demo's box stand-in:
// load and send with a painted window, switching by row, the box version,
// the event-info tool, and the demo leaving the user's settings alone.

#include "../app/frame_fixture.h"

#include "boxsim/box_simulator.h"
#include "core/app/command_ids.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/view/row_list_view.h"

#include <QApplication>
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
        QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("OK"));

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
        view->rows().setLabel(3, 17);
        frame->runCommand(cmd::SwitchToChannel);
        Q_EMIT view->switchToChannelNumber(4);
        QCOMPARE(tunedAfter("502 0 3 1"), std::vector<int>({3, 16, 3}));
        view->rows().setLabel(3, 0); // a row without a label tunes nothing
        frame->runCommand(cmd::SwitchToChannel);
        frame->store().numbersUnsorted = false;

        frame->showSubList(true);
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
        QCOMPARE(fixture::historyIds(), std::vector<int>({108, 124, 108, 108}));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(BoxLinkCommandsTest)
#include "box_link_commands_test.moc"
