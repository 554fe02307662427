// The main frame's menus, shortcuts, toolbar, status texts and command
// states in both languages.

#include "../menu_mnemonics.h"
#include "frame_fixture.h"

#include "core/app/menus.h"
#include "core/app/resolve_unsorted.h"
#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace cmd = cf::cmd;

// Drives main frames built on one settings file in a temporary directory and checks their menu
// texts, shortcuts, mnemonics, toolbar order, status and progress bars, and how command states,
// list switching and the window title follow the store. Questions are answered from GuiPrompter's
// queue and each shown message or question lands in fixture::history(), which init() empties
// before every test. Most tests put the sample list into the frame with fixture::loadSample()
// before they work on rows.
class MainFrameTest : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole test class; a test case fails at once if it could not
    // be created.
    fixture::Frames frames_;

    // Every frame uses frame.ini and box model 1; making a frame drops the previous frame's
    // settings object first, so a test works with one frame at a time.
    std::unique_ptr<CMainFrame> makeFrame(cf::Lang lang) {
        FrameOptions options;
        options.lang = lang;
        options.boxType = 1;
        return frames_.make(options, "frame.ini");
    }

    // The top-level entries' texts as shown, with their & mnemonic markers, in menu bar order.
    static QStringList menuTitles(CMainFrame& frame) {
        QStringList titles;
        for (QAction* a : frame.menuBar()->actions())
            titles << a->text();
        return titles;
    }

    // Looks only at the direct entries of each top-level menu; an action that sits in a submenu or
    // in no menu gives nullptr.
    static QMenu* menuHolding(CMainFrame& frame, QAction* action) {
        for (QAction* top : frame.menuBar()->actions()) {
            if (top->menu() && top->menu()->actions().contains(action))
                return top->menu();
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    void englishMenusTextsAndKeys() {
        auto frame = makeFrame(cf::Lang::English);
        QCOMPARE(menuTitles(*frame),
                 QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"),
                              QStringLiteral("&View"), QStringLiteral("&Serial"),
                              QStringLiteral("Se&ttings"), QStringLiteral("&Help")}));
        QAction* open = frame->action(cmd::Open);
        QVERIFY(open);
        // The menu text carries the key after a tab, while the real binding comes from shortcut(),
        // checked on the next line.
        QCOMPARE(open->text(), QStringLiteral("&Open...\tCtrl+O"));
        QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(open->statusTip(), QStringLiteral("Open a channel list file"));
        QCOMPARE(open->toolTip(), QStringLiteral("Open"));

        // Keys from the accelerator table, not from the menu texts.
        const std::pair<int, const char*> keys[] = {
            {cmd::Save, "Ctrl+S"},        {cmd::OpenUpdate, "Ctrl+U"},
            {cmd::Copy, "Ctrl+C"},        {cmd::FindName, "Ctrl+F"},
            {cmd::FindNext, "F3"},        {cmd::LoadFromBox, "Ctrl+F9"},
            {cmd::SendToBox, "Ctrl+F10"}, {cmd::Teletext, "F7"},
            {cmd::RemoteControl, "F8"},   {cmd::Tv, "Ctrl+T"},
            {cmd::Radio, "Ctrl+R"},       {cmd::MainList, "Ctrl+1"},
            {cmd::UpdateList, "Ctrl+2"},  {cmd::HelpContents, "F1"},
            {cmd::KeyDelete, "Del"},      {cmd::KeyCut, "Ctrl+X"},
            {cmd::KeyPaste, "Ctrl+V"},    {cmd::KeyPasteDirect, "Ctrl+B"},
            {cmd::Exit, "Ctrl+Q"},
        };
        // QVERIFY2 names the key, so a missing action says which entry of the table failed.
        for (const auto& [id, key] : keys) {
            QVERIFY2(frame->action(id), key);
            QCOMPARE(frame->action(id)->shortcut(), QKeySequence(QLatin1String(key)));
        }
        // Shown in the menu, bound to nothing (or to the keyboard-only command).
        QCOMPARE(frame->action(cmd::Print)->text(), QStringLiteral("&Print...\tCtrl+P"));
        // Print shows Ctrl+P in its text but binds no key; Cut and Paste likewise leave Ctrl+X and
        // Ctrl+V to KeyCut and KeyPaste from the table above.
        QVERIFY(frame->action(cmd::Print)->shortcut().isEmpty());
        QVERIFY(frame->action(cmd::Cut)->shortcut().isEmpty());
        QVERIFY(frame->action(cmd::Paste)->shortcut().isEmpty());
        // Exit quits with Ctrl+Q and still shows the key of its own desktop.
        QCOMPARE(frame->action(cmd::Exit)->text(), QStringLiteral("E&xit\tAlt+F4"));

        QCOMPARE(frame->action(cmd::SendToBox)->text(),
                 QStringLiteral("&Send Settings to Box\tCtrl+F10"));
        QCOMPARE(frame->action(cmd::Tv)->toolTip(), QStringLiteral("TV Channels"));
        QCOMPARE(frame->action(cmd::SortSelection)->statusTip(),
                 QStringLiteral("Sort selected block of channels"));
        // No prompt in the string table: no status tip.
        QVERIFY(frame->action(cmd::TransponderList)->statusTip().isEmpty());
        QVERIFY(frame->action(cmd::FavoriteList));

        // The Linux entry sits in the Serial menu right after COM 4.
        QMenu* serial = menuHolding(*frame, frame->action(cmd::Com4));
        QVERIFY(serial);
        const auto items = serial->actions();
        const auto com4 = items.indexOf(frame->action(cmd::Com4));
        // Guards the two lookups below: a separator must follow COM 4 and the devices entry must
        // follow that separator.
        QVERIFY(com4 + 2 < items.size());
        QVERIFY(items[com4 + 1]->isSeparator());
        QCOMPARE(items[com4 + 2], frame->action(cmd::ComPortDevices));
        QCOMPARE(items[com4 + 2]->text(), QStringLiteral("COM &Port Devices..."));
        // With no document loaded the title is the application name alone.
        QCOMPARE(frame->windowTitle(), QStringLiteral("Chanforge"));
    }

    void germanMenusTexts() {
        auto frame = makeFrame(cf::Lang::German);
        QCOMPARE(menuTitles(*frame).first(), QStringLiteral("&Datei"));
        QCOMPARE(menuTitles(*frame).size(), 6);
        QAction* open = frame->action(cmd::Open);
        // The string table's German text for Open; the status tip is its part before the first
        // newline, and it must differ from the English tip.
        const QString expected = QString::fromUtf8(cf::text(cf::Lang::German, cmd::Open).data());
        QCOMPARE(open->statusTip(), expected.section(QLatin1Char('\n'), 0, 0));
        QVERIFY(open->statusTip() != QStringLiteral("Open a channel list file"));
        QVERIFY(open->text().startsWith(QString::fromUtf8("Ö&ffnen...\t")));
        // Shortcuts do not depend on the language: Ctrl+O in German as in English.
        QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(frame->action(cmd::ComPortDevices)->text(),
                 QString::fromUtf8("COM-&Port-Geräte..."));
        QCOMPARE(frame->action(cmd::FavoriteList)->text(), QString::fromUtf8("&Favoritenliste..."));
    }

    // Each level of the menu bar and of both row menus answers each Alt
    // letter once, in both languages.
    void mnemonicsAreUniquePerMenuInBothLanguages() {
        // Checks the menu bar of each language, then the row menu the view builds for row 0, which
        // needs a loaded list to have rows.
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = makeFrame(lang);
            fixture::loadSample(*frame);
            QStringList clashes = menucheck::clashes(*frame->menuBar());
            clashes << menucheck::clashes(frame->view()->buildContextMenu(0)->actions());
            QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        }
    }

    void toolbarOrderAndPane1() {
        auto frame = makeFrame(cf::Lang::English);
        QList<int> ids;
        // Separators are recorded as 0 and other actions by the command id kept in their data, so
        // the expected list mixes ids and zeros.
        for (QAction* a : frame->toolBar()->actions())
            ids << (a->isSeparator() ? 0 : a->data().toInt());
        const QList<int> expected{cmd::Tv,
                                  cmd::Radio,
                                  0,
                                  cmd::MainList,
                                  cmd::UpdateList,
                                  0,
                                  cmd::Open,
                                  cmd::Save,
                                  cmd::Print,
                                  0,
                                  cmd::Cut,
                                  cmd::Copy,
                                  cmd::Paste,
                                  cmd::Undo,
                                  cmd::Redo,
                                  0,
                                  cmd::FindName,
                                  cmd::FindFrequency,
                                  0,
                                  cmd::RemoteControl,
                                  0,
                                  cmd::LoadFromBox,
                                  cmd::SendToBox,
                                  0,
                                  cmd::HelpContents};
        QCOMPARE(ids, expected);
        QVERIFY(frame->action(cmd::Tv)->isCheckable());
        QVERIFY(frame->action(cmd::Radio)->isCheckable());
        for (QAction* a : frame->toolBar()->actions())
            QVERIFY(a->isSeparator() || !a->icon().isNull());
        QCOMPARE(frame->statusPane1()->width(), 198);
        QVERIFY(frame->progressBar()->isHidden());
        // The progress bar is shown only between progressBegin and progressEnd; with a range of 0
        // to 10, one step sets its value to 1.
        frame->prompter().progressBegin(0, 10);
        QVERIFY(!frame->progressBar()->isHidden());
        frame->prompter().progressStep();
        QCOMPARE(frame->progressBar()->value(), 1);
        frame->prompter().progressEnd();
        QVERIFY(frame->progressBar()->isHidden());
    }

    void commandStatesFollowTheStore() {
        auto frame = makeFrame(cf::Lang::English);
        // Nothing loaded yet: Open works but Save and Save As have nothing to write.
        frame->updateCommandStates();
        QVERIFY(frame->action(cmd::Open)->isEnabled());
        QVERIFY(!frame->action(cmd::SaveAs)->isEnabled());
        QVERIFY(!frame->action(cmd::Save)->isEnabled());
        // Without an update list: Main-List disabled but marked.
        QVERIFY(!frame->action(cmd::MainList)->isEnabled());
        QVERIFY(frame->action(cmd::MainList)->isChecked());
        QVERIFY(!frame->action(cmd::UpdateList)->isChecked());
        QVERIFY(frame->action(cmd::Com1)->isChecked());
        QVERIFY(frame->action(cmd::SystemSettings)->isEnabled());

        // With the sample loaded Save As becomes available, while Copy still needs a selection.
        fixture::loadSample(*frame);
        QVERIFY(frame->action(cmd::SaveAs)->isEnabled());
        QVERIFY(!frame->action(cmd::Copy)->isEnabled());
        frame->view()->selectAll();
        QVERIFY(frame->action(cmd::Copy)->isEnabled());
        QVERIFY(frame->action(cmd::SortSelection)->isEnabled());
        QVERIFY(!frame->action(cmd::Paste)->isEnabled());

        // Paste needs exactly one selected row and the shown sub-list's format.
        frame->view()->clearSelection();
        frame->view()->selectRow(0);
        // The clipboard takes ownership of the mime data, so a new object is made for each change;
        // a radio format while the TV list is shown keeps Paste off.
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("ChanforgeRadio1"), QByteArray(1, 'x'));
        QGuiApplication::clipboard()->setMimeData(mime);
        frame->updateCommandStates();
        QVERIFY(!frame->action(cmd::Paste)->isEnabled());
        mime = new QMimeData;
        mime->setData(QStringLiteral("ChanforgeTV1"), QByteArray(1, 'x'));
        QGuiApplication::clipboard()->setMimeData(mime);
        // No updateCommandStates() call here: the frame reacts to the clipboard change itself, and
        // QTRY serves events until it has.
        QTRY_VERIFY(frame->action(cmd::Paste)->isEnabled());
        QVERIFY(frame->action(cmd::PasteDirect)->isEnabled());
        QGuiApplication::clipboard()->clear();
        QTRY_VERIFY(!frame->action(cmd::Paste)->isEnabled());

        // Choosing a port checks it, unchecks the others and stores its name in the settings.
        frame->runCommand(cmd::Com3);
        QVERIFY(frame->action(cmd::Com3)->isChecked());
        QVERIFY(!frame->action(cmd::Com1)->isChecked());
        QCOMPARE(frame->settings().comPortName(), std::string("COM3"));

        // Box model 2 turns System Settings off.
        frame->settings().boxType = 2;
        frame->updateCommandStates();
        QVERIFY(!frame->action(cmd::SystemSettings)->isEnabled());
    }

    void tvRadioSwitchAndStatusTexts() {
        auto frame = makeFrame(cf::Lang::English);
        fixture::loadSample(*frame);
        QVERIFY(frame->action(cmd::Tv)->isChecked());
        frame->runCommand(cmd::Radio);
        QVERIFY(frame->store().radioShown);
        QVERIFY(frame->action(cmd::Radio)->isChecked());
        QVERIFY(!frame->action(cmd::Tv)->isChecked());
        // The view shows one row per radio slot, not only the occupied channels.
        QCOMPARE(frame->view()->model()->rowCount(), int(frame->store().radioSlotCount));
        // The status pane is cleared after the switch.
        QVERIFY(frame->statusBar()->currentMessage().isEmpty());
        // A wait depth of 0 means every wait started during the switch was ended.
        QCOMPARE(frame->prompter().waitDepth(), 0);
        frame->runCommand(cmd::Tv);
        QVERIFY(!frame->store().radioShown);
        QCOMPARE(frame->view()->model()->rowCount(), int(frame->store().tvSlotCount));
    }

    void mainAndUpdateListSwitchTheTitle() {
        auto frame = makeFrame(cf::Lang::English);
        fixture::loadSample(*frame);
        frame->document().documentTitle = "main.cxf";
        frame->document().updateListTitle = "other.CXF";
        // The update list is made from the main list and its channel 3 renamed, so the two lists
        // differ in that row only.
        frame->store().updateList = frame->store().mainList;
        cf::encodeName("Anders", frame->store().updateList->channels[3].name(), false);
        frame->refreshTitleBar();
        // The title drops the extension of the shown list's file: main.cxf gives main, and
        // other.CXF gives other.
        QCOMPARE(frame->windowTitle(), QStringLiteral("main - Chanforge"));
        frame->runCommand(cmd::UpdateList);
        QVERIFY(frame->store().updateShown());
        QCOMPARE(frame->windowTitle(), QStringLiteral("other - Chanforge"));
        // The differences are marked: the row whose channel the main list lacks.
        QCOMPARE(frame->view()->selectedRows(), std::vector<int>{3});
        QVERIFY(frame->action(cmd::UpdateList)->isChecked());
        QVERIFY(!frame->action(cmd::MainList)->isChecked());
        // Again on the shown update list: only the marking.
        frame->view()->clearSelection();
        // Running UpdateList while it is already shown does not switch again; it only marks the
        // differing row once more.
        frame->runCommand(cmd::UpdateList);
        QCOMPARE(frame->view()->selectedRows(), std::vector<int>{3});
        frame->runCommand(cmd::MainList);
        QVERIFY(frame->store().mainShown());
        QCOMPARE(frame->windowTitle(), QStringLiteral("main - Chanforge"));
    }

    void unsortedNumbersAskBeforeSwitching() {
        auto frame = makeFrame(cf::Lang::English);
        fixture::loadSample(*frame);
        const std::vector<cf::ChannelRecord> before = frame->store().mainList->channels;
        // A column sort leaves the numbers out of order.
        frame->settings().sortMainList = 1;
        frame->syncViewOptions();
        (void)frame->workspace().run(cmd::HeaderSort, cf::Gesture{-1, -1, 1});
        QVERIFY(frame->store().numbersUnsorted);
        const QString sortedFirst = frame->view()->model()->index(0, 0).data().toString();
        QVERIFY(sortedFirst != QStringLiteral("1"));
        frame->view()->selectRow(1);
        // Cut stays off while the numbers are out of order.
        QVERIFY(!frame->action(cmd::Cut)->isEnabled());
        struct Step {
            cf::Answer answer;
            bool switched;
        };
        // Cancel switches nothing; "NO" sorts the channels back into the
        // order of their numbers and switches (the "YES" path is covered in
        // core).
        const Step steps[] = {
            {cf::Answer::Cancel, false},
            {cf::Answer::No, true},
        };
        for (const Step& step : steps) {
            fixture::history().clear();
            // The queued answer takes the place of the modal question the switch asks.
            GuiPrompter::setNextAnswer(step.answer);
            frame->runCommand(cmd::Radio);
            QCOMPARE(frame->store().radioShown, step.switched);
            QCOMPARE(frame->store().numbersUnsorted, !step.switched);
            // The renumber question must be the first thing shown, asked as a question and not as
            // a message.
            QVERIFY(fixture::history()[0].question);
            QCOMPARE(fixture::history()[0].text, cf::renumberQuestionText(cf::Lang::English));
            // After Cancel the view still shows the column-sorted order.
            if (!step.switched)
                QCOMPARE(frame->view()->model()->index(0, 0).data().toString(), sortedFirst);
        }
        // Sorted back by their numbers, the channels stand where they stood.
        QVERIFY(frame->store().mainList->channels == before);
        // Back on the TV list the numbers read 1, 2, 3 and Cut is allowed again.
        frame->runCommand(cmd::Tv);
        QCOMPARE(frame->view()->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        frame->view()->selectRow(1);
        QVERIFY(frame->action(cmd::Cut)->isEnabled());
    }

    // Core reports through the frame's host; the view, the title and the
    // command states follow without any command or timer.
    void hostNoticesReachViewTitleAndStates() {
        auto frame = makeFrame(cf::Lang::English);
        fixture::loadSample(*frame);
        cf::ListHost& host = frame->host();
        QVERIFY(!frame->action(cmd::Save)->isEnabled());

        frame->store().listModified = true;
        frame->document().documentTitle = "edited.cxf";
        // Core changes the store and the document, then one documentChanged() call updates both
        // the Save state and the title.
        host.documentChanged();
        QVERIFY(frame->action(cmd::Save)->isEnabled());
        QCOMPARE(frame->windowTitle(), QStringLiteral("edited - Chanforge"));

        // A row changed in place: its text follows.
        QAbstractItemModel* model = frame->view()->model();
        const int nameColumn = 1;
        cf::encodeName("Changed", frame->store().mainList->channels[2].name(), true);
        // rowsChanged(2, 2) covers exactly row 2; the name column then shows the newly encoded
        // name.
        host.rowsChanged(2, 2);
        QCOMPARE(model->index(2, nameColumn).data().toString(), QStringLiteral("Changed"));

        // A selection chosen by core: exactly those rows, the focus on the last.
        host.selectRows({3, 5}, 5);
        QCOMPARE(frame->view()->selectedRows(), (std::vector<int>{3, 5}));
        QCOMPARE(frame->view()->currentRow(), 5);
        QVERIFY(frame->action(cmd::Copy)->isEnabled());
        // An empty list with -1 clears the selection altogether.
        host.selectRows({}, -1);
        QVERIFY(frame->view()->selectedRows().empty());

        // The list replaced: rows of the new list, from the top, nothing selected.
        frame->view()->selectAll();
        frame->store().radioShown = true;
        // After listReplaced() the view follows the store's radioShown flag, drops the old
        // selection and checks Radio.
        host.listReplaced();
        QCOMPARE(model->rowCount(), int(frame->store().radioSlotCount));
        QVERIFY(frame->view()->selectedRows().empty());
        QVERIFY(!frame->action(cmd::Copy)->isEnabled());
        QVERIFY(frame->action(cmd::Radio)->isChecked());

        // A gesture in progress ends.
        frame->view()->setCurrentRow(1);
        // MoveChannels starts from the current row and puts the view into move picking, which
        // cancelGestures() ends.
        frame->runCommand(cmd::MoveChannels);
        QCOMPARE(frame->view()->rowPickMode(), cf::RowPickMode::Move);
        host.cancelGestures();
        QCOMPARE(frame->view()->rowPickMode(), cf::RowPickMode::None);
        // Clears the modified flag this test set directly on the store before the frame is
        // destroyed.
        frame->store().listModified = false;
    }

    void missingFeaturesSayNotAvailable() {
        auto frame = makeFrame(cf::Lang::German);
        // Every command has its feature now: take one away.
        frame->router().clearHandler(cmd::Teletext);
        frame->runCommand(cmd::Teletext);
        QVERIFY(fixture::shownText(cf::shellText(cf::Lang::German, cf::ShellText::NotAvailable)));
        // A feature registered later takes the command over.
        fixture::history().clear();
        int ran = 0;
        // A handler set later runs when the action is triggered, and no message is shown.
        frame->router().setHandler(cmd::Teletext, [&ran] { ++ran; });
        frame->action(cmd::Teletext)->trigger();
        QCOMPARE(ran, 1);
        QVERIFY(fixture::history().empty());
    }

    void ctrlQQuits() {
        auto frame = makeFrame(cf::Lang::English);
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        // The key goes to the view, which has the focus in the active window, and Ctrl+Q hides the
        // frame.
        QTest::keyClick(frame->view(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!frame->isVisible());
    }

    void barsToggle() {
        auto frame = makeFrame(cf::Lang::English);
        frame->show();
        // Both bars start visible with their commands checked; each command hides its bar and
        // unchecks itself, and a second run shows the status bar again.
        QVERIFY(frame->action(cmd::ToolBar)->isChecked());
        frame->runCommand(cmd::ToolBar);
        QVERIFY(frame->toolBar()->isHidden());
        QVERIFY(!frame->action(cmd::ToolBar)->isChecked());
        frame->runCommand(cmd::StatusBar);
        QVERIFY(frame->statusBar()->isHidden());
        QVERIFY(!frame->action(cmd::StatusBar)->isChecked());
        frame->runCommand(cmd::StatusBar);
        QVERIFY(!frame->statusBar()->isHidden());
        frame->hide();
    }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
