// The system settings dialog, its sheet and the software update window,
// driven as a user drives them against the demo's box stand-in.

#include "../app/frame_fixture.h"

#include "boxsim/box_simulator.h"
#include "core/base/command_ids.h"
#include "core/settings/settings_block.h"
#include "gui/link/box_access.h"
#include "gui/link/demo_box.h"
#include "gui/settings/settings_property.h"
#include "gui/settings/system_settings_dialog.h"
#include "gui/swupdate/software_update_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <chrono>
#include <thread>

using Bytes = std::vector<std::uint8_t>;

// Drives the system settings dialog, the settings sheet and the software update window against the
// demo's running box simulator, or against a second simulator for the silent-loader case, checking
// both what the widgets show and the bytes that reach the box, the block or a file.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test function: it builds the frames, and its path() and dirPath() give file
    // locations within one directory, so each test's files stay together.
    fixture::Frames frames_;

    // Builds a demo frame with box type 1 in the given language; firstActivation() runs before the
    // frame is returned.
    std::unique_ptr<CMainFrame> demoFrame(cf::Lang lang = cf::Lang::English) {
        FrameOptions options;
        options.boxType = 1;
        options.demo = true;
        options.lang = lang;
        auto frame = frames_.make(options, "settings.ini");
        frame->firstActivation();
        return frame;
    }
    // The demo's simulator, which several tests read back from; qFatal ends the whole run rather
    // than one test when none is running.
    static cf::boxsim::BoxSimulator& box() {
        auto* b = demobox::running();
        if (!b)
            qFatal("the demo's stand-in is not running");
        return *b;
    }
    // Copies only the range valid() returns, so the comparison covers the used length and not the
    // whole buffer.
    static Bytes bytesOf(const cf::SettingsBlock& b) {
        const auto v = b.valid();
        return Bytes(v.begin(), v.end());
    }
    // Returns an empty vector when the file cannot be opened, so a missing file fails any
    // comparison with non-empty bytes.
    static Bytes fileBytes(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray a = f.readAll();
        return Bytes(a.begin(), a.end());
    }
    // Yields null for a tab that is not a field page; tab 3 holds CSystemSatellites and is cast
    // separately.
    static CSettingsFieldPage* fieldPage(CSettingsProperty* sheet, int index) {
        return qobject_cast<CSettingsFieldPage*>(sheet->tabs()->widget(index));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        // Exchanges use a timing of 0.1; cleanup() puts it back after each test, because
        // readEditWriteSaveAndLoad raises it to 0.5 and later tests must not inherit that.
        fixture::setBoxTiming(0.1);
    }
    void init() { fixture::resetHooks(); }
    void cleanup() { fixture::setBoxTiming(0.1); }

    void readEditWriteSaveAndLoad() {
        // Every exchange here is answered: a longer silence between the
        // bytes of a reply costs nothing, and a busy machine may need it.
        fixture::setBoxTiming(0.5);
        auto frame = demoFrame();
        cf::SettingsBlock block;
        // A fresh block holds nothing yet, so write, save and edit all start disabled.
        SystemSettingsDialog dialog(*frame, block);
        QVERIFY(!dialog.writeButton()->isEnabled());
        QVERIFY(!dialog.saveButton()->isEnabled());
        QVERIFY(!dialog.editButton()->isEnabled());

        dialog.readFromBox();
        QVERIFY(dialog.waiting());
        // The dialog itself is never shown here, so its cancel button can only be visible if the
        // dialog is.
        QVERIFY(dialog.cancelWaitButton()->isVisible() || !dialog.isVisible());
        QTRY_VERIFY(!dialog.waiting());
        // An empty history means the read produced no message box.
        QCOMPARE(fixture::historyIds(), std::vector<int>{});
        const Bytes served = box().settings();
        QCOMPARE(
            frame->statusBar()->currentMessage(),
            QStringLiteral("Read %1 bytes of system settings from the box.").arg(served.size()));
        // The block now holds exactly the bytes the simulator serves, and write and edit become
        // enabled.
        QCOMPARE(bytesOf(block), served);
        QVERIFY(dialog.writeButton()->isEnabled() && dialog.editButton()->isEnabled());

        // One edit on each page, the Satellite Systems page adds satellite 4.
        fixture::whenShown<CSettingsProperty>([](CSettingsProperty* sheet) {
            QTabWidget* tabs = sheet->tabs();
            fieldPage(sheet, 0)->control(1076)->setCurrentIndex(2);
            tabs->setCurrentIndex(1);
            fieldPage(sheet, 1)->control(1319)->setEditText(QStringLiteral("42"));
            tabs->setCurrentIndex(2);
            fieldPage(sheet, 2)->control(1328)->setCurrentIndex(3);
            tabs->setCurrentIndex(3);
            auto* sats = qobject_cast<CSystemSatellites*>(tabs->widget(3));
            sats->allList()->setCurrentRow(4);
            QVERIFY(sats->addButton()->isEnabled());
            sats->addButton()->click();
            tabs->setCurrentIndex(4);
            fieldPage(sheet, 4)->control(1327)->setCurrentIndex(3);
            tabs->setCurrentIndex(5);
            fieldPage(sheet, 5)->control(1310)->setEditText(QStringLiteral("11900"));
            sheet->accept();
        });
        dialog.edit();
        // Each edit lands in one byte of the copy. 11900 is 0x2E7C, stored low byte first: byte 81
        // gets 0x7C (124) and byte 82 gets 0x2E (46).
        Bytes expected = served;
        expected[12] = 2;
        expected[13] = 42;
        expected[22] = 3;
        expected[30] = 4; // after the activated 0, 1, 2 of the stand-in's block
        expected[21] = 3;
        expected[81] = 11900 & 0xFF;
        expected[82] = 11900 >> 8;
        // The satellite table is rewritten up to the satellite count: 0xFF after the list.
        for (std::size_t i = 31; i < 27 + 50; ++i)
            expected[i] = 0xFF;
        QCOMPARE(bytesOf(block), expected);
        // Accepting on the sixth tab records page 5 as the last page.
        QCOMPARE(block.lastPage, 5);

        // Cleared so the message checked below comes from the write and not from the earlier read.
        frame->statusBar()->clearMessage();
        dialog.writeToBox();
        QTRY_VERIFY(!dialog.waiting());
        QCOMPARE(fixture::historyIds(), std::vector<int>{});
        QCOMPARE(box().settings(), expected);
        QCOMPARE(
            frame->statusBar()->currentMessage(),
            QStringLiteral("Wrote %1 bytes of system settings to the box.").arg(expected.size()));

        const QString path = frames_.path("box.dss");
        filedialogs::setNextFileName(path);
        dialog.saveFile();
        QCOMPARE(fileBytes(path), expected);
        // Saving records the saved file's directory as the Dss directory.
        QCOMPARE(QString::fromStdString(frame->settings().directory(cf::Dir::Dss)),
                 frames_.dirPath());

        // Loading a file replaces the block; a cancelled dialog changes nothing.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, '\x05'));
        f.close();
        filedialogs::setNextFileName(QString());
        dialog.loadFile();
        // The cancelled load leaves the block's 512-byte length as it was.
        QCOMPARE(block.settingsLength, 512);
        filedialogs::setNextFileName(path);
        dialog.loadFile();
        QCOMPARE(bytesOf(block), Bytes(300, 5));
        QCOMPARE(block.lastFilePath, path.toStdString());
        // The box holds 512 bytes: a 300-byte block is not written.
        dialog.writeToBox();
        QTRY_VERIFY(!dialog.waiting());
        // The refused write leaves one message in the history, and the simulator still holds the
        // earlier bytes.
        QCOMPARE(fixture::historyIds(), std::vector<int>{121});
        QCOMPARE(box().settings(), expected);
    }

    // Each of an over-range, a non-numeric and an under-range value keeps the sheet on page 5 with
    // the bad text selected, shows the range, refuses accept and leaves the work bytes untouched;
    // only 12000, the top of the range, lets the page change.
    void leavingAPageChecksItsFields() {
        cf::ChannelStore store;
        Bytes work = cf::boxsim::defaultSettingsBlock();
        const Bytes before = work;
        // The sheet edits this byte vector directly and opens on page 5.
        CSettingsProperty sheet(SettingsSheetContext{work, store, cf::Lang::English}, 5);
        sheet.show();
        QCOMPARE(sheet.tabs()->currentIndex(), 5);
        QComboBox* highBand = fieldPage(&sheet, 5)->control(1310);
        auto* message = fieldPage(&sheet, 5)->findChild<QLabel*>(QStringLiteral("rangeMessage"));
        QVERIFY(message && !message->isVisible());
        // 12001 lies just above 12000, 10999 just below 11000, and "abc" is no number at all.
        for (const char* bad : {"12001", "abc", "10999"}) {
            highBand->lineEdit()->selectAll();
            QTest::keyClicks(highBand->lineEdit(), QLatin1String(bad));
            QCOMPARE(highBand->currentText(), QLatin1String(bad));
            // The attempt to leave page 5 must fail: the index is still 5 right after it.
            sheet.tabs()->setCurrentIndex(0);
            QCOMPARE(sheet.tabs()->currentIndex(), 5);
            QCOMPARE(highBand->lineEdit()->selectedText(), QLatin1String(bad));
            // The page says which values the field takes.
            QVERIFY(message->isVisible());
            QVERIFY2(message->text().contains(QStringLiteral(" from 11000 to 12000.")),
                     qPrintable(message->text()));
            // Accept is refused as well: the sheet stays visible and the bytes are as before.
            sheet.accept();
            QVERIFY(sheet.isVisible());
            QCOMPARE(work, before);
        }
        highBand->setEditText(QStringLiteral("12000"));
        sheet.tabs()->setCurrentIndex(0);
        QCOMPARE(sheet.tabs()->currentIndex(), 0);
        QVERIFY(!message->isVisible());
        // Leaving the page writes the value low byte first: 12000 is 0x2EE0, so byte 81 is 0xE0
        // and byte 82 is 0x2E.
        QCOMPARE(int(work[81] | work[82] << 8), 12000);
        sheet.reject();
        // Rejecting still reports the page showing at that moment, here page 0.
        QCOMPARE(sheet.closingPage(), 0);
    }

    // Cancelling discards the edits on the block's bytes, yet the page showing when the sheet
    // closed is kept and the next edit opens on it.
    void cancelKeepsTheBlockAndTheLastPageIsRemembered() {
        auto frame = demoFrame(cf::Lang::German);
        cf::SettingsBlock block;
        // A block filled by hand to 512 bytes, so edit is enabled without a read from the box.
        block.settingsLength = 512;
        for (std::size_t i = 0; i < 512; ++i)
            block.bytes[i] = cf::boxsim::defaultSettingsBlock()[i];
        const auto before = block.bytes;
        SystemSettingsDialog dialog(*frame, block);
        QVERIFY(dialog.editButton()->isEnabled());
        fixture::whenShown<CSettingsProperty>([](CSettingsProperty* sheet) {
            // The German frame also gives the sheet a German title.
            QCOMPARE(sheet->windowTitle(), QStringLiteral("Systemeinstellungen bearbeiten"));
            fieldPage(sheet, 0)->control(1316)->setCurrentIndex(0);
            sheet->tabs()->setCurrentIndex(4);
            sheet->reject();
        });
        dialog.edit();
        QCOMPARE(block.bytes, before);
        // Page 4 is kept even though the sheet was rejected.
        QCOMPARE(block.lastPage, 4);
        int startedOn = -1;
        fixture::whenShown<CSettingsProperty>([&startedOn](CSettingsProperty* sheet) {
            startedOn = sheet->tabs()->currentIndex();
            sheet->reject();
        });
        dialog.edit();
        QCOMPARE(startedOn, 4);
    }

    // With an empty channel store the full list shows 50 generic names, and add or remove change
    // only the activated list, which is written back when the page is left.
    void satellitesWithoutAList() {
        cf::ChannelStore store; // nothing loaded since the start
        Bytes work = cf::boxsim::defaultSettingsBlock();
        CSettingsProperty sheet(SettingsSheetContext{work, store, cf::Lang::English}, 3);
        sheet.show();
        auto* sats = qobject_cast<CSystemSatellites*>(sheet.tabs()->widget(3));
        QCOMPARE(sats->allList()->count(), 50);
        QCOMPARE(sats->allList()->item(49)->text(), QStringLiteral("Satellite 50"));
        // The default block activates three satellites, 0, 1 and 2.
        QCOMPARE(sats->activatedList()->count(), 3);
        QVERIFY(sats->findChild<QLabel*>(QStringLiteral("hint1333"))->isVisible());
        // Selecting on one side enables that side's button only.
        sats->activatedList()->setCurrentRow(1);
        QVERIFY(sats->removeButton()->isEnabled());
        QVERIFY(!sats->addButton()->isEnabled());
        sats->removeButton()->click();
        QCOMPARE(sats->activated(), (std::vector<int>{0, 2}));
        sats->allList()->setCurrentRow(2);
        QVERIFY(sats->activatedList()->selectedItems().isEmpty());
        // Satellite 2 is already activated, so adding it again leaves the list unchanged.
        sats->addButton()->click(); // already there: nothing changes
        QCOMPARE(sats->activated(), (std::vector<int>{0, 2}));
        sheet.tabs()->setCurrentIndex(0);
        // Leaving the page writes the list from byte 27 on: 0, then 2, then 0xFF after the last
        // entry.
        QCOMPARE(work[27], 0);
        QCOMPARE(work[28], 2);
        QCOMPARE(work[29], 0xFF);
        // Byte 78 lies past the table and keeps its default value.
        QCOMPARE(work[78], cf::boxsim::defaultSettingsBlock()[78]);
    }

    // A full update: the dialog relays the box's progress, its button turns to Close, and the
    // simulator receives the file unchanged.
    void softwareUpdateRelaysTheBoxAndEnds() {
        auto frame = demoFrame();
        Bytes app(5000);
        for (std::size_t i = 0; i < app.size(); ++i)
            app[i] = static_cast<std::uint8_t>(i * 3 + 1);
        SoftwareUpdateDialog dialog(*frame, app);
        dialog.show();
        QVERIFY(dialog.textBox()->toPlainText().contains(QStringLiteral("Click on the Start")));
        dialog.startUpdate();
        QVERIFY(!dialog.startButton()->isVisible());
        // The transfer may take up to ten seconds before the button reads Close.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.cancelButton()->text(), QStringLiteral("Close"), 10000);
        QVERIFY(dialog.cancelButton()->isEnabled());
        const QString text = dialog.textBox()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Loading Update")));
        QVERIFY(text.contains(QStringLiteral("Transfer ok")));
        QVERIFY(text.contains(QStringLiteral("005 Writing 5000 bytes")));
        // Lines reported by the box appear without carriage returns.
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QCOMPARE(dialog.progressBar()->maximum(), 2);
        // Two whole pieces and the rest: three steps, the bar stops at its end.
        QCOMPARE(dialog.progressBar()->value(), 2);
        QCOMPARE(box().receivedApp(), app);
        dialog.cancelButton()->click();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.sendResult(), cf::SendResult::Sent);
        // After the close, waits up to three seconds for the simulator to log this line.
        QVERIFY(box().waitForLine("030", std::chrono::seconds(3)));
        QVERIFY(fixture::history().empty());
    }

    void softwareUpdateOfASilentLoaderIsNeverOk() {
        // The loader takes 1000 of 5000 bytes and says nothing after them.
        auto frame = demoFrame();
        cf::boxsim::BoxSimOptions o;
        cf::boxsim::Fault silent;
        std::string error;
        QVERIFY(cf::boxsim::parseFault("loader-silent:1000", silent, error));
        o.faults.push_back(silent);
        // A separate simulator with the silent fault; its slave path replaces the frame's COM
        // port, so the dialog talks to it and not to the demo's simulator.
        cf::boxsim::BoxSimulator loader(o);
        QVERIFY(loader.start());
        boxaccess::BoxAccess::of(*frame).redirectPort(frame->settings().comPort,
                                                      loader.slavePath());
        SoftwareUpdateDialog dialog(*frame, Bytes(5000, 7));
        dialog.show();
        dialog.startUpdate();
        // Waiting up to fifteen seconds, the dialog must give up on the end report.
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog.textBox()->toPlainText().contains(QStringLiteral("did not report the end")),
            15000);
        const QString text = dialog.textBox()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("File sent; waiting for the box")));
        QVERIFY(!text.contains(QStringLiteral("Transfer ok")));
        QVERIFY(dialog.cancelButton()->isEnabled());
        dialog.cancelButton()->click();
        QTRY_VERIFY(!dialog.isVisible());
        // The loader never finishes taking the file, so it reports no received application.
        QVERIFY(loader.receivedApp().empty());
    }

    void softwareUpdateCancelledBeforeStartSendsNothing() {
        auto frame = demoFrame();
        // Cleared so that a line logged by an earlier test cannot satisfy the check below.
        box().clearLog();
        SoftwareUpdateDialog dialog(*frame, Bytes(3000, 1));
        dialog.show();
        dialog.cancelButton()->click();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.sendResult(), cf::SendResult::NotSent);
        // Over 100 ms the simulator must log no such line, since nothing was sent.
        QVERIFY(!box().waitForLine("902", std::chrono::milliseconds(100)));
    }

    // Every text of the three windows is shown whole, in both languages.
    // With CHANFORGE_SHOT_DIR set, each page is also saved there as a PNG.
    void textsFitInEnglishAndGerman() {
        const QString shots = qEnvironmentVariable("CHANFORGE_SHOT_DIR");
        auto checkFits = [&shots](QWidget* w, const QString& name) {
            // Events run first so layouts have settled before widths are compared.
            QApplication::processEvents();
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisible())
                    continue;
                // Labels that do not wrap and push buttons must be at least as wide as their size
                // hint, combo boxes at least their minimum size hint; wrapping labels and other
                // widgets are not checked.
                if (qobject_cast<QLabel*>(c) && !static_cast<QLabel*>(c)->wordWrap()) {
                    QVERIFY2(
                        c->width() >= c->sizeHint().width(),
                        qPrintable(name + QLatin1String(": ") + static_cast<QLabel*>(c)->text()));
                } else if (auto* b = qobject_cast<QPushButton*>(c)) {
                    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(name + b->text()));
                } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
                    QVERIFY2(cb->width() >= cb->minimumSizeHint().width(),
                             qPrintable(name + cb->objectName()));
                }
            }
            if (!shots.isEmpty())
                QVERIFY(w->grab().save(shots + QLatin1Char('/') + name + QLatin1String(".png")));
        };
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            const QString tag =
                lang == cf::Lang::English ? QStringLiteral("en") : QStringLiteral("de");
            cf::ChannelStore store;
            Bytes work = cf::boxsim::defaultSettingsBlock();
            CSettingsProperty sheet(SettingsSheetContext{work, store, lang}, 0);
            sheet.show();
            // Every page is checked, and the index check shows the switch really happened.
            for (int i = 0; i < cf::kSettingsPageCount; ++i) {
                sheet.tabs()->setCurrentIndex(i);
                QCOMPARE(sheet.tabs()->currentIndex(), i);
                checkFits(&sheet, QStringLiteral("settings-page%1-").arg(i) + tag);
            }
            auto frame = frames_.makeSample("fit.ini", lang);
            cf::SettingsBlock block;
            SystemSettingsDialog dialog(*frame, block);
            dialog.show();
            checkFits(&dialog, QStringLiteral("system-settings-") + tag);
            SoftwareUpdateDialog update(*frame, Bytes(10, 1));
            update.show();
            checkFits(&update, QStringLiteral("software-update-") + tag);
            // The update was never started; cancelUpdate() is called before the frame and dialogs
            // of this language go out of scope.
            update.cancelUpdate();
        }
    }

    // An empty file and a missing file each add one message to the history, in that order, and
    // open no update window.
    void emptyOrMissingSoftwareFileOpensNoWindow() {
        auto frame = demoFrame();
        const QString empty = frames_.path("empty.app");
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        filedialogs::setNextFileName(empty);
        frame->runCommand(cf::cmd::SoftwareUpdate);
        filedialogs::setNextFileName(frames_.path("missing.app"));
        frame->runCommand(cf::cmd::SoftwareUpdate);
        QCOMPARE(fixture::historyIds(), (std::vector<int>{61381, 102}));
        // The App directory is still set to the chosen files' directory, even though neither file
        // led to a window.
        QCOMPARE(QString::fromStdString(frame->settings().directory(cf::Dir::App)),
                 frames_.dirPath());
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
