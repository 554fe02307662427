// The compare dialog on a frame that shows an update list: stepping through
// the candidates, the take-over with and without the main name, the marks
// afterwards, and its look in both languages (saved as PNG files when
// CHANFORGE_SHOT_DIR is set).

#include "../app/frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"
#include "gui/compare/compare_dialog.h"
#include "gui/view/row_list_view.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace cmd = cf::cmd;
using cf::CompareItem;

class CompareDialogTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;
    // Filled once in initTestCase from a fresh sample store and shared by every test here.
    std::vector<int> used_; // the first used TV positions of the sample
    int free_ = -1;         // a free TV position

    // Main positions a, b, c named "SAME", "same", "Same"; the update list
    // is the sample with a named "Same" and another audio PID.
    std::unique_ptr<CMainFrame> makeFrame(cf::Lang lang = cf::Lang::English) {
        // Each call builds a new frame on compare.ini, whose file init() removes before every
        // test.
        FrameOptions options;
        options.boxType = 1;
        options.lang = lang;
        auto frame = frames_.make(options, "compare.ini");
        fixture::loadSample(*frame);
        cf::ChannelStore& s = frame->store();
        // The update list is taken from the main list. Then only its first used slot gets a
        // different name and audio PID.
        s.updateList = s.mainList;
        auto& main = s.mainList->channels;
        auto& update = s.updateList->channels;
        // The three names differ only in letter case. stepsThroughThreeCandidates expects a search
        // by name to return all three slots.
        const char* names[] = {"SAME", "same", "Same"};
        for (int i = 0; i < 3; ++i)
            cf::encodeName(names[i], main[used_[i]].name(), s.newListFormat);
        cf::encodeName("Same", update[used_[0]].name(), s.newListFormat);
        // One above the main audio PID, so the audio PID is the field that differs besides the
        // name.
        update[used_[0]].setAudioPid(main[used_[0]].audioPid() + 1);
        frame->rebuildAfterLoad(); // the changed list counts as the loaded one
        // Switches the frame to the update list, which selects the differing rows (see
        // takeOverThroughTheCommandRemarksTheUpdateList).
        frame->runCommand(cmd::UpdateList);
        return frame;
    }

    static QString value(QLabel* label) { return label->text(); }
    // The dialog marks a differing value by setting its label's font to bold.
    static bool marked(QLabel* label) { return label->font().bold(); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(frames_.valid());
        // A standalone store loaded from the sample list gives the positions. used_ collects every
        // shown TV slot in order, and free_ the first free one.
        cf::ChannelStore s;
        cf::loadIntoStore(s, cf::makeSampleList());
        for (int i = 0; i < s.tvSlotCount; ++i) {
            if (cf::showsChannel(s, *s.mainList, s.mainList->channels[i]))
                used_.push_back(i);
            else if (s.mainList->channels[i].isFree() && free_ < 0)
                free_ = i;
        }
        // At least three used slots are needed for the three names written by makeFrame.
        QVERIFY(used_.size() >= 3 && free_ >= 0);
    }
    void init() {
        fixture::resetHooks();
        // Settings are dropped and the ini removed so that every frame starts from the defaults.
        frames_.dropSettings();
        QFile::remove(frames_.path("compare.ini"));
    }

    void stepsThroughThreeCandidates() {
        auto frame = makeFrame();
        CompareDialog dialog(*frame, used_[0], cf::CompareSearch::ByName);
        QVERIFY(!dialog.updateSlotFree());
        // Candidates come in slot order and the first one is shown, so Previous starts disabled
        // and Next enabled.
        QCOMPARE(dialog.candidates(), (std::vector<int>{used_[0], used_[1], used_[2]}));
        QVERIFY(!dialog.previousButton()->isEnabled());
        QVERIFY(dialog.nextButton()->isEnabled());
        QVERIFY(dialog.takeOverButton()->isEnabled() && dialog.keepNameButton()->isEnabled());
        QCOMPARE(value(dialog.mainValue(CompareItem::Name)), QStringLiteral("SAME"));
        QCOMPARE(value(dialog.updateValue(CompareItem::Name)), QStringLiteral("Same"));
        // The number shown is the zero-based position plus 1.
        QCOMPARE(value(dialog.updateValue(CompareItem::Number)), QString::number(used_[0] + 1));

        dialog.nextButton()->click();
        QVERIFY(dialog.previousButton()->isEnabled());
        QCOMPARE(value(dialog.mainValue(CompareItem::Number)), QString::number(used_[1] + 1));
        dialog.nextButton()->click();
        // shownCandidate is zero-based, so 2 is the last of the three, where Next turns off.
        QCOMPARE(dialog.shownCandidate(), 2);
        QVERIFY(!dialog.nextButton()->isEnabled());
        QCOMPARE(value(dialog.mainValue(CompareItem::Name)), QStringLiteral("Same"));
        // "Same" on candidate 2 equals the update's name and is not bold. Back on candidate 0,
        // "SAME" differs and is bold, as is the audio PID. The service id, which makeFrame left
        // alone, is not bold.
        QVERIFY(!marked(dialog.mainValue(CompareItem::Name)));
        dialog.previousButton()->click();
        QVERIFY(dialog.nextButton()->isEnabled());
        dialog.previousButton()->click();
        QCOMPARE(dialog.shownCandidate(), 0);
        QVERIFY(!dialog.previousButton()->isEnabled());
        QVERIFY(marked(dialog.mainValue(CompareItem::Name)));
        QVERIFY(marked(dialog.updateValue(CompareItem::AudioPid)));
        QVERIFY(!marked(dialog.updateValue(CompareItem::ServiceId)));
    }

    void freeRowAndNoCandidates() {
        auto frame = makeFrame();
        // A free update slot is reported as such.
        QVERIFY(CompareDialog(*frame, free_, cf::CompareSearch::ByName).updateSlotFree());

        cf::ChannelStore& s = frame->store();
        // A name no main row has leaves the search with no candidates.
        cf::encodeName("Nobody Has This", s.updateList->channels[used_[1]].name(), s.newListFormat);
        CompareDialog dialog(*frame, used_[1], cf::CompareSearch::ByName);
        QVERIFY(!dialog.updateSlotFree());
        QVERIFY(dialog.candidates().empty());
        // With nothing to compare, all four stepping and take-over buttons are off and only Close
        // still works.
        for (QPushButton* b : {dialog.previousButton(), dialog.nextButton(),
                               dialog.takeOverButton(), dialog.keepNameButton()})
            QVERIFY(!b->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        // The main side stays empty when there is no candidate.
        QCOMPARE(value(dialog.mainValue(CompareItem::Name)), QString());
        QCOMPARE(value(dialog.updateValue(CompareItem::Name)), QStringLiteral("Nobody Has This"));
        QVERIFY(!marked(dialog.updateValue(CompareItem::Name)));
        // takeOver without a candidate does nothing: tookOver stays false and the list stays
        // unmodified.
        dialog.takeOver(false);
        QVERIFY(!dialog.tookOver());
        QVERIFY(!s.listModified);
    }

    void keepNameTakesEverythingButTheName() {
        auto frame = makeFrame();
        const cf::ChannelStore& s = frame->store();
        CompareDialog dialog(*frame, used_[0], cf::CompareSearch::ByName);
        // Keep-name copies the update record's fields into the main slot, but the main name "SAME"
        // remains.
        dialog.keepNameButton()->click();
        QVERIFY(dialog.tookOver());
        QVERIFY2(fixture::history().empty(), "the transponder is already there");
        QVERIFY(s.listModified);
        const cf::ChannelRecord& m = s.mainList->channels[used_[0]];
        const cf::ChannelRecord& u = s.updateList->channels[used_[0]];
        QCOMPARE(m.audioPid(), u.audioPid());
        QCOMPARE(cf::decodeName(m.name(), cf::kNameUnits, s.newListFormat), std::string("SAME"));
        // After the take-over the dialog refreshes. The audio PIDs are now equal and unmarked,
        // while the name still differs and stays bold.
        QCOMPARE(value(dialog.mainValue(CompareItem::AudioPid)),
                 value(dialog.updateValue(CompareItem::AudioPid)));
        QVERIFY(!marked(dialog.mainValue(CompareItem::AudioPid)));
        QVERIFY(marked(dialog.mainValue(CompareItem::Name)));
    }

    // From the update list's row command to the marks afterwards.
    void takeOverThroughTheCommandRemarksTheUpdateList() {
        auto frame = makeFrame();
        CRowListView* view = frame->view();
        // Opening the update list selected the three slots whose records differ.
        QCOMPARE(view->selectedRows(), (std::vector<int>{used_[0], used_[1], used_[2]}));
        view->setCurrentRow(used_[0]);
        bool seen = false;
        // The command shows the dialog modally. A zero-time timer queued before runCommand runs
        // inside that modal loop, takes over and closes. If no modal dialog is active, `seen`
        // stays false and the check below fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CompareDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            seen = true;
            dialog->takeOverButton()->click();
            dialog->closeButton()->click();
        });
        frame->runCommand(cmd::ShowDifferencesName);
        QVERIFY(seen);
        // After the take-over used_[0] no longer differs, so it drops out of the selection. The
        // update list is still shown, and Save is enabled because the main list changed.
        QCOMPARE(view->selectedRows(), (std::vector<int>{used_[1], used_[2]}));
        QVERIFY(frame->store().updateShown());
        QVERIFY(frame->action(cmd::Save)->isEnabled());
    }

    void looksInBothLanguages() {
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = makeFrame(lang);
            CompareDialog dialog(*frame, used_[0], cf::CompareSearch::ByName);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Every text fits its widget.
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            for (QLabel* l : dialog.findChildren<QLabel*>())
                QVERIFY2(l->width() >= l->minimumSizeHint().width(), qPrintable(l->text()));
            // Screenshots are written only when the variable names a directory.
            const QByteArray dir = qgetenv("CHANFORGE_SHOT_DIR");
            if (!dir.isEmpty()) {
                const QString name = lang == cf::Lang::German ? "compare_de.png" : "compare_en.png";
                QVERIFY(dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
            }
        }
    }
};

QTEST_MAIN(CompareDialogTest)
#include "compare_dialog_test.moc"
