// The help window: where it opens relative to the main window, and the keys
// that close it.

#include "frame_fixture.h"

#include "core/base/command_ids.h"
#include "gui/app/help_window.h"

#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>

// Checks the help window's placement rule on fixed rectangles, then checks that a help window
// opened from a main frame lands where that rule puts it, keeps a position the user gave it when
// opened again, and closes on Escape or Ctrl+W. Each test starts from fixture::resetHooks(), so no
// modal box can block it and the prompter history is empty.
class HelpWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettingsStore> settings_;

    // Each call replaces the settings object, so only the newest frame may be used; every frame
    // here shares help.ini in the test's directory and box model 1.
    std::unique_ptr<CMainFrame> makeFrame() {
        settings_ = std::make_unique<QSettingsStore>(dir_.filePath(QStringLiteral("help.ini")));
        FrameOptions options;
        options.boxType = 1;
        return std::make_unique<CMainFrame>(*settings_, options);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void init() { fixture::resetHooks(); }

    void placementRule_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1080);
        // Centred: the main window's centre (100 + 500, 100 + 400) = (600, 500) minus half the
        // size (300, 200) gives the top-left (300, 300).
        QTest::newRow("centred over the main window")
            << QRect(100, 100, 1000, 800) << QSize(600, 400) << screen << QRect(300, 300, 600, 400);
        // Centred on (1700, 930) the window would start at (1340, 630) and cross the screen's
        // edges, so it is pushed back to x = 1920 - 720 = 1200 and y = 1080 - 600 = 480.
        QTest::newRow("kept inside the right and bottom edges")
            << QRect(1500, 800, 400, 260) << QSize(720, 600) << screen
            << QRect(1200, 480, 720, 600);
        // Centred on (-100, -50) the window would start at (-350, -250), so both coordinates are
        // raised to the screen's 0.
        QTest::newRow("kept inside the left and top edges")
            << QRect(-300, -200, 400, 300) << QSize(500, 400) << screen << QRect(0, 0, 500, 400);
        // A 1000 x 700 window does not fit an 800 x 600 screen; it gets three quarters of the
        // screen, 600 x 450, placed at ((800 - 600) / 2, (600 - 450) / 2) = (100, 75).
        QTest::newRow("too large: three quarters of the screen, centred")
            << QRect(0, 0, 800, 600) << QSize(1000, 700) << QRect(0, 0, 800, 600)
            << QRect(100, 75, 600, 450);
        // Centred it would start at (1890, -10); the limits are this screen's own left edge 1920
        // and top edge 30, not 0.
        QTest::newRow("screen with an offset")
            << QRect(1950, 40, 600, 500) << QSize(720, 600) << QRect(1920, 30, 1280, 1024)
            << QRect(1920, 30, 720, 600);
    }

    void placementRule() {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QRect, expected);
        QCOMPARE(HelpWindow::placement(main, size, screen), expected);
    }

    void opensOverTheMiddleOfTheMainWindow() {
        auto frame = makeFrame();
        const QRect screen = frame->screen()->availableGeometry();
        frame->setGeometry(screen.adjusted(20, 20, -20, -20));
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->runCommand(cf::cmd::HelpContents);
        HelpWindow* help = frame->helpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // The expected rectangle is built from the main window's frame geometry and the size a
        // freshly made help window has, with the same screen the frame was fitted into.
        const QRect expected = HelpWindow::placement(frame->frameGeometry(),
                                                     HelpWindow(cf::Lang::English).size(), screen);
        QCOMPARE(help->geometry(), expected);
        // Not over the main window's menu bar at its top-left corner.
        const QRect menus(frame->menuBar()->mapToGlobal(QPoint(0, 0)), frame->menuBar()->size());
        QVERIFY(!help->frameGeometry().contains(menus.topLeft()));

        // Once open, a moved window stays where the user put it.
        const QPoint moved = help->pos() + QPoint(17, 11);
        // A second HelpContents on the open window must not run the placement again, so the
        // position set here has to survive it.
        help->move(moved);
        frame->runCommand(cf::cmd::HelpContents);
        QCOMPARE(help->pos(), moved);
        help->close();
        frame->hide();
    }

    void closesWithEscapeAndCtrlW_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void closesWithEscapeAndCtrlW() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // A help window of its own, without a main frame; showContents() has to report success and
        // the window has to be active before a key can reach it.
        HelpWindow help(cf::Lang::English);
        QVERIFY(help.showContents());
        QVERIFY(QTest::qWaitForWindowActive(&help));
        // The key reaches the window through the page, where the focus sits.
        QTest::keyClick(help.browser(), static_cast<Qt::Key>(key), modifiers);
        QTRY_VERIFY(!help.isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
