// The Options sheet on a frame: every control reaches its setting on OK and
// none on Cancel, the transfer question acts at once, the AutoLoad limit and
// browse button, and the view follows PID and red-row changes.

#include "frame_fixture.h"
#include "tests/gui/dialog_look.h"

#include "core/base/command_ids.h"
#include "core/view/list_rows.h"
#include "gui/app/options_sheet.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace cmd = cf::cmd;

using fixture::saveShot;

namespace {

// Runs `act` on the sheet once it is shown modally.
void whenShown(std::function<void(COptionsSheet*)> act, int triesLeft = 300) {
    // Polls every 10 ms, up to 300 more times after the first, for the sheet to become the active
    // modal widget. It must be scheduled before the sheet opens, because opening it blocks in the
    // modal loop and these timers fire inside that loop. If no sheet ever appears, `act` never
    // runs.
    QTimer::singleShot(10, [act, triesLeft] {
        // Other modal widgets, such as a message box, fail this cast, so polling goes on until the
        // sheet itself is the active modal widget.
        if (auto* d = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget())) {
            act(d);
            return;
        }
        if (triesLeft > 0)
            whenShown(act, triesLeft - 1);
    });
}

// Clicks the standard button of the sheet's button box, so OK and Cancel take the same path a
// user's click takes.
void press(COptionsSheet* d, QDialogButtonBox::StandardButton which) {
    d->findChild<QDialogButtonBox*>()->button(which)->click();
}

// One control of the sheet: how a user changes it and the setting it edits.
struct Control {
    const char* name;
    // Must change the setting each time it runs, so that the value after OK differs from the value
    // before.
    std::function<void(COptionsSheet*)> change;
    // Renders the setting as text, so numeric and text settings are compared the same way.
    std::function<std::string(const cf::AppSettings&)> value;
};

// Each entry pairs a user action on one page of the sheet with the stored setting it should reach.
std::vector<Control> controls() {
    auto num = [](int v) { return std::to_string(v); };
    return {
        {"VESTA S6", [](COptionsSheet* d) { d->sortPage()->boxModel->click(); },
         [=](const cf::AppSettings& a) { return num(a.boxType); }},
        {"CloseWindow", [](COptionsSheet* d) { d->sortPage()->closeWindow->click(); },
         [=](const cf::AppSettings& a) { return num(a.closeWindow); }},
        {"BackupBeforeUpload", [](COptionsSheet* d) { d->sortPage()->backupBeforeUpload->click(); },
         [=](const cf::AppSettings& a) { return num(a.backupBeforeUpload); }},
        {"SortMainList", [](COptionsSheet* d) { d->sortPage()->sortMainList->click(); },
         [=](const cf::AppSettings& a) { return num(a.sortMainList); }},
        {"SortNumbers", [](COptionsSheet* d) { d->sortPage()->dontSortNumbers->click(); },
         [=](const cf::AppSettings& a) { return num(a.sortNumbers); }},
        {"IgnoreNames", [](COptionsSheet* d) { d->updatePage()->ignoreNames->click(); },
         [=](const cf::AppSettings& a) { return num(a.ignoreNames); }},
        {"RedLines", [](COptionsSheet* d) { d->updatePage()->redLines->click(); },
         [=](const cf::AppSettings& a) { return num(a.redLines); }},
        {"PID",
         [](COptionsSheet* d) {
             // Clicks whichever radio button is not checked, so each run flips the base wherever
             // it starts: decimal becomes hex and hex becomes decimal.
             auto* p = d->pidPage();
             (p->hexadecimal->isChecked() ? p->decimal : p->hexadecimal)->click();
         },
         [](const cf::AppSettings& a) { return std::string(a.hexPid ? "hex" : "dec"); }},
        {"AutoLoad", [](COptionsSheet* d) { d->autoloadPage()->path->setText("/lists/a.cxf"); },
         [](const cf::AppSettings& a) { return a.autoLoad; }},
    };
}

} // namespace

class OptionsSheetTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;
    int missingRow_ = -1; // main-list TV row whose channel the update list lacks

    // Every frame uses options.ini, which init deletes, so each test starts from default settings.
    std::unique_ptr<CMainFrame> makeFrame(cf::Lang lang = cf::Lang::English) {
        return frames_.makeSample("options.ini", lang);
    }

    // Every text of every row, row by row.
    static std::vector<std::string> rowTexts(CMainFrame& frame) {
        // Texts are stored row by row, so flat index i belongs to column i % columnCount, as the
        // PID check below relies on.
        std::vector<std::string> texts;
        const cf::ListRows& r = frame.view()->rows();
        for (int row = 0; row < r.rowCount(); ++row)
            for (int c = 0; c < r.columns().count(); ++c)
                texts.push_back(r.text(row, c));
        return texts;
    }

    // Opens the sheet, applies `act` in it and closes it with `button`.
    static void runSheet(CMainFrame& frame, std::function<void(COptionsSheet*)> act,
                         QDialogButtonBox::StandardButton button) {
        // Registered before the command runs, because runCommand opens the sheet modally and
        // returns only after the button closes it.
        whenShown([act, button](COptionsSheet* d) {
            act(d);
            press(d, button);
        });
        frame.runCommand(cmd::Options);
    }

private Q_SLOTS:
    // Builds update.cxf from the sample list with the first shown TV channel replaced by an
    // all-ones record. That main-list row then has no counterpart in the update list, so it is the
    // one row that can turn red.
    void initTestCase() {
        QVERIFY(frames_.valid());
        cf::ChannelStore s;
        cf::loadIntoStore(s, cf::makeSampleList());
        cf::ChannelStore u = s;
        // Stops at the first shown channel, so exactly one record is replaced.
        for (int i = 0; i < s.tvSlotCount && missingRow_ < 0; ++i) {
            if (cf::showsChannel(s, *s.mainList, s.mainList->channels[std::size_t(i)])) {
                missingRow_ = i;
                u.mainList->channels[std::size_t(i)] = cf::ChannelRecord::allOnes();
            }
        }
        QVERIFY(missingRow_ >= 0);
        cf::RecordingPrompter p;
        QVERIFY(cf::done(cf::writeListFile(u, frames_.path("update.cxf").toStdString(), p)));
    }
    // Resets the fixture hooks, drops the stored settings and deletes the ini, so one test's
    // settings cannot reach the next.
    void init() {
        fixture::resetHooks();
        frames_.dropSettings();
        QFile::remove(frames_.path("options.ini"));
    }

    // For each control, Cancel must leave the value alone, OK must change it, and a second OK must
    // turn it back. AutoLoad is only checked once, because setting the same text again is not a
    // toggle.
    void okStoresEachControlAndCancelNothing() {
        auto frame = makeFrame();
        for (const Control& c : controls()) {
            const std::string before = c.value(frame->settings());
            runSheet(*frame, c.change, QDialogButtonBox::Cancel);
            QCOMPARE(c.value(frame->settings()), before);
            runSheet(*frame, c.change, QDialogButtonBox::Ok);
            const std::string after = c.value(frame->settings());
            QVERIFY2(after != before, c.name);
            // Shown again, the sheet starts from the stored value and turns it back.
            if (std::string(c.name) != "AutoLoad") {
                runSheet(*frame, c.change, QDialogButtonBox::Ok);
                QCOMPARE(c.value(frame->settings()), before);
            }
        }
        // Stored values as the settings file reads them: the inverted box.
        QCOMPARE(frame->settings().sortNumbers, 0);
        runSheet(
            *frame,
            [](COptionsSheet* d) {
                QVERIFY(d->sortPage()->dontSortNumbers->isChecked());
                d->sortPage()->dontSortNumbers->click();
            },
            QDialogButtonBox::Ok);
        QCOMPARE(frame->settings().sortNumbers, 1);
        QVERIFY(frame->viewOptions().sortNumbers);
        // None of these changes may show a message.
        QVERIFY(fixture::history().empty());
    }

    // The transfer question is written at the click, not at OK. Cancel puts back the value the
    // sheet opened with.
    void transferQuestionActsAtOnceAndCancelRestoresIt() {
        auto frame = makeFrame();
        // Starting at 1 makes the click turn it to 0 while the sheet is still open.
        frame->settings().transferAsk = 1;
        int whileOpen = -1;
        runSheet(
            *frame,
            [&](COptionsSheet* d) {
                d->sortPage()->transferAsk->click();
                // Read while the sheet is still shown, before the Cancel press closes it.
                whileOpen = frame->settings().transferAsk;
            },
            QDialogButtonBox::Cancel);
        QCOMPARE(whileOpen, 0);
        QCOMPARE(frame->settings().transferAsk, 1);
        runSheet(
            *frame, [](COptionsSheet* d) { d->sortPage()->transferAsk->click(); },
            QDialogButtonBox::Ok);
        QCOMPARE(frame->settings().transferAsk, 0);
    }

    // With the default box type the System Settings command is enabled. Choosing the model named
    // "VESTA S6" stores box type 2 and disables it.
    void boxModelDecidesSystemSettings() {
        auto frame = makeFrame();
        QVERIFY(frame->action(cmd::SystemSettings)->isEnabled());
        runSheet(
            *frame, [](COptionsSheet* d) { d->sortPage()->boxModel->click(); },
            QDialogButtonBox::Ok);
        QCOMPARE(frame->settings().boxType, 2);
        QVERIFY(!frame->action(cmd::SystemSettings)->isEnabled());
    }

    void autoLoadBrowseAndLimit() {
        auto frame = makeFrame();
        frame->settings().directory(cf::Dir::Cxf) = "/lists";
        frame->settings().autoLoad = "old.cxf";
        // The file-dialog hook answers the browse with this name instead of showing a dialog.
        filedialogs::setNextFileName(QStringLiteral("/lists/chosen.cxf"));
        bool stayedOpen = false;
        runSheet(
            *frame,
            [&](COptionsSheet* d) {
                d->autoloadPage()->browse->click();
                QCOMPARE(d->autoloadPage()->path->text(), QStringLiteral("/lists/chosen.cxf"));
                // One character over kAutoLoadLimit, so OK must refuse the text.
                d->autoloadPage()->path->setText(QString(cf::kAutoLoadLimit + 1, QLatin1Char('x')));
                press(d, QDialogButtonBox::Ok);
                // A refused OK keeps the sheet open on the AutoLoad tab. The outer Cancel then
                // closes it, so the old AutoLoad value stays.
                stayedOpen = d->isVisible() && d->tabs()->currentWidget() == d->autoloadPage();
            },
            QDialogButtonBox::Cancel);
        QVERIFY(stayedOpen);
        QVERIFY(fixture::shownText("Please enter no more than 250 characters."));
        QCOMPARE(frame->settings().autoLoad, std::string("old.cxf"));
        // The browse's request shows it started in the Cxf directory, with the suffix and filter
        // it asked for.
        const filedialogs::Request r = filedialogs::lastRequest();
        QCOMPARE(r.directory, QStringLiteral("/lists"));
        QCOMPARE(r.defaultSuffix, QStringLiteral("svb"));
        QVERIFY(r.filterText.startsWith(QStringLiteral("vesta Channel Lists (*.cxf)")));
    }

    void redLinesAndPidBaseRefillTheView() {
        auto frame = makeFrame();
        filedialogs::setNextFileName(frames_.path("update.cxf"));
        // Loads update.cxf through the file-dialog hook and shows the main list. With red lines
        // still off, no row is red.
        frame->runCommand(cmd::OpenUpdate);
        QVERIFY(frame->store().updateShown());
        frame->runCommand(cmd::MainList);
        QVERIFY(fixture::redRows(*frame).empty());

        auto toggleRed = [](COptionsSheet* d) { d->updatePage()->redLines->click(); };
        // Turning red lines on marks only missingRow_, the row prepared in initTestCase. Turning
        // them off again clears it.
        runSheet(*frame, toggleRed, QDialogButtonBox::Ok);
        QCOMPARE(fixture::redRows(*frame), std::vector<int>{missingRow_});
        runSheet(*frame, toggleRed, QDialogButtonBox::Ok);
        QVERIFY(fixture::redRows(*frame).empty());

        // The PID base refills the update list's rows at once.
        frame->runCommand(cmd::UpdateList);
        const std::vector<std::string> decimal = rowTexts(*frame);
        // Switching to hex on the update list must change its texts at once, with no reload.
        runSheet(
            *frame, [](COptionsSheet* d) { d->pidPage()->hexadecimal->click(); },
            QDialogButtonBox::Ok);
        QVERIFY(frame->viewOptions().hexPid);
        const std::vector<std::string> hex = rowTexts(*frame);
        QVERIFY(hex != decimal);
        // Only the PID columns differ; the number labels are kept.
        const int columns = frame->view()->rows().columns().count();
        for (std::size_t i = 0; i < hex.size(); ++i) {
            // Maps the flat index to its view column and then to its logical column. Only PCR
            // through teletext PID columns may differ.
            const int logical = frame->view()->rows().columns().logical(int(i) % columns);
            if (hex[i] != decimal[i])
                QVERIFY2(logical >= cf::ColPcrPid && logical <= cf::ColTeletextPid,
                         decimal[i].c_str());
        }
    }

    void shots() {
        for (const cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = makeFrame(lang);
            const QString suffix =
                lang == cf::Lang::German ? QStringLiteral("de") : QStringLiteral("en");
            runSheet(
                *frame,
                [&](COptionsSheet* d) {
                    // The title is expected to be "Optionen" for both the English and the German
                    // run.
                    QCOMPARE(d->windowTitle(), QStringLiteral("Optionen"));
                    for (int i = 0; i < d->tabs()->count(); ++i) {
                        d->tabs()->setCurrentIndex(i);
                        // One picture per tab, named by language and tab index.
                        saveShot(d, QStringLiteral("options_%1_%2").arg(suffix).arg(i));
                    }
                },
                QDialogButtonBox::Cancel);
        }
    }
};

QTEST_MAIN(OptionsSheetTest)
#include "options_sheet_test.moc"
