// "Check List...": the dialog lists the findings of the main list, a double
// click on one selects its row in the main window (switching to the main
// list and to the radio list first), and a clean list says so. With
// CHANFORGE_SHOT_DIR set the dialog is saved as a PNG in English and German.

#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"
#include "gui/edit/list_check_dialog.h"
#include "gui/view/row_list_view.h"
#include "tests/core/edit/list_check_fixture.h"
#include "tests/gui/app/frame_fixture.h"
#include "tests/gui/dialog_look.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using fixture::checkTextsFit;
using fixture::saveShot;
using fixture::whenShown;

namespace {

// The first used slot of the radio list, as a row of that list.
int firstUsedRadioRow(const cf::ChannelStore& s) {
    for (int row = 0; row < s.radioSlotCount; ++row) {
        if (!s.mainList->channels[std::size_t(s.tvSlotCount + row)].isFree())
            return row;
    }
    return -1;
}

// The dialog line of the finding of that kind and row, or nullptr.
QTreeWidgetItem* lineOf(ListCheckDialog* d, cf::CheckKind kind, cf::CheckSubList subList, int row) {
    QTreeWidget* list = d->findingsList();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        const auto& f = d->findings().at(std::size_t(item->data(0, Qt::UserRole).toInt()));
        if (f.kind == kind && f.subList == subList && f.row == row)
            return item;
    }
    return nullptr;
}

} // namespace

class ListCheckDialogTest : public QObject {
    Q_OBJECT
private:
    fixture::Frames frames_;

    std::unique_ptr<CMainFrame> sampleFrame(cf::Lang lang) {
        auto frame = frames_.makeSample("check.ini", lang);
        frame->resize(800, 400);
        frame->show();
        return frame;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    // A radio channel without a name, found while the TV list of the update
    // list is shown: its line reads as such, and a double click on it shows
    // the main list's radio list with exactly that row selected.
    void doubleClickSelectsTheRowInItsList() {
        auto frame = sampleFrame(cf::Lang::English);
        cf::ChannelStore& s = frame->store();
        const int row = firstUsedRadioRow(s);
        QVERIFY(row >= 0);
        cf::encodeName("", s.mainList->channels[std::size_t(s.tvSlotCount + row)].name(),
                       s.newListFormat);
        s.updateList = s.mainList;
        frame->runCommand(cf::cmd::UpdateList);
        QVERIFY(s.updateShown());
        QVERIFY(!s.radioShown);

        QString kind, subList, number, summary;
        bool showOffFirst = false;
        whenShown<ListCheckDialog>([&](ListCheckDialog* d) {
            QTreeWidgetItem* item =
                lineOf(d, cf::CheckKind::EmptyName, cf::CheckSubList::Radio, row);
            if (item == nullptr) {
                d->reject();
                return;
            }
            kind = item->text(0);
            subList = item->text(1);
            number = item->text(2);
            summary = d->summary()->text();
            showOffFirst = !d->showButton()->isEnabled();
            QTreeWidget* list = d->findingsList();
            list->scrollToItem(item);
            const QPoint at = list->visualItemRect(item).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            d->reject();
        });
        frame->runCommand(cf::cmd::CheckList);
        QCOMPARE(kind, QStringLiteral("Empty name"));
        QCOMPARE(subList, QStringLiteral("Radio"));
        QCOMPARE(number, QString::number(row + 1));
        QVERIFY(summary.startsWith(QStringLiteral("Problems found: ")));
        QVERIFY(showOffFirst);
        QVERIFY(s.mainShown());
        QVERIFY(s.radioShown);
        QCOMPARE(frame->view()->selectedRows(), std::vector<int>{row});
        QCOMPARE(frame->view()->currentRow(), row);
    }

    // A list without problems: the dialog says so, has no lines and nothing
    // to show.
    void cleanListSaysNoProblems() {
        auto frame = sampleFrame(cf::Lang::German);
        frame->store() = cf::test::cleanCheckStore();
        frame->rebuildAfterLoad();
        frame->updateCommandStates();
        QString summary;
        int lines = -1;
        bool showEnabled = true;
        whenShown<ListCheckDialog>([&](ListCheckDialog* d) {
            summary = d->summary()->text();
            lines = d->findingsList()->topLevelItemCount();
            showEnabled = d->showButton()->isEnabled();
            checkTextsFit(d);
            saveShot(d, QStringLiteral("list_check_clean_de"));
            d->reject();
        });
        frame->runCommand(cf::cmd::CheckList);
        QCOMPARE(summary, QStringLiteral("Keine Probleme gefunden."));
        QCOMPARE(lines, 0);
        QVERIFY(!showEnabled);
    }

    // The dialog on a damaged sample list in both languages: texts fit and
    // Show follows the selection of a line that names a row.
    void damagedListInBothLanguages() {
        for (cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            auto frame = sampleFrame(lang);
            cf::ChannelStore& s = frame->store();
            auto& channels = s.mainList->channels;
            for (int slot = 0, damaged = 0; slot < s.tvSlotCount && damaged < 3; ++slot) {
                cf::ChannelRecord& ch = channels[std::size_t(slot)];
                if (ch.isFree())
                    continue;
                if (damaged == 0)
                    ch.setTransponderIndex(cf::ChannelRecord::kNoTransponder);
                else if (damaged == 1)
                    cf::encodeName("", ch.name(), s.newListFormat);
                else
                    channels[std::size_t(slot)] = channels[0];
                ++damaged;
            }
            bool showFollows = false;
            int lines = 0;
            whenShown<ListCheckDialog>([&](ListCheckDialog* d) {
                lines = d->findingsList()->topLevelItemCount();
                d->findingsList()->setCurrentItem(d->findingsList()->topLevelItem(0));
                const bool firstHasRow = d->findings().front().row.has_value();
                showFollows = d->showButton()->isEnabled() == firstHasRow;
                checkTextsFit(d);
                saveShot(d, lang == cf::Lang::German ? QStringLiteral("list_check_de")
                                                     : QStringLiteral("list_check_en"));
                d->reject();
            });
            frame->runCommand(cf::cmd::CheckList);
            QVERIFY(lines >= 3);
            QVERIFY(showFollows);
        }
    }
};

QTEST_MAIN(ListCheckDialogTest)
#include "list_check_dialog_test.moc"
