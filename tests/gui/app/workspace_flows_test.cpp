// The workspace's steps seen through the window, driven by real key and
// mouse events: a header sort is a step of its own that Ctrl+Z takes back
// and Ctrl+Y brings back with its numbers; after "Move channels" or "Swap
// channels" from the context menu the toolbar's Undo and Redo follow the new
// step at once; a paste, a switch to radio, Ctrl+Z and Ctrl+Y show the pasted
// rows where they were pasted.

#include "frame_fixture.h"

#include "core/base/command_ids.h"
#include "core/edit/undo_history.h"
#include "core/view/list_columns.h"
#include "gui/view/row_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace cmd = cf::cmd;

namespace {

// Clicks the item `command` of the next pop-up menu once it is open (its
// exec() runs an event loop of its own).
void clickWhenMenuShown(int command, int triesLeft = 300) {
    // The timer fires 10 ms later, inside the menu's own exec() loop. If no pop-up is active yet,
    // or none of its actions carries `command`, it arms itself again, up to 300 more times, and
    // then stops without clicking anything.
    QTimer::singleShot(10, [command, triesLeft] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions()) {
                // Actions are matched by the command id kept in data() rather than by their text,
                // so the match holds in any menu language.
                if (a->data().toInt() == command) {
                    // actionGeometry is in the menu's coordinates, so its centre is a point that
                    // lands on that item.
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            }
        }
        // At zero no further timer is queued. A menu that never opens then shows up as a failure
        // of the test's own checks, such as the QTRY_VERIFY on the pick mode.
        if (triesLeft > 0)
            clickWhenMenuShown(command, triesLeft - 1);
    });
}

QPoint rowPoint(CRowListView& view, int row) {
    // The x of 60 is a fixed point inside the row, and y is the row's vertical centre in viewport
    // coordinates. For example, a row at viewport y 40 that is 20 high gives (60, 50). The row
    // must be laid out for rowViewportPosition to mean anything.
    return {60, view.rowViewportPosition(row) + view.rowHeight(row) / 2};
}

void clickRow(CRowListView& view, int row) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rowPoint(view, row));
}

// The mouse is pressed on `from`, moved once on the same spot, then moved one row at a time until
// it reaches `to`, and released there. From 6 to 0 it passes rows 5, 4, 3, 2, 1 and 0. The loop
// stops only when r equals `to`, so callers pass two different rows.
void dragRow(CRowListView& view, int from, int to) {
    QWidget* vp = view.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, rowPoint(view, from));
    QTest::mouseMove(vp, rowPoint(view, from));
    const int step = to > from ? 1 : -1;
    for (int r = from + step;; r += step) {
        QTest::mouseMove(vp, rowPoint(view, r));
        if (r == to)
            break;
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, rowPoint(view, to));
}

void clickHeader(CRowListView& view, int logicalColumn) {
    QHeaderView* header = view.horizontalHeader();
    // Header sections are placed by visual index, so the logical column is first mapped through
    // the list's column map. The click lands 5 px inside the section's left edge, at half the
    // header's height.
    const int v = view.rows().columns().visible(logicalColumn);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(v) + 5, header->height() / 2));
}

// The key goes with Control held to the frame's list view, the widget that shownFrame gives focus.
void ctrl(CMainFrame& frame, Qt::Key key) {
    QTest::keyClick(frame.view(), key, Qt::ControlModifier);
}

// Gathers each row's label in display order, so a whole numbering can be compared before and after
// Undo or Redo.
std::vector<int> labels(const CRowListView& view) {
    std::vector<int> out;
    for (int r = 0; r < view.rows().rowCount(); ++r)
        out.push_back(view.rows().label(r));
    return out;
}

// Returns the toolbar widget made for the frame's action, so the checks see the button's own
// enabled state.
QWidget* button(CMainFrame& frame, int command) {
    return frame.toolBar()->widgetForAction(frame.action(command));
}

} // namespace

class WorkspaceFlowsTest : public QObject {
    Q_OBJECT

private:
    fixture::Frames frames_;

    // A frame on the screen, active, showing the sample list.
    std::unique_ptr<CMainFrame> shownFrame(const char* ini) {
        auto frame = frames_.makeSample(ini);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            return nullptr;
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame.get()))
            return nullptr;
        frame->view()->setFocus();
        return frame;
    }

    // Callers copy this into a local vector as a snapshot, then compare it with the list after
    // later steps.
    static const std::vector<cf::ChannelRecord>& channels(CMainFrame& f) {
        return f.store().mainList->channels;
    }
    // The text holds the & mnemonic and the tab-separated shortcut, as in "Und&o Move\tCtrl+Z", so
    // the checks compare it in full.
    static QString text(CMainFrame& f, int id) { return f.action(id)->text(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(frames_.valid()); }
    void init() {
        // Each test starts with reset hooks and an empty clipboard, so a copy made in one test
        // cannot feed a paste in another.
        fixture::resetHooks();
        QGuiApplication::clipboard()->clear();
    }

    void headerSortIsAStepOfItsOwn() {
        auto frame = shownFrame("sort.ini");
        QVERIFY(frame);
        // Sorting of the main list by header is switched on and pushed to the view before any
        // clicks.
        frame->settings().sortMainList = 1;
        frame->syncViewOptions();
        CRowListView& view = *frame->view();

        // The drag from row 6 to the top first makes a Move step, so undoing the sort has a known
        // earlier state to return to.
        dragRow(view, 6, 0);
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Move\tCtrl+Z"));
        const std::vector<cf::ChannelRecord> moved = channels(*frame);

        clickHeader(view, cf::ColName);
        // The sort reorders the stored records themselves and sets numbersUnsorted, so the channel
        // vector no longer matches `moved`.
        QVERIFY(frame->store().numbersUnsorted);
        QVERIFY(channels(*frame) != moved);
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Sort by Column\tCtrl+Z"));
        const std::vector<cf::ChannelRecord> sorted = channels(*frame);
        const std::vector<int> sortedLabels = labels(view);

        // Ctrl+Z must give back exactly the moved order and clear numbersUnsorted. Row 4 carrying
        // label 5 shows the numbers are in sequence again.
        ctrl(*frame, Qt::Key_Z);
        QCOMPARE(channels(*frame), moved);
        QVERIFY(!frame->store().numbersUnsorted);
        QCOMPARE(view.rows().label(4), 5);
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Move\tCtrl+Z"));

        // Ctrl+Y must restore the sorted records and their labels. The first model cell showing
        // the first label as text checks that the model follows the store too.
        ctrl(*frame, Qt::Key_Y);
        QCOMPARE(channels(*frame), sorted);
        QVERIFY(frame->store().numbersUnsorted);
        QCOMPARE(labels(view), sortedLabels);
        QCOMPARE(view.model()->index(0, 0).data().toString(),
                 QString::number(sortedLabels.front()));
    }

    void toolbarFollowsARowPick() {
        // The same flow runs for both commands, each on a fresh frame with its own ini file.
        for (const int command : {cmd::MoveChannels, cmd::SwapChannels}) {
            auto frame = shownFrame(command == cmd::MoveChannels ? "move.ini" : "swap.ini");
            QVERIFY(frame);
            CRowListView& view = *frame->view();
            // A step taken back, so that Redo has something to do.
            clickRow(view, 2);
            // Deleting row 2 and taking it back leaves Undo empty and Redo armed, so the pick step
            // below must both enable Undo and clear Redo.
            QTest::keyClick(&view, Qt::Key_Delete);
            ctrl(*frame, Qt::Key_Z);
            QVERIFY(!button(*frame, cmd::Undo)->isEnabled());
            QVERIFY(button(*frame, cmd::Redo)->isEnabled());

            const std::vector<cf::ChannelRecord> before = channels(*frame);
            // The timer is armed before the right click because the context menu's exec() blocks
            // until an item is chosen.
            clickWhenMenuShown(command);
            QTest::mouseClick(view.viewport(), Qt::RightButton, {}, rowPoint(view, 1));
            // After the menu item the view waits in a pick mode for a target row. QTRY_VERIFY
            // keeps processing events until that mode is set.
            QTRY_VERIFY(view.rowPickMode() != cf::RowPickMode::None);
            clickRow(view, 4);

            // Clicking row 4 as the target must carry out the step and end the pick mode at once.
            // The buttons are then checked with no waiting, so the toolbar has to update within
            // that click.
            QVERIFY(view.rowPickMode() == cf::RowPickMode::None);
            QVERIFY(channels(*frame) != before);
            QVERIFY(button(*frame, cmd::Undo)->isEnabled());
            QVERIFY(!button(*frame, cmd::Redo)->isEnabled());
            QCOMPARE(text(*frame, cmd::Undo), command == cmd::MoveChannels
                                                  ? QStringLiteral("Und&o Move\tCtrl+Z")
                                                  : QStringLiteral("Und&o Swap\tCtrl+Z"));
        }
    }

    void redoShowsThePastedRows() {
        auto frame = shownFrame("paste.ini");
        QVERIFY(frame);
        CRowListView& view = *frame->view();
        // Row 5 is copied and the paste is made with row 1 selected.
        clickRow(view, 5);
        ctrl(*frame, Qt::Key_C);
        clickRow(view, 1);
        ctrl(*frame, Qt::Key_V);
        QCOMPARE(text(*frame, cmd::Undo), QStringLiteral("Und&o Paste\tCtrl+Z"));
        const std::vector<cf::ChannelRecord> pasted = channels(*frame);
        const std::vector<int> selected = view.selectedRows();
        const QString pastedName = view.model()->index(2, 1).data().toString();
        // The checks expect the pasted row at model row 2 with the same column-1 text as row 6.
        QCOMPARE(pastedName, view.model()->index(6, 1).data().toString());

        // Ctrl+R switches to radio. The following Ctrl+Z must both leave radio and take back the
        // paste.
        ctrl(*frame, Qt::Key_R);
        QVERIFY(frame->store().radioShown);
        ctrl(*frame, Qt::Key_Z);
        QVERIFY(!frame->store().radioShown);
        QVERIFY(channels(*frame) != pasted);

        // Redo must return to the TV list, with the Tv action checked and one model row per TV
        // slot. It must also restore the pasted records, the name at row 2 and the selection that
        // followed the paste.
        ctrl(*frame, Qt::Key_Y);
        QVERIFY(!frame->store().radioShown);
        QVERIFY(frame->action(cmd::Tv)->isChecked());
        QCOMPARE(channels(*frame), pasted);
        QCOMPARE(view.model()->rowCount(), int(frame->store().tvSlotCount));
        QCOMPARE(view.model()->index(2, 1).data().toString(), pastedName);
        QCOMPARE(view.selectedRows(), selected);
    }
};

QTEST_MAIN(WorkspaceFlowsTest)
#include "workspace_flows_test.moc"
