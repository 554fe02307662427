// Undo and Redo through the frame: edits made by the real commands are
// taken back and made again, the menu names the step, the modified mark
// follows the save and a load starts a new history.

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QTranslator>

namespace cmd = cf::cmd;

// Drives Undo and Redo only through the frame's actions and commands, so the checks cover the menu
// texts and enabled states as a user would see them, not just the store.
class UndoCommandsTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    // Builds a frame with box type 1 and the given language, then loads the sample list.
    // updateCommandStates runs last so that Undo and Redo are already enabled or disabled for the
    // fresh list before the test reads them.
    std::unique_ptr<CMainFrame> makeLoadedFrame(const char* ini, cf::Lang lang) {
        FrameOptions options;
        options.boxType = 1;
        options.lang = lang;
        auto frame = frames_.make(options, ini);
        fixture::loadSample(*frame);
        frame->updateCommandStates();
        return frame;
    }

    // The main list's channel records, which the test compares by value against the snapshots it
    // keeps.
    static const std::vector<cf::ChannelRecord>& channels(CMainFrame& f) {
        return f.store().mainList->channels;
    }
    static QString text(CMainFrame& f, int id) { return f.action(id)->text(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    // The clipboard is cleared so that a Cut from an earlier test cannot feed this test's Paste.
    void init() {
        fixture::resetHooks();
        QGuiApplication::clipboard()->clear();
    }

    void editsUndoneAndRedoneWithTheirNames() {
        auto frame = makeLoadedFrame("a.ini", cf::Lang::English);
        QAction* undo = frame->action(cmd::Undo);
        QAction* redo = frame->action(cmd::Redo);
        QVERIFY(undo && redo);
        // A freshly loaded list has no history, so both actions start disabled.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o\tCtrl+Z"));
        QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(redo->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));

        // states[0] is the loaded list, and each edit pushes the list as it stands afterwards, so
        // states[k] is the list after k edits.
        std::vector<std::vector<cf::ChannelRecord>> states{channels(*frame)};
        frame->view()->setCurrentRow(3);
        frame->runCommand(cmd::DeleteChannel);
        states.push_back(channels(*frame));
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Delete\tCtrl+Z"));

        // Rows 4 and 5 are selected with 4 current. Undoing the Cut must bring this selection
        // back, which the loop checks at i == 1.
        frame->view()->selectRows({4, 5}, 4);
        frame->runCommand(cmd::KeyCut);
        states.push_back(channels(*frame));
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Cut\tCtrl+Z"));

        // Saved here: the save point.
        filedialogs::setNextFileName(frames_.path("saved.cxf"));
        // SaveAs takes the hooked file name without a dialog and clears the modified mark. This
        // puts the save point between the Cut and the Paste.
        frame->runCommand(cmd::SaveAs);
        QVERIFY(!frame->store().listModified);

        frame->view()->selectRows({0}, 0);
        frame->runCommand(cmd::KeyPaste);
        states.push_back(channels(*frame));
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Paste\tCtrl+Z"));
        QVERIFY(frame->store().listModified);
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        // All the way back: the list of each step, the mark after the save
        // point only, the selection of before the cut.
        const bool modifiedAfterUndo[] = {false, true, true};
        // states has 4 entries, so each Undo is compared with states[2 - i]. At i = 0 it takes
        // back the Paste and returns to the saved list (unmodified). At i = 1 it takes back the
        // Cut (modified, old selection). At i = 2 it takes back the Delete (modified).
        for (int i = 0; i < 3; ++i) {
            frame->runCommand(cmd::Undo);
            QCOMPARE(channels(*frame), states[states.size() - 2 - static_cast<std::size_t>(i)]);
            QCOMPARE(frame->store().listModified, modifiedAfterUndo[i]);
            if (i == 1)
                QCOMPARE(frame->view()->selectedRows(), (std::vector<int>{4, 5}));
        }
        // With all three steps undone, Undo is unnamed again and Redo names the first step.
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o\tCtrl+Z"));
        QCOMPARE(text(*frame, cmd::Redo), QStringLiteral("R&edo Delete\tCtrl+Y"));

        // The Redos replay the steps in their original order, so they must match states[1] to
        // states[3].
        for (std::size_t i = 1; i < states.size(); ++i) {
            frame->runCommand(cmd::Redo);
            QCOMPARE(channels(*frame), states[i]);
        }
        // The Redo of the Paste goes past the save point, so the mark is set again.
        QVERIFY(frame->store().listModified);
        QVERIFY(!redo->isEnabled());
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Paste\tCtrl+Z"));

        // Opening a file starts over.
        QVERIFY(fixture::writeSampleFile(frames_.path("list.cxf")));
        // Opening over unsaved edits asks first, and the queued No discards them.
        GuiPrompter::setNextAnswer(cf::Answer::No); // do not save the edits
        filedialogs::setNextFileName(frames_.path("list.cxf"));
        frame->runCommand(cmd::Open);
        // A load starts an empty history, so both actions end up disabled.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o\tCtrl+Z"));
    }

    void germanMenuNamesTheStep() {
        // Qt's German key names, as the program loads them: the keys read
        // "Strg+..." like those of every other menu item.
        QTranslator qtGerman;
        // Loads Qt's own German catalogue from Qt's translation folder. The test fails here if
        // that catalogue is not installed.
        QVERIFY(qtGerman.load(QStringLiteral("qtbase_de"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // Installed before the frame is built, so its menu key names are already German.
        QCoreApplication::installTranslator(&qtGerman);
        auto frame = makeLoadedFrame("b.ini", cf::Lang::German);
        // The part after the tab is the shortcut text.
        QCOMPARE(text(*frame, cmd::Open).section(QLatin1Char('\t'), 1), QStringLiteral("Strg+O"));
        frame->view()->setCurrentRow(2);
        frame->runCommand(cmd::DeleteChannel);
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("&Rückgängig: Löschen\tStrg+Z"));
        frame->runCommand(cmd::Undo);
        QCOMPARE(text(*frame, cmd::Redo), QStringLiteral("Wieder&herstellen: Löschen\tStrg+Y"));
        frame.reset();
        // Taken out again so that no test run after this one builds its menus with German key
        // names.
        QCoreApplication::removeTranslator(&qtGerman);
    }
};

// The QTEST_MAIN of gui_test_registry.h registers the class with the shared runner instead of
// defining main().
QTEST_MAIN(UndoCommandsTest)
#include "undo_commands_test.moc"
