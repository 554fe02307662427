// Find by name and frequency, Find next, the duplicates dialog and the
// favourites dialog, driven offscreen on the sample list through the
// frame's commands. With CHANFORGE_SHOT_DIR set each dialog is also saved as
// a PNG in English and German for a look by eye.

#include "core/base/command_ids.h"
#include "core/model/favourites_block.h"
#include "core/model/text_helpers.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/duplicates_dialog.h"
#include "gui/edit/favourites_dialog.h"
#include "gui/edit/find_dialog.h"
#include "gui/view/row_list_view.h"
#include "tests/gui/app/frame_fixture.h"
#include "tests/gui/dialog_look.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using fixture::checkTextsFit;
using fixture::saveShot;
using fixture::whenShown;

namespace {

// Decodes the slot's name with the list's format and drops trailing blanks, giving the text the
// tests compare rows and lines against.
std::string nameOf(const cf::ChannelStore& s, int slot) {
    return cf::trimRight(cf::decodeName(s.mainList->channels[std::size_t(slot)].name(),
                                        cf::kNameUnits, s.newListFormat));
}

// Encodes the name in place into the record's name field, in the list's format.
void setName(cf::ChannelStore& s, int slot, const char* name) {
    cf::encodeName(name, s.mainList->channels[std::size_t(slot)].name(), s.newListFormat);
}

// Used (or free) TV slots of the sample list, in order.
std::vector<int> tvSlots(const cf::ChannelStore& s, bool freeSlots) {
    // Only TV slots are scanned, below tvSlotCount.
    std::vector<int> slots;
    for (int i = 0; i < s.tvSlotCount; ++i) {
        if (s.mainList->channels[std::size_t(i)].isFree() == freeSlots)
            slots.push_back(i);
    }
    return slots;
}

// Joins all columns of a line with tabs, so a whole line can be compared with one expected string.
QString lineText(const QTreeWidgetItem* item) {
    QStringList parts;
    for (int c = 0; c < item->columnCount(); ++c)
        parts << item->text(c);
    return parts.join(QLatin1Char('\t'));
}

// Returns the first top-level line whose Qt::UserRole value equals `carried`, or nullptr. In the
// duplicates dialog a group's head line carries its row plus 65536, and the other lines carry the
// plain row.
QTreeWidgetItem* lineCarrying(QTreeWidget* list, int carried) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == carried)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// A row counts as visible when its rectangle is valid and overlaps the viewport, so a hit must
// have been scrolled into view.
bool rowVisible(CRowListView* view, int row) {
    const QRect r = view->visualRect(view->model()->index(row, 0));
    return r.isValid() && view->viewport()->rect().intersects(r);
}

} // namespace

class FindDuplicatesTest : public QObject {
    Q_OBJECT
private:
    fixture::Frames frames_;

    std::unique_ptr<CMainFrame> sampleFrame(cf::Lang lang = cf::Lang::English) {
        FrameOptions options;
        options.lang = lang;
        options.boxType = 1;
        auto frame = frames_.make(options, "find.ini");
        // The frame gets a fixed size and is shown before loading, so the view has a viewport for
        // rowVisible and widgets can take focus.
        frame->resize(800, 400);
        frame->show();
        fixture::loadSample(*frame);
        return frame;
    }

    // Runs a search command with the dialog filled in by `fill`, then "Find".
    static void search(CMainFrame& frame, int command,
                       std::function<void(FindChannelDialog*)> fill) {
        // `fill` is copied into the handler, which runs later when the dialog appears. The button
        // named "find" starts the search.
        whenShown<FindChannelDialog>([fill](FindChannelDialog* d) {
            fill(d);
            d->findChild<QPushButton*>(QStringLiteral("find"))->click();
        });
        frame.runCommand(command);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() { fixture::resetHooks(); }

    // Name and frequency searches select and show the hit; F3 walks on and
    // wraps to the top once; a search without a hit shows 114 and disables F3.
    void findSelectsHitsAndWraps() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const std::vector<int> used = tvSlots(s, false);
        QVERIFY(used.size() >= 3);
        // a is the second used TV slot and b the last. Both names contain "zq" in some case, but
        // only b's contains it in lower case.
        const int a = used[1], b = used.back();
        setName(s, a, "Zq Alpha");
        setName(s, b, "xzq beta");
        // A free slot with the name never matches.
        const int freeSlot = tvSlots(s, true).front();
        // The free slot's name also contains "ZQ". No search may ever land on it.
        setName(s, freeSlot, "ZQ free");
        // b alone sits on a transponder of a frequency nothing else has;
        // a joins it on the same satellite.
        cf::ListTables& t = *s.mainList;
        const unsigned tp = t.channels[std::size_t(b)].transponderIndex();
        // b's transponder gets frequency 3001 and a is moved onto it, so a frequency search for
        // 3001 hits exactly a and b on that transponder's satellite.
        t.transponders[tp].setFrequency(3001);
        t.channels[std::size_t(a)].setTransponderIndex(tp);
        const int sat = int(t.transponders[tp].satelliteIndex());
        // The edits are counted as the loaded state, so the frame's rows and find data reflect
        // them.
        frame->rebuildAfterLoad(); // the changed list counts as the loaded one
        CRowListView* view = frame->view();

        struct Case {
            const char* what;
            int command;
            std::function<void(FindChannelDialog*)> fill;
            // An entry of -1 means the step must show message 114, select nothing and disable Find
            // next.
            std::vector<int> hits; // the search, then each F3; -1: message 114
        };
        const std::vector<Case> cases{
            {"name without case",
             cf::cmd::FindName,
             [](FindChannelDialog* d) {
                 d->textField()->setText(QStringLiteral("zQ"));
                 d->matchCaseBox()->setChecked(false);
             },
             {a, b, a}},
            {"name with case",
             cf::cmd::FindName,
             [](FindChannelDialog* d) {
                 d->textField()->setText(QStringLiteral("zq"));
                 d->matchCaseBox()->setChecked(true);
             },
             {b, b}},
            {"frequency on all satellites",
             cf::cmd::FindFrequency,
             [](FindChannelDialog* d) {
                 d->frequencyField()->setText(QStringLiteral("3001"));
                 // Index 0 of the satellite list is the all-satellites choice the case name
                 // describes. The F3 order a, b, a shows the wrap to the top.
                 d->satelliteList()->setCurrentIndex(0);
             },
             {a, b, a}},
            {"frequency on another satellite",
             cf::cmd::FindFrequency,
             [sat](FindChannelDialog* d) {
                 d->frequencyField()->setText(QStringLiteral("3001"));
                 // Picks the satellite entry whose data differs from the transponder's satellite,
                 // so 3001 finds nothing there.
                 d->satelliteList()->setCurrentIndex(
                     d->satelliteList()->findData(sat == 0 ? 1 : 0));
             },
             {-1}},
            {"no such name",
             cf::cmd::FindName,
             [](FindChannelDialog* d) { d->textField()->setText(QStringLiteral("NO SUCH")); },
             {-1}},
        };
        for (const Case& c : cases) {
            // History is cleared per case, so message 114 from one case cannot satisfy the next.
            fixture::history().clear();
            for (std::size_t step = 0; step < c.hits.size(); ++step) {
                if (step == 0)
                    search(*frame, c.command, c.fill);
                else
                    frame->runCommand(cf::cmd::FindNext);
                const int hit = c.hits[step];
                const QString where =
                    QStringLiteral("%1, step %2").arg(QLatin1String(c.what)).arg(step);
                if (hit < 0) {
                    // The `where` text names the case and step in a failure, since the loop runs
                    // many checks with the same code.
                    QVERIFY2(fixture::shown(114), qPrintable(where));
                    QVERIFY2(view->selectedRows().empty(), qPrintable(where));
                    QVERIFY2(!frame->action(cf::cmd::FindNext)->isEnabled(), qPrintable(where));
                } else {
                    QVERIFY2(!fixture::shown(114), qPrintable(where));
                    QCOMPARE(view->selectedRows(), std::vector<int>{hit});
                    QVERIFY2(rowVisible(view, hit), qPrintable(where));
                    QVERIFY2(frame->action(cf::cmd::FindNext)->isEnabled(), qPrintable(where));
                }
            }
        }
    }

    // The dialog offers the last values again; a frequency out of range or
    // not a number keeps it open with the message and the focus on the field.
    void findDialogRefusesAndRemembers() {
        auto frame = sampleFrame();
        // The first name search sets the values the dialog must offer again at the end.
        search(*frame, cf::cmd::FindName, [](FindChannelDialog* d) {
            d->textField()->setText(QStringLiteral("Sport"));
            d->matchCaseBox()->setChecked(true);
        });
        struct Refusal {
            const char* text;
            int message;
        };
        // Below-range "2999" gives message 60817 and non-numeric "abc" gives 60816. Each must be
        // the only message in its round.
        for (const Refusal& r : {Refusal{"2999", 60817}, Refusal{"abc", 60816}}) {
            fixture::history().clear();
            bool stayedOpen = false, focused = false;
            whenShown<FindChannelDialog>([&](FindChannelDialog* d) {
                d->frequencyField()->setText(QLatin1String(r.text));
                d->findChild<QPushButton*>(QStringLiteral("find"))->click();
                stayedOpen = d->isVisible();
                focused = d->frequencyField()->hasFocus();
                // The dialog stays open after a refused Find, so the handler must reject it for
                // runCommand to return.
                d->reject();
            });
            frame->runCommand(cf::cmd::FindFrequency);
            QVERIFY(stayedOpen);
            QVERIFY(focused);
            QCOMPARE(fixture::historyIds(), std::vector<int>{r.message});
        }
        bool remembered = false;
        whenShown<FindChannelDialog>([&](FindChannelDialog* d) {
            // The remembered name search comes back in name mode: the text field is shown and the
            // frequency field is hidden.
            remembered = d->textField()->text() == QStringLiteral("Sport") &&
                         d->matchCaseBox()->isChecked() && d->textField()->isVisible() &&
                         !d->frequencyField()->isVisible();
            d->reject();
        });
        frame->runCommand(cf::cmd::FindName);
        QVERIFY(remembered);
    }

    // Groups of the same service on the same transponder: the lines, Edit
    // keeps the line's place, List selects the row, Delete frees the slot.
    void duplicatesDialog() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        cf::ListTables& t = *s.mainList;
        const int a = tvSlots(s, false).front();
        const std::vector<int> freeSlots = tvSlots(s, true);
        QVERIFY(freeSlots.size() >= 3);
        cf::ChannelRecord& head = t.channels[std::size_t(a)];
        // Giving the head a distinct service ID and audio PID keeps other sample channels out of
        // its group.
        head.setServiceId(4321);
        head.setAudioPid(4321);
        // b and c with a free slot between them.
        const int b = freeSlots[0], c = freeSlots[2];
        t.channels[std::size_t(b)] = head;
        t.channels[std::size_t(c)] = head;
        setName(s, b, "Copy B");
        setName(s, c, "Copy C");
        // A different PCR PID does not matter.
        t.channels[std::size_t(c)].setPcrPid(77);
        // The same key in the radio sub-list is no duplicate.
        for (int i = s.tvSlotCount; i < s.channelSlotCount; ++i) {
            if (t.channels[std::size_t(i)].isFree()) {
                t.channels[std::size_t(i)] = head;
                break;
            }
        }
        frame->rebuildAfterLoad(); // the changed list counts as the loaded one
        // The head's name is read after the rebuild, as the dialog shows it.
        const QString headName = QString::fromLatin1(nameOf(s, a));
        const unsigned tp = head.transponderIndex();
        // Satellite number plus one with two digits and frequency with five digits, zero-padded.
        // Example: satellite index 0 at 11836 gives "\t01\t11836".
        const QString tail =
            QStringLiteral("\t%1\t%2")
                .arg(t.transponders[tp].satelliteIndex() + 1, 2, 10, QLatin1Char('0'))
                .arg(t.transponders[tp].frequency(), 5, 10, QLatin1Char('0'));
        // A marker, the row plus one in three digits, the name, then the tail. Example: marker '*'
        // at row 4 gives "*\t005\t" + name + tail.
        auto line = [&](char marker, int row, const QString& name) {
            return QStringLiteral("%1\t%2\t")
                       .arg(QLatin1Char(marker))
                       .arg(row + 1, 3, 10, QLatin1Char('0')) +
                   name + tail;
        };

        // Lines and Edit: renaming the group head keeps its line (now with a
        // blank marker) and what it carries.
        QStringList seen;
        bool buttonsOffFirst = false, editedLine = false;
        whenShown<DuplicatesDialog>([&](DuplicatesDialog* d) {
            saveShot(d, QStringLiteral("duplicates_groups"));
            QTreeWidget* list = d->lines();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const int row = DuplicatesDialog::rowOf(list->topLevelItem(i));
                if (row == a || row == b || row == c)
                    seen << lineText(list->topLevelItem(i));
            }
            // Edit, List and Delete start disabled because no line is current yet.
            buttonsOffFirst = !d->editButton()->isEnabled() && !d->listButton()->isEnabled() &&
                              !d->deleteButton()->isEnabled();
            // Selects a's head line, the one carrying a + 65536, before Edit.
            list->setCurrentItem(lineCarrying(list, a + 65536));
            whenShown<ChannelEditDialog>([](ChannelEditDialog* e) {
                e->nameEdit()->setText(QStringLiteral("Renamed"));
                e->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            d->editButton()->click();
            QTreeWidgetItem* now = list->currentItem();
            // After Edit the same line is still current, carries the same value, stays first and
            // shows the new name with a blank marker.
            editedLine = now && now->data(0, Qt::UserRole).toInt() == a + 65536 &&
                         lineText(now) == line(' ', a, QStringLiteral("Renamed")) &&
                         list->indexOfTopLevelItem(now) == 0;
            d->reject();
        });
        frame->runCommand(cf::cmd::FindDuplicates);
        // The expected lines are a's group (a with '*', then b and c) followed by b's group (b
        // with '*', then c).
        QCOMPARE(seen, (QStringList{line('*', a, headName), line(' ', b, QStringLiteral("Copy B")),
                                    line(' ', c, QStringLiteral("Copy C")),
                                    line('*', b, QStringLiteral("Copy B")),
                                    line(' ', c, QStringLiteral("Copy C"))}));
        QVERIFY(buttonsOffFirst);
        QVERIFY(editedLine);
        QCOMPARE(nameOf(s, a), std::string("Renamed"));
        QCOMPARE(frame->view()->rows().item(a).text(1), std::string("Renamed"));

        // List selects the row in the view and closes the dialog.
        whenShown<DuplicatesDialog>([&](DuplicatesDialog* d) {
            d->lines()->setCurrentItem(lineCarrying(d->lines(), c));
            d->listButton()->click();
        });
        frame->runCommand(cf::cmd::FindDuplicates);
        // List closes the dialog and selects row c in the main view, scrolled into view.
        QCOMPARE(frame->view()->selectedRows(), std::vector<int>{c});
        QVERIFY(rowVisible(frame->view(), c));

        // Delete the group head's line after Yes: the slot is all ones, the
        // row shows a free slot, the rest of the group stays listed.
        s.listModified = false;
        // The answer is queued before the dialog opens, so Delete's confirmation prompt gets Yes
        // without a user.
        GuiPrompter::setNextAnswer(cf::Answer::Yes);
        bool restListed = false;
        whenShown<DuplicatesDialog>([&](DuplicatesDialog* d) {
            QTreeWidget* list = d->lines();
            list->setCurrentItem(lineCarrying(list, b + 65536));
            d->deleteButton()->click();
            // Only b's head line (b + 65536) goes. b's member line and c's line stay listed.
            restListed =
                !lineCarrying(list, b + 65536) && lineCarrying(list, b) && lineCarrying(list, c);
            d->reject();
        });
        frame->runCommand(cf::cmd::FindDuplicates);
        QVERIFY(fixture::shown(180));
        QVERIFY(restListed);
        // The freed slot holds the all-ones record, and its row shows an empty name.
        QVERIFY(t.channels[std::size_t(b)] == cf::ChannelRecord::allOnes());
        QVERIFY(s.listModified);
        QCOMPARE(frame->view()->rows().item(b).text(1), std::string());
    }

    // The lists of a favourites block: counts 2, 0, ..., 0, 2 with entries 5,
    // TV slots + 3, 7 and one beyond the table.
    void favouritesDialog() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const std::uint16_t tv = s.tvSlotCount;
        // List 1 holds entries 5 and tv+3, list 9 holds 7 and 60000, and the lists between are
        // empty.
        s.favourites =
            cf::FavouritesBlock{9, 2, 0, 0, 0, 0, 0, 0, 0, 2, 5, std::uint16_t(tv + 3), 7, 60000};
        // The word count must match the block's size for the block to be read as set up.
        s.favouritesWordCount = std::uint16_t(s.favourites->size());
        const cf::FavouritesBlock before = *s.favourites;
        frame->rebuildAfterLoad(); // the changed list counts as the loaded one
        QVERIFY(frame->action(cf::cmd::FavoriteList)->isEnabled());
        // A favourites line is a four-digit number, a tab and the slot's name. Example: number 6
        // for slot 5 gives "0006\t" + name.
        auto fav = [&](int number, int slot) {
            return QStringLiteral("%1\t").arg(number, 4, 10, QLatin1Char('0')) +
                   QString::fromLatin1(nameOf(s, slot));
        };
        auto lines = [](QTreeWidget* list) {
            QStringList out;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                out << lineText(list->topLevelItem(i));
            return out;
        };
        // Gives the first used radio slot's index within the radio sub-list, or -1 if the sub-list
        // has no used slot.
        const int firstUsedRadio = [&] {
            for (int i = tv; i < s.channelSlotCount; ++i)
                if (!s.mainList->channels[std::size_t(i)].isFree())
                    return i - tv;
            return -1;
        }();
        struct Step {
            bool radio;
            int list;
            QStringList expected;
        };
        const std::vector<Step> steps{
            {false, 0, {fav(6, 5)}},
            {false, 8, {fav(8, 7)}},
            {true, 8, {QStringLiteral("%1\t?").arg(60000 - tv + 1)}},
            {true, 0, {fav(4, tv + 3)}},
            {true, 3, {}},
        };
        QStringList failures;
        bool addFollowsSelection = false;
        whenShown<FavouritesDialog>([&](FavouritesDialog* d) {
            saveShot(d, QStringLiteral("favourites_lists"));
            for (const Step& step : steps) {
                (step.radio ? d->radioButton() : d->tvButton())->click();
                d->listChoice()->setCurrentIndex(step.list);
                // Mismatches are collected instead of checked with QVERIFY, which would only leave
                // this lambda and not fail the test at the right point.
                if (lines(d->favourites()) != step.expected)
                    failures << lines(d->favourites()).join(QLatin1Char('|'));
                const std::vector<int> used = tvSlots(s, false);
                const int firstRow = step.radio ? firstUsedRadio : used.front();
                const QString first = d->allChannels()->topLevelItemCount() > 0
                                          ? lineText(d->allChannels()->topLevelItem(0))
                                          : QString();
                // The all-channels list starts with the first used channel of the chosen sub-list,
                // numbered within it.
                if (first != fav(firstRow + 1, step.radio ? tv + firstRow : firstRow))
                    failures << first;
            }
            // With nothing selected both buttons are off. Selecting one channel turns Add on, and
            // Delete stays off.
            addFollowsSelection = !d->addButton()->isEnabled() && !d->deleteButton()->isEnabled();
            d->allChannels()->topLevelItem(0)->setSelected(true);
            addFollowsSelection = addFollowsSelection && d->addButton()->isEnabled() &&
                                  !d->deleteButton()->isEnabled();
            d->addButton()->click();
            // Cancel drops what the dialog changed.
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        frame->runCommand(cf::cmd::FavoriteList);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(addFollowsSelection);
        // The block and the modified flag are unchanged, so the Add done before Cancel reached
        // nothing in the store.
        QCOMPARE(*s.favourites, before);
        QVERIFY(!s.listModified);
    }

    // The editor: the main list's selection is ready to add, "-------->>"
    // appends it to the chosen list, Up, a drag and Del reorder and delete,
    // OK keeps it all as one undo step that Undo takes back.
    void favouritesEditor() {
        auto frame = sampleFrame();
        cf::ChannelStore& s = frame->store();
        const cf::FavouritesBlock before = *s.favourites;
        const std::vector<int> used = tvSlots(s, false);
        // Rows 0 and 2 of the TV list, selected in the main list.
        frame->workspace().setSelection({used[0], used[2]});
        const std::size_t steps = frame->workspace().history().undoCount();
        const cf::FavouritesContent start = *cf::readFavourites(s);
        // lists[1] is "List 2", the list that Down in the choice box selects.
        const auto list2 = start.lists[1];
        // used[0] must not already be in List 2, or the add would not show in the line count.
        QVERIFY(std::find(list2.begin(), list2.end(), std::uint16_t(used[0])) == list2.end());
        QStringList failures;
        // Failures are collected, because QVERIFY inside the handler would only return from the
        // lambda. They are reported once the dialog has closed.
        const auto check = [&failures](bool ok, const char* what) {
            if (!ok)
                failures << QString::fromLatin1(what);
        };
        const auto lineOf = [](QTreeWidget* list, int i) {
            return list->topLevelItem(i) ? lineText(list->topLevelItem(i)) : QString();
        };
        // The line is scrolled into view first, so the click at its centre lands on the viewport.
        const auto clickLine = [](QTreeWidget* list, int i, Qt::KeyboardModifiers mods = {}) {
            list->scrollToItem(list->topLevelItem(i));
            const QPoint at = list->visualItemRect(list->topLevelItem(i)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, at);
        };
        whenShown<FavouritesDialog>([&](FavouritesDialog* d) {
            QTreeWidget* fav = d->favourites();
            check(d->allChannels()->selectedItems().size() == 2, "main selection preselected");
            QTest::keyClick(d->listChoice(), Qt::Key_Down); // List 2
            check(d->listChoice()->currentIndex() == 1, "list 2 chosen");
            const int n = fav->topLevelItemCount();
            QTest::mouseClick(d->addButton(), Qt::LeftButton);
            check(fav->topLevelItemCount() == n + 2, "two lines added");
            // The two added lines follow row order: used[0] first, then used[2].
            const QString first = lineOf(fav, n), third = lineOf(fav, n + 1);
            check(first.endsWith(QString::fromLatin1(nameOf(s, used[0]))), "added in row order");
            // Again: a channel the list holds is not added twice.
            QTest::mouseClick(d->addButton(), Qt::LeftButton);
            check(fav->topLevelItemCount() == n + 2, "no second copy");
            // Up moves the selected last line above the one before it.
            clickLine(fav, n + 1);
            // The selected line is last, so Up is enabled and Down is not.
            check(d->upButton()->isEnabled() && !d->downButton()->isEnabled(), "up, not down");
            QTest::mouseClick(d->upButton(), Qt::LeftButton);
            check(lineOf(fav, n) == third && lineOf(fav, n + 1) == first, "up swapped them");
            check(fav->topLevelItem(n)->isSelected(), "the moved line stays selected");
            // A drag of line 0 onto the upper half of line 2 puts it before line 2.
            clickLine(fav, 0);
            const QString zero = lineOf(fav, 0), one = lineOf(fav, 1);
            // mimeData returns a new object that the caller owns. It is deleted once both events
            // have been sent.
            QMimeData* mime = fav->model()->mimeData({fav->model()->index(0, 0)});
            const QRect target = fav->visualItemRect(fav->topLevelItem(2));
            QDropEvent drop(QPointF(target.center().x(), target.top() + 2), Qt::MoveAction, mime,
                            Qt::LeftButton, {});
            // A drop goes to the widget that took the drag when it entered.
            QDragEnterEvent enter(drop.position().toPoint(), Qt::MoveAction, mime, Qt::LeftButton,
                                  {});
            QApplication::sendEvent(fav->viewport(), &enter);
            QApplication::sendEvent(fav->viewport(), &drop);
            delete mime;
            check(lineOf(fav, 0) == one && lineOf(fav, 1) == zero, "dragged before line 2");
            // Del on the list deletes the selected line.
            clickLine(fav, 0);
            const QString gone = lineOf(fav, 0);
            const int count = fav->topLevelItemCount();
            QTest::keyClick(fav, Qt::Key_Delete);
            check(fav->topLevelItemCount() == count - 1 && lineOf(fav, 0) != gone, "Del");
            QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        frame->runCommand(cf::cmd::FavoriteList);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const cf::FavouritesContent after = *cf::readFavourites(s);
        // Two lines were added and one original line deleted, so List 2 grew by one.
        QCOMPARE(after.lists[1].size(), list2.size() + 1); // two added, one deleted
        // After Up, used[2] is second to last and used[0] is last.
        QCOMPARE(after.lists[1][after.lists[1].size() - 2], std::uint16_t(used[2]));
        QCOMPARE(after.lists[1].back(), std::uint16_t(used[0]));
        for (std::size_t k = 0; k < after.lists.size(); ++k)
            QVERIFY(k == 1 || after.lists[k] == start.lists[k]);
        QCOMPARE(std::size_t(s.favouritesWordCount), s.favourites->size());
        QVERIFY(s.listModified);
        // All dialog edits form one undo step, named 61820.
        QCOMPARE(frame->workspace().history().undoCount(), steps + 1);
        QCOMPARE(frame->workspace().history().undoName(), 61820);
        // Undo restores the block and clears the modified flag, since the list is back to its
        // loaded state.
        frame->runCommand(cf::cmd::Undo);
        QCOMPARE(*s.favourites, before);
        QVERIFY(!s.listModified);
    }

    // Every dialog in both languages: the texts fit (and, with
    // CHANFORGE_SHOT_DIR, pictures to look at).
    void dialogsInBothLanguages() {
        for (const cf::Lang lang : {cf::Lang::English, cf::Lang::German}) {
            const QString suffix =
                lang == cf::Lang::English ? QStringLiteral("_en") : QStringLiteral("_de");
            auto frame = sampleFrame(lang);
            for (const cf::FindMode mode : {cf::FindMode::Name, cf::FindMode::Frequency}) {
                // Each find dialog is built directly with an empty memory, so both modes show
                // their default fields.
                FindChannelDialog d(lang, mode, cf::FindDialogMemory{},
                                    cf::findSatelliteChoices(frame->store(), lang),
                                    frame->prompter(), frame.get());
                // The dialogs are shown before the fit check and the picture, so they have been
                // laid out.
                d.show();
                // The fit check covers the longer German captions too, which must not be cut.
                checkTextsFit(&d);
                saveShot(&d, (mode == cf::FindMode::Name ? QStringLiteral("find_name")
                                                         : QStringLiteral("find_frequency")) +
                                 suffix);
            }
            DuplicatesDialog dup(*frame, frame.get());
            dup.show();
            checkTextsFit(&dup);
            saveShot(&dup, QStringLiteral("duplicates") + suffix);
            FavouritesDialog fav(*frame, frame.get());
            fav.show();
            checkTextsFit(&fav);
            // The window title follows the frame's language.
            QCOMPARE(fav.windowTitle(), lang == cf::Lang::English ? QStringLiteral("Favorites")
                                                                  : QStringLiteral("Favoriten"));
            saveShot(&fav, QStringLiteral("favourites") + suffix);
        }
    }
};

QTEST_MAIN(FindDuplicatesTest)
#include "find_duplicates_test.moc"
