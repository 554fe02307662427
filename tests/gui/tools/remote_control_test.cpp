// The remote control window against the demo's box stand-in: buttons and
// keys reach the box, the modeless window holds the port until F8 or another
// box command takes it, the modal one runs with the main window minimised,
// the placement comes back, and the power button's face and symbol.

#include "../app/frame_fixture.h"

#include "boxsim/box_simulator.h"
#include "core/app/setting_declarations.h"
#include "core/base/command_ids.h"
#include "core/tools/remote_keys.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/tools/remote_control_dialog.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <vector>

namespace cmd = cf::cmd;

class RemoteControlTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    std::unique_ptr<CMainFrame> makeFrame() {
        FrameOptions options;
        options.boxType = 1;
        options.demo = true;
        auto frame = frames_.make(options, "remote.ini");
        frame->firstActivation();
        return frame;
    }

    static cf::boxsim::BoxSimulator& box() { return *demobox::running(); }

    // The keys the box got after the first `before` ones, once `last` arrived.
    static std::vector<int> keysAfter(std::size_t before, int last) {
        const std::string line = "503 " + std::to_string(last);
        for (int i = 0; i < 150; ++i) {
            const std::vector<int> keys = box().keysPressed();
            if (keys.size() > before && keys.back() == last)
                return {keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end()};
            QTest::qWait(20);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        fixture::setBoxTiming(0.2);
    }
    void init() { fixture::resetHooks(); }

    void modelessButtonsAndKeysReachTheBox() {
        auto frame = makeFrame();
        QVERIFY(demobox::running());
        boxaccess::BoxAccess& access = boxaccess::BoxAccess::of(*frame);
        frame->runCommand(cmd::RemoteControl);
        // The window comes once the port is open, and it holds the port.
        QTRY_VERIFY(RemoteControlDialog::modeless());
        RemoteControlDialog* remote = RemoteControlDialog::modeless();
        QVERIFY(!remote->isModal());
        QVERIFY(!access.idle());
        // Every button of the table is there with its label.
        for (const cf::RemoteButton& b : cf::kRemoteButtons) {
            QPushButton* button = remote->button(b.control);
            QVERIFY(button);
            QCOMPARE(button->text(), QString::fromUtf8(b.label.data(), b.label.size()));
        }

        const std::size_t before = box().keysPressed().size();
        QTest::mouseClick(remote->button(1053), Qt::LeftButton); // P+
        remote->button(1047)->setFocus();                        // keys go to a button
        QTest::keyClick(remote->button(1047), Qt::Key_Up);       // the same key as P+
        QTest::keyClick(remote->button(1047), Qt::Key_Return);   // OK, not a click on "7"
        QTest::keyClick(remote->button(1047), Qt::Key_Escape);   // Exit, the window stays
        QTest::mouseClick(remote->button(1047), Qt::LeftButton);
        QCOMPARE(keysAfter(before, 7), (std::vector<int>{32, 32, 87, 45, 7}));
        QCOMPARE(RemoteControlDialog::modeless(), remote);

        // F8 again brings the same window back; F8 in it ends it and the port.
        frame->runCommand(cmd::RemoteControl);
        QCOMPARE(RemoteControlDialog::modeless(), remote);
        QTest::keyClick(remote, Qt::Key_F8);
        QVERIFY(!RemoteControlDialog::modeless());
        QTRY_VERIFY(access.idle()); // the port is closed

        // Another box command takes the port from a new window.
        frame->runCommand(cmd::RemoteControl);
        QTRY_VERIFY(RemoteControlDialog::modeless());
        frame->runCommand(cmd::BoxSoftwareVersion);
        QVERIFY(fixture::boxSettled(*frame));
        // The window goes by its own queued close once the version job has
        // taken the port.
        QTRY_VERIFY(!RemoteControlDialog::modeless());
        QVERIFY(access.idle());
        QVERIFY(access.holderText().isEmpty());              // the window that held the box is gone
        QCOMPARE(fixture::history().size(), std::size_t(1)); // the version, no port failure
        QCOMPARE(fixture::history()[0].id, 0);
        frame->store().listModified = false;
    }

    void plainKeysPressTheirButtonsAndTheFocusIsFramed() {
        auto frame = makeFrame();
        boxaccess::BoxAccess& access = boxaccess::BoxAccess::of(*frame);
        frame->prompter().status("What the last command said");
        frame->runCommand(cmd::RemoteControl);
        QTRY_VERIFY(RemoteControlDialog::modeless());
        RemoteControlDialog* remote = RemoteControlDialog::modeless();
        // The main window says which window holds the box, and where; no wait.
        QCOMPARE(access.holderText(),
                 QStringLiteral("The window \"Remote Control\" holds the box on %1.")
                     .arg(QString::fromStdString(access.devicePath())));
        // No status text stands in front of it (a wait, or what the last command said).
        QVERIFY(frame->statusBar()->currentMessage().isEmpty());
        const auto* holder = frame->statusBar()->findChild<QLabel*>(QStringLiteral("BoxHolder"));
        QVERIFY(holder && !holder->isHidden());

        // The keys printed on the buttons, without Alt: digits, the marked
        // letters, + and -. A letter no button carries sends nothing.
        const std::size_t before = box().keysPressed().size();
        remote->button(1047)->setFocus();
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_M, Qt::Key_Q,
                                  Qt::Key_Plus, Qt::Key_Minus, Qt::Key_X})
            QTest::keyClick(remote->focusWidget(), key);
        QCOMPARE(keysAfter(before, 45), (std::vector<int>{1, 5, 0, 82, 16, 17, 45}));

        // The pressed button has the focus, and a frame around it shows it.
        QPushButton* focused = remote->button(1067); // Exit, pressed last
        QCOMPARE(remote->focusWidget(), focused);
        const auto framedLeftOf = [remote](const QWidget* button) {
            const QImage shot = remote->grab().toImage();
            const QRect g = button->geometry();
            for (int x = g.left() - 4; x < g.left(); ++x) {
                const QRgb c = shot.pixel(x, g.center().y());
                if (qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 80)
                    return true;
            }
            return false;
        };
        QVERIFY(framedLeftOf(focused));
        QVERIFY(!framedLeftOf(remote->button(1041)));
        remote->button(1041)->setFocus();
        QVERIFY(framedLeftOf(remote->button(1041)));
        QVERIFY(!framedLeftOf(focused));

        QTest::keyClick(remote, Qt::Key_F8);
        QTRY_VERIFY(access.idle());
        QVERIFY(access.holderText().isEmpty());
        QVERIFY(holder->isHidden());
        frame->store().listModified = false;
    }

    void closeBoxStoresThePlacementAndTheNextWindowUsesIt() {
        auto frame = makeFrame();
        frame->runCommand(cmd::RemoteControl);
        QTRY_VERIFY(RemoteControlDialog::modeless());
        RemoteControlDialog* remote = RemoteControlDialog::modeless();
        remote->move(37, 41);
        const QRect where = remote->frameGeometry();
        remote->close();
        QVERIFY(!RemoteControlDialog::modeless());
        const std::string stored = cf::readSetting(frames_.settings(), cf::setting::RemoteWindow);
        const auto rect = cf::parseRemotePlacement(stored);
        QVERIFY2(rect, stored.c_str());
        QCOMPARE(rect->left, where.left());
        QCOMPARE(rect->top, where.top());
        QCOMPARE(rect->right - rect->left, where.width());

        frame->runCommand(cmd::RemoteControl);
        QTRY_VERIFY(RemoteControlDialog::modeless());
        QCOMPARE(RemoteControlDialog::modeless()->frameGeometry().topLeft(), where.topLeft());
        QTest::keyClick(RemoteControlDialog::modeless(), Qt::Key_F8);
        frame->store().listModified = false;
    }

    void modalRunsWithTheMainWindowMinimised() {
        auto frame = makeFrame();
        frame->settings().closeWindow = 1;
        frame->showNormal();
        bool minimisedMeanwhile = false;
        bool ran = false;
        const std::size_t before = box().keysPressed().size();
        fixture::whenShown<RemoteControlDialog>([&](RemoteControlDialog* d) {
            ran = true;
            minimisedMeanwhile = frame->isMinimized();
            QVERIFY(d->isModal());
            QVERIFY(!RemoteControlDialog::modeless());
            QTest::mouseClick(d->button(1052), Qt::LeftButton); // Menu
            QTest::keyClick(d, Qt::Key_F8);
        });
        frame->runCommand(cmd::RemoteControl);
        QTRY_VERIFY(ran);
        QTRY_VERIFY(boxaccess::BoxAccess::of(*frame).idle()); // window gone, port closed
        QVERIFY(minimisedMeanwhile);
        QVERIFY(!frame->isMinimized());
        QCOMPARE(keysAfter(before, 82), std::vector<int>{82});
        frame->store().listModified = false;
    }

    void powerButtonShowsARedFaceWithItsSymbol() {
        PowerButton button(QStringLiteral("&Power"));
        button.resize(40, 24);
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int inset = cf::powerFaceInset(false);
        const QRect face = QRect(0, 0, 40, 24).adjusted(inset, inset, -inset, -inset);
        const QPoint centre((face.left() + face.right() + 1) / 2,
                            (face.top() + face.bottom() + 1) / 2);
        for (const cf::PixelOffset& p : cf::kPowerSymbol)
            QCOMPARE(image.pixel(centre + QPoint(p.dx, p.dy)), qRgb(0, 0, 0));
        // The symbol's hollow middle and the face's corners stay red.
        QCOMPARE(image.pixel(centre), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(face.topLeft()), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(face.bottomRight()), qRgb(255, 0, 0));
        QVERIFY(image.pixel(face.topLeft() - QPoint(1, 1)) != qRgb(255, 0, 0));
    }
};

QTEST_MAIN(RemoteControlTest)
#include "remote_control_test.moc"
