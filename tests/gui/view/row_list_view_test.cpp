// Offscreen tests of the channel list view: drag and drop, the row pick mode,
// context menu states, double clicks, keys, header clicks, column selection
// and widths, and the painting of cut texts, red rows, the selection and the
// focus frame.

#include "gui/view/row_list_view.h"

#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/recording_prompter.h"
#include "core/ui/settings_store.h"
#include "gui/view/row_list_model.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace cmd = cf::cmd;

namespace {

// Hands the workspace's notices to the view, as the main frame does.
class ViewHost : public cf::ListHost {
public:
    CRowListView* view = nullptr;
    void listReplaced() override { view->showNewRows(); }
    void rowsChanged(int first, int last) override { view->refreshRows(first, last); }
    void selectRows(const std::vector<int>& rows, int current) override {
        view->selectRows(rows, current);
    }
    void cancelGestures() override { view->endGestures(); }
    void showRow(int row) override { view->scrollToRowAndFocus(row); }
    void columnsChanged() override { view->applyColumnSelection(); }
    void documentChanged() override { view->updateSortIndicator(); }
};

// A view on a workspace of its own, showing a main list of `tvSlots` TV
// channels (service id = slot + 1000, name "Channel <slot>") and four radio
// slots, all on one satellite transponder; the slots in `freeSlots` are free.
struct Fixture {
    cf::RecordingPrompter prompter;
    ViewHost host;
    cf::MemoryClipboard clipboard;
    cf::Workspace ws{prompter, host, clipboard};
    cf::ChannelStore& store = ws.store();
    std::unique_ptr<CRowListView> view;

    explicit Fixture(int tvSlots, std::vector<int> freeSlots = {}, int height = 320) {
        store.tvSlotCount = static_cast<std::uint16_t>(tvSlots);
        store.radioSlotCount = 4;
        store.channelSlotCount = static_cast<std::uint16_t>(tvSlots + 4);
        store.transponderCount = 2;
        store.satelliteCount = 1;
        cf::ListTables t;
        t.satellites.resize(1);
        cf::encodeName("Astra", t.satellites[0].name(), false);
        t.satellites[0].setPosition(192);
        t.transponders.resize(2);
        t.transponders[0].setFrequency(11494);
        t.transponders[0].setSymbolRate(22000);
        t.transponders[1].setVacant(true);
        t.channels.resize(store.channelSlotCount);
        for (int i = 0; i < store.channelSlotCount; ++i) {
            cf::ChannelRecord& c = t.channels[static_cast<std::size_t>(i)];
            cf::encodeName("Channel " + std::to_string(i), c.name(), false);
            c.setServiceId(1000 + static_cast<unsigned>(i));
            c.setVideoPid(100);
            c.setAudioPid(101);
        }
        for (int s : freeSlots)
            t.channels[static_cast<std::size_t>(s)] = cf::ChannelRecord::allOnes();
        store.mainList = t;
        store.shown = cf::ShownList::Main;
        store.listLoaded = true;

        view = std::make_unique<CRowListView>(ws);
        host.view = view.get();
        view->resize(760, height);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        ws.adoptStore();
    }

    // Changes the options the workspace fills its rows with.
    template <typename Change> void options(Change change) {
        cf::ViewOptions o = ws.options();
        change(o);
        ws.setOptions(o);
    }
    // Shows the update list, a copy of the main list.
    void showUpdateList() {
        store.updateList = store.mainList;
        (void)ws.run(cmd::UpdateList);
    }
    // "Move channels" / "Swap channels" chosen for a row.
    void startPick(int command, int row) {
        ws.setCurrentRow(row);
        (void)ws.run(command);
    }
    std::size_t steps() const { return ws.history().undoCount(); }

    unsigned sid(int slot) const {
        return store.shownList()->channels[static_cast<std::size_t>(slot)].serviceId();
    }
    std::vector<unsigned> sids(int count) const {
        std::vector<unsigned> out;
        for (int i = 0; i < count; ++i)
            out.push_back(sid(i));
        return out;
    }
    static std::vector<unsigned> inOrder(int count) {
        std::vector<unsigned> out;
        for (int i = 0; i < count; ++i)
            out.push_back(1000u + unsigned(i));
        return out;
    }
    QPoint rowPoint(int row) const {
        return {60, view->rowViewportPosition(row) + view->rowHeight(row) / 2};
    }
    QWidget* vp() const { return view->viewport(); }

    // Press on one row, move over the rows in between, release on the last point.
    void drag(int fromRow, const std::vector<QPoint>& path) {
        QTest::mousePress(vp(), Qt::LeftButton, {}, rowPoint(fromRow));
        QTest::mouseMove(vp(), rowPoint(fromRow));
        for (const QPoint& p : path)
            QTest::mouseMove(vp(), p);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, path.back());
    }
    std::vector<QPoint> rowsPath(int fromRow, int toRow) const {
        std::vector<QPoint> path;
        const int step = toRow > fromRow ? 1 : -1;
        for (int r = fromRow + step;; r += step) {
            path.push_back(rowPoint(r));
            if (r == toRow)
                break;
        }
        return path;
    }
    QString cellText(int row, int logicalColumn) const {
        const int v = view->rows().columns().visible(logicalColumn);
        return view->model()->index(row, v).data().toString();
    }
    void clickHeader(int logicalColumn) const {
        QHeaderView* header = view->horizontalHeader();
        const int v = view->rows().columns().visible(logicalColumn);
        const QPoint p(header->sectionViewportPosition(v) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
    }
};

struct MenuState {
    std::vector<int> enabled, disabled;
};

MenuState menuState(QMenu* menu) {
    MenuState s;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu() != nullptr)
                walk(a->menu());
            else if (!a->isSeparator())
                (a->isEnabled() ? s.enabled : s.disabled).push_back(a->data().toInt());
        }
    };
    walk(menu);
    std::sort(s.enabled.begin(), s.enabled.end());
    std::sort(s.disabled.begin(), s.disabled.end());
    return s;
}

// Fraction of pixels in a rectangle that match a predicate.
template <typename Pred> double share(const QImage& img, const QRect& r, Pred pred) {
    int hits = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++total)
            hits += pred(img.pixelColor(x, y)) ? 1 : 0;
    return total ? double(hits) / total : 0.0;
}

// What the window shows now: its backing store after the pending repaints,
// not a fresh rendering, so that parts left unpainted show their old pixels.
// Cut to the view's viewport.
QImage viewportOnScreen(CRowListView& view) {
    QTest::qWait(20);
    QApplication::processEvents();
    const QImage window =
        QGuiApplication::primaryScreen()->grabWindow(view.window()->winId()).toImage();
    const QPoint origin = view.viewport()->mapTo(view.window(), QPoint(0, 0));
    return window.copy(QRect(origin, view.viewport()->size()));
}

} // namespace

class RowListViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Drag and drop ------------------------------------------------------

    void dragFifthOntoSecondEndsInThirdSlot() {
        Fixture f(12);
        f.drag(5, f.rowsPath(5, 2));
        QCOMPARE(f.sid(3), 1005u);
        QCOMPARE(f.sid(4), 1003u);
        QCOMPARE(f.sid(5), 1004u);
        QVERIFY(f.store.listModified);
        QCOMPARE(f.steps(), std::size_t{1});
        QCOMPARE(f.ws.history().undoName(), cf::undostep::Move);
        QVERIFY(f.view->dragState() == CRowListView::DragState::Idle);
        // The texts follow the records, the numbers stay in row order.
        QCOMPARE(f.cellText(3, cf::ColName), QString("Channel 5"));
        QCOMPARE(f.cellText(3, cf::ColNumber), QString("4"));
        QCOMPARE(f.view->rows().label(3), 4);
        QCOMPARE(f.view->selectedRows(), std::vector<int>{3});
    }

    void dragSecondOntoFifthEndsInFifthSlot() {
        Fixture f(12);
        f.drag(2, f.rowsPath(2, 5));
        QCOMPARE(f.sid(5), 1002u);
        QCOMPARE(f.sid(2), 1003u);
        QCOMPARE(f.cellText(5, cf::ColName), QString("Channel 2"));
    }

    void dropBelowTheLastRowPutsTheChannelFirst() {
        Fixture f(8);
        const QPoint below(60, f.view->rowViewportPosition(7) + 3 * f.view->rowHeight(7));
        QCOMPARE(f.view->rowAt(below.y()), -1);
        std::vector<QPoint> path = f.rowsPath(5, 7);
        path.push_back(below);
        f.drag(5, path);
        QCOMPARE(f.sid(0), 1005u);
        QCOMPARE(f.sid(1), 1000u);
        QCOMPARE(f.cellText(0, cf::ColName), QString("Channel 5"));
    }

    void releaseOnTheSourceRowMovesNothing() {
        Fixture f(12);
        f.drag(5, {f.rowPoint(6), f.rowPoint(5)});
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        QVERIFY(!f.store.listModified);
    }

    // Rows 2, 5 and 7 picked with clicks and Ctrl+clicks; dragging row 5
    // onto row 9 takes all three there in their order, as one undo step,
    // and they stay selected.
    void dragOfSelectedRowsMovesThemAsOneBlock() {
        Fixture f(12);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        for (int r : {5, 7})
            QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ControlModifier, f.rowPoint(r));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{2, 5, 7}));

        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(5));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{2, 5, 7})); // the press keeps them
        QTest::mouseMove(f.vp(), f.rowPoint(5));
        for (const QPoint& p : f.rowsPath(5, 9))
            QTest::mouseMove(f.vp(), p);
        QVERIFY(f.view->dragState() == CRowListView::DragState::Dragging);
        // The line under row 9 shows where they land.
        QCOMPARE(f.view->dropLineY(), f.view->rowViewportPosition(9) + f.view->rowHeight(9) - 1);
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(9));
        QCOMPARE(f.view->dropLineY(), -1);

        const std::vector<unsigned> moved{1000, 1001, 1003, 1004, 1006, 1008,
                                          1009, 1002, 1005, 1007, 1010, 1011};
        QCOMPARE(f.sids(12), moved);
        QCOMPARE(f.cellText(7, cf::ColName), QString("Channel 2"));
        QCOMPARE(f.cellText(7, cf::ColNumber), QString("8"));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{7, 8, 9}));
        QCOMPARE(f.view->currentIndex().row(), 8); // the row the drag started on
        QCOMPARE(f.steps(), std::size_t{1});
        QCOMPARE(f.ws.history().undoName(), cf::undostep::Move);
        (void)f.ws.run(cmd::Undo);
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
    }

    // Over its own rows a contiguous block would not move: no line, and a
    // release there changes nothing. A click without a drag on one of the
    // selected rows selects it alone.
    void aBlockShowsNoLineWhereItWouldNotMove() {
        Fixture f(12);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(3));
        QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.rowPoint(4));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{3, 4}));

        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(4));
        QTest::mouseMove(f.vp(), f.rowPoint(4));
        QTest::mouseMove(f.vp(), f.rowPoint(3));
        QVERIFY(f.view->dragState() == CRowListView::DragState::Dragging);
        QCOMPARE(f.view->dropLineY(), -1);
        QTest::mouseMove(f.vp(), f.rowPoint(2)); // after row 2: where the block is
        QCOMPARE(f.view->dropLineY(), -1);
        QTest::mouseMove(f.vp(), f.rowPoint(1));
        QCOMPARE(f.view->dropLineY(), f.view->rowViewportPosition(1) + f.view->rowHeight(1) - 1);
        QTest::mouseMove(f.vp(), f.rowPoint(3));
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(3));
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        QVERIFY(!f.store.listModified);
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{3, 4}));

        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(4));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{4}));
    }

    void noDragOnTheUpdateListOrWithUnsortedNumbers() {
        for (const bool updateList : {true, false}) {
            Fixture f(12);
            if (updateList) {
                f.showUpdateList();
            } else {
                f.store.numbersUnsorted = true;
            }
            QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(5));
            QVERIFY(f.view->dragState() == CRowListView::DragState::Idle);
            for (const QPoint& p : f.rowsPath(5, 2))
                QTest::mouseMove(f.vp(), p);
            QVERIFY(f.view->dragState() == CRowListView::DragState::Idle);
            QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
            QCOMPARE(f.sids(12), Fixture::inOrder(12));
            QVERIFY(!f.store.listModified);
        }
    }

    void draggingAtTheEdgesScrollsOneRow() {
        Fixture f(80, {}, 200);
        QScrollBar* bar = f.view->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        const int lastVisible = f.view->rowAt(f.vp()->height() - 1);
        QVERIFY(lastVisible > 2);
        // Reaching the last visible row makes the next one visible.
        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(1));
        QTest::mouseMove(f.vp(), f.rowPoint(1));
        for (int r = 2; r <= lastVisible; ++r)
            QTest::mouseMove(f.vp(), f.rowPoint(r));
        QVERIFY(f.view->dragState() == CRowListView::DragState::Dragging);
        QVERIFY(bar->value() > 0);
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {},
                            f.rowPoint(f.view->rowAt(f.vp()->height() / 2)));

        // Over the top visible row (not row 0) the list scrolls up by one.
        f.view->scrollToBottom();
        const int top = f.view->topRow();
        QVERIFY(top > 10);
        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(top + 2));
        QTest::mouseMove(f.vp(), f.rowPoint(top + 2));
        QTest::mouseMove(f.vp(), f.rowPoint(top + 1));
        QTest::mouseMove(f.vp(), f.rowPoint(top));
        QCOMPARE(f.view->topRow(), top - 1);
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(f.view->topRow() + 3));
    }

    // The frame ends gestures before an operation changes the list under them.
    void endGesturesStopsADragAndThePickMode() {
        Fixture f(12);
        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(5));
        QTest::mouseMove(f.vp(), f.rowPoint(5));
        QTest::mouseMove(f.vp(), f.rowPoint(4));
        QVERIFY(f.view->dragState() == CRowListView::DragState::Dragging);
        QVERIFY(f.vp()->testAttribute(Qt::WA_SetCursor)); // the move cursor
        f.view->endGestures();
        QVERIFY(f.view->dragState() == CRowListView::DragState::Idle);
        QVERIFY(!f.vp()->testAttribute(Qt::WA_SetCursor));
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        QCOMPARE(f.sids(12), Fixture::inOrder(12));

        f.startPick(cmd::MoveChannels, 5);
        f.ws.endRowPick();
        QVERIFY(f.view->rowPickMode() == cf::RowPickMode::None);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        QVERIFY(!f.store.listModified);
    }

    // --- Row pick mode ------------------------------------------------------

    void pickModeMoves() {
        Fixture f(12);
        f.startPick(cmd::MoveChannels, 5);
        QTest::mouseMove(f.vp(), f.rowPoint(3));
        QVERIFY(f.vp()->testAttribute(Qt::WA_SetCursor)); // the move cursor is shown
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        QVERIFY(f.view->rowPickMode() == cf::RowPickMode::None);
        QVERIFY(!f.vp()->testAttribute(Qt::WA_SetCursor)); // previous cursor back
        QCOMPARE(f.sid(3), 1005u);
        QVERIFY(f.store.listModified);
        QCOMPARE(f.cellText(3, cf::ColName), QString("Channel 5"));
        QVERIFY(f.view->dragState() == CRowListView::DragState::Idle);
    }

    void pickModeSwaps() {
        Fixture f(8);
        f.startPick(cmd::SwapChannels, 5);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        QVERIFY(f.view->rowPickMode() == cf::RowPickMode::None);
        QCOMPARE(f.sid(2), 1005u);
        QCOMPARE(f.sid(5), 1002u);
        QCOMPARE(f.cellText(2, cf::ColName), QString("Channel 5"));
        QCOMPARE(f.cellText(5, cf::ColName), QString("Channel 2"));
        QVERIFY(f.store.listModified);
        QVERIFY(f.prompter.messages.empty());

        // A click on the source row itself, or below the last row, only ends the mode.
        const std::size_t steps = f.steps();
        const auto swapped = f.sids(8);
        const QPoint below(60, f.view->rowViewportPosition(7) + 3 * f.view->rowHeight(7));
        QCOMPARE(f.view->rowAt(below.y()), -1);
        for (const QPoint& p : {f.rowPoint(5), below}) {
            f.startPick(cmd::SwapChannels, 5);
            QTest::mouseClick(f.vp(), Qt::LeftButton, {}, p);
            QVERIFY(f.view->rowPickMode() == cf::RowPickMode::None);
        }
        QCOMPARE(f.sids(8), swapped);
        QCOMPARE(f.steps(), steps);
    }

    void rightClickOnlyEndsThePickMode() {
        Fixture f(12);
        f.startPick(cmd::MoveChannels, 5);
        QTest::mousePress(f.vp(), Qt::RightButton, {}, f.rowPoint(2));
        QTest::mouseRelease(f.vp(), Qt::RightButton, {}, f.rowPoint(2));
        QVERIFY(f.view->rowPickMode() == cf::RowPickMode::None);
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
    }

    // --- Context menu -------------------------------------------------------

    void contextMenuEnableStates() {
        Fixture f(12, {4});
        const MenuState used = menuState(f.view->buildContextMenu(3).get());
        QVERIFY(used.disabled.empty());
        QCOMPARE(used.enabled,
                 (std::vector<int>{cmd::NewChannel, cmd::EditChannel, cmd::SwitchToChannel,
                                   cmd::DeleteChannel, cmd::MoveChannels, cmd::SwapChannels,
                                   cmd::RowTransponderList}));

        const MenuState freeSlot = menuState(f.view->buildContextMenu(4).get());
        QCOMPARE(freeSlot.disabled,
                 (std::vector<int>{cmd::EditChannel, cmd::DeleteChannel, cmd::RowTransponderList}));

        f.store.numbersUnsorted = true;
        const MenuState unsorted = menuState(f.view->buildContextMenu(3).get());
        QCOMPARE(unsorted.disabled, (std::vector<int>{cmd::MoveChannels, cmd::SwapChannels}));

        f.store.numbersUnsorted = false;
        f.showUpdateList();
        const MenuState update = menuState(f.view->buildContextMenu(4).get());
        QCOMPARE(update.enabled,
                 (std::vector<int>{cmd::ShowDifferencesName, cmd::ShowDifferencesFrequency}));
        QVERIFY(update.disabled.empty());
    }

    // --- Double clicks and keys ---------------------------------------------

    void doubleClicksAndKeys() {
        Fixture f(12, {4});
        QSignalSpy commands(f.view.get(), &CRowListView::rowCommand);
        QSignalSpy switches(f.view.get(), &CRowListView::switchToChannelNumber);

        QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(3));
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::EditChannel);
        QCOMPARE(f.view->currentRow(), 3);

        QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(4)); // free slot: no editing
        QCOMPARE(commands.count(), 0);

        QTest::mouseDClick(f.vp(), Qt::RightButton, {}, f.rowPoint(6));
        QCOMPARE(switches.count(), 1);
        QCOMPARE(switches.takeFirst().at(0).toInt(), 7);
        QCOMPARE(f.view->currentRow(), 6);
        QCOMPARE(commands.count(), 0);

        f.view->setFocus();
        f.view->selectRow(2);
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::EditChannel);
        QCOMPARE(f.view->currentRow(), 2);

        f.view->selectRow(5);
        QTest::keyClick(f.view.get(), Qt::Key_Enter, Qt::ControlModifier);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::SwitchToChannel);
        QCOMPARE(f.view->currentRow(), 5);

        // No row selected (as after Ctrl+Home): Enter acts on the row with
        // the focus frame.
        f.view->clearSelection();
        QTest::keyClick(f.view.get(), Qt::Key_Home, Qt::ControlModifier);
        f.view->clearSelection();
        QVERIFY(f.view->selectedRows().empty());
        QCOMPARE(f.view->currentIndex().row(), 0);
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::EditChannel);
        QCOMPARE(f.view->currentRow(), 0);
        QTest::keyClick(f.view.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::SwitchToChannel);

        // Two selected rows: neither key does anything.
        f.view->selectRow(5);
        f.view->selectionModel()->select(f.view->model()->index(7, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{5, 7}));
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QTest::keyClick(f.view.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(commands.count(), 0);

        // On the update list the same gestures show differences.
        f.showUpdateList();
        QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(4));
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::ShowDifferencesName);
        f.view->selectRow(1);
        QTest::keyClick(f.view.get(), Qt::Key_Return);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.takeFirst().at(0).toInt(), cmd::ShowDifferencesName);
    }

    // --- Header clicks ------------------------------------------------------

    // Keyed columns sort the whole sub-list, taking the selection, the focus
    // and the number labels along; every other click beeps and changes nothing.
    void headerClicksSortOnlyKeyedColumns() {
        Fixture f(12);
        f.view->selectRow(10);      // "Channel 10"
        f.clickHeader(cf::ColName); // main list without "SortMainList": beep
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        f.options([](cf::ViewOptions& o) { o.sortMainList = true; });
        f.clickHeader(cf::ColAudioPid); // "APID" has no key: beep
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        QVERIFY(!f.store.listModified);

        f.clickHeader(cf::ColName); // "Channel 0", "Channel 1", "Channel 10", ...
        const std::vector<unsigned> byName{1000, 1001, 1010, 1011, 1002, 1003,
                                           1004, 1005, 1006, 1007, 1008, 1009};
        QCOMPARE(f.sids(12), byName);
        QCOMPARE(f.cellText(2, cf::ColNumber), QString("11"));
        QCOMPARE(f.cellText(2, cf::ColName), QString("Channel 10"));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{2}));
        QVERIFY(f.store.numbersUnsorted && f.store.listModified);
        QVERIFY(f.prompter.messages.empty());
        QCOMPARE(f.ws.history().undoName(), cf::undostep::SortByColumn);

        f.clickHeader(cf::ColNumber); // back into the order of the numbers
        QCOMPARE(f.sids(12), Fixture::inOrder(12));
        QCOMPARE(f.cellText(2, cf::ColNumber), QString("3"));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{10}));
        QVERIFY(!f.store.numbersUnsorted);
    }

    // The arrow sits on the column the list was sorted by, pointing the way
    // the sort went (ascending), until another command changes the order or
    // another sub-list is shown; a click that does not sort does not move it.
    void headerArrowShowsTheSortUntilTheOrderChanges() {
        Fixture f(12);
        QHeaderView* header = f.view->horizontalHeader();
        const auto arrowOn = [&](int logicalColumn) {
            return header->isSortIndicatorShown() &&
                   header->sortIndicatorSection() ==
                       f.view->rows().columns().visible(logicalColumn) &&
                   header->sortIndicatorOrder() == Qt::AscendingOrder;
        };
        QVERIFY(!header->isSortIndicatorShown());
        f.clickHeader(cf::ColName); // "SortMainList" off: no sort, no arrow
        QVERIFY(!header->isSortIndicatorShown());
        f.options([](cf::ViewOptions& o) {
            o.sortMainList = true;
            o.sortNumbers = true;
        });
        f.clickHeader(cf::ColName);
        QVERIFY(arrowOn(cf::ColName));
        f.clickHeader(cf::ColName); // again: the same sort, the same way
        QVERIFY(arrowOn(cf::ColName));
        f.clickHeader(cf::ColAudioPid); // no key: a beep
        QVERIFY(arrowOn(cf::ColName));
        // Copying leaves the order alone.
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(1));
        (void)f.ws.run(cmd::Copy);
        QVERIFY(arrowOn(cf::ColName));

        f.drag(5, f.rowsPath(5, 2));
        QVERIFY(!header->isSortIndicatorShown());

        f.clickHeader(cf::ColFrequency);
        QVERIFY(arrowOn(cf::ColFrequency));
        f.options([](cf::ViewOptions& o) { o.screenMask = 0x7FF & ~(1u << cf::ColFrequency); });
        QVERIFY(!header->isSortIndicatorShown()); // its column is hidden
        f.options([](cf::ViewOptions& o) { o.screenMask = 0x7FF; });
        QVERIFY(arrowOn(cf::ColFrequency));
        (void)f.ws.run(cmd::Radio);
        QVERIFY(!header->isSortIndicatorShown());
        (void)f.ws.run(cmd::Tv);
        QVERIFY(!header->isSortIndicatorShown());
    }

    // --- Type-ahead ---------------------------------------------------------

    // Letters go to the next channel whose name starts with them, digits to
    // a channel number; keys within a second make one prefix, Backspace
    // shortens it, keys with Ctrl are no text.
    void typingJumpsToNamesAndNumbers() {
        Fixture f(30);
        const auto rename = [&](int slot, const char* latin1) {
            cf::encodeName(latin1, f.store.mainList->channels[std::size_t(slot)].name(), false);
        };
        rename(7, "\xD6ko Kanal");
        rename(9, "Welt");
        rename(20, "Wetter");
        f.ws.host().rowsChanged(0, 29);
        std::chrono::milliseconds now{0};
        f.view->setTypeAheadClock([&now] { return now; });
        const auto later = [&](int ms) { now += std::chrono::milliseconds(ms); };
        const auto selected = [&] { return f.view->selectedRows(); };
        using Rows = std::vector<int>;

        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(0));
        QTest::keyClick(f.view.get(), Qt::Key_W);
        QCOMPARE(selected(), Rows{9});
        QCOMPARE(f.view->currentIndex().row(), 9);
        later(100);
        QTest::keyClick(f.view.get(), Qt::Key_E); // "we": Welt still
        QCOMPARE(selected(), Rows{9});
        later(100);
        QTest::keyClick(f.view.get(), Qt::Key_T); // "wet"
        QCOMPARE(selected(), Rows{20});
        later(100);
        QTest::keyClick(f.view.get(), Qt::Key_Backspace); // "we"
        later(100);
        QTest::keyClick(f.view.get(), Qt::Key_L); // "wel"
        QCOMPARE(selected(), Rows{9});

        later(1500);
        QTest::sendKeyEvent(QTest::Click, f.view.get(), Qt::Key_Odiaeresis,
                            QString::fromUtf8("\xC3\xB6"), Qt::NoModifier);
        QCOMPARE(selected(), Rows{7});

        later(1500);
        QTest::keyClicks(f.view.get(), QStringLiteral("25"));
        QCOMPARE(selected(), Rows{24});
        later(1500);
        QTest::keyClick(f.view.get(), Qt::Key_1);
        QCOMPARE(selected(), Rows{0});
        later(100);
        QTest::keyClick(f.view.get(), Qt::Key_2);
        QCOMPARE(selected(), Rows{11});

        later(1500);
        QTest::keyClick(f.view.get(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(selected(), Rows{11});
        QVERIFY(!f.store.listModified);
    }

    // --- Rows refreshed from the store --------------------------------------

    void refreshRowsRefillsOnlyTheGivenRows() {
        Fixture f(12);
        for (int slot : {2, 3, 4})
            f.store.mainList->channels[std::size_t(slot)].setAudioPid(700 + unsigned(slot));
        f.ws.host().rowsChanged(2, 3);
        QCOMPARE(f.cellText(2, cf::ColAudioPid), QString("702"));
        QCOMPARE(f.cellText(3, cf::ColAudioPid), QString("703"));
        QCOMPARE(f.cellText(4, cf::ColAudioPid), QString("101"));
        f.ws.host().rowsChanged(-5, 99); // clamped to the rows
        QCOMPARE(f.cellText(4, cf::ColAudioPid), QString("704"));
    }

    // --- Columns ------------------------------------------------------------

    void columnSelectionHidesColumns() {
        Fixture f(12);
        QCOMPARE(f.view->model()->columnCount(), 11);
        f.options([](cf::ViewOptions& o) { o.screenMask = 5; });
        QAbstractItemModel* m = f.view->model();
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("No."));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Sat"));
        QCOMPARE(m->index(3, 1).data().toString(), QString("1"));
        QCOMPARE(m->index(3, 0).data().toString(), QString("4"));
        QCOMPARE(f.view->columnWidth(1), f.view->columnWidths().width(cf::ColSatNumber));

        f.options([](cf::ViewOptions& o) { o.screenMask = 0xFFF; });
        QCOMPARE(m->columnCount(), 12);
        QCOMPARE(m->headerData(11, Qt::Horizontal).toString(), QString("SID"));
        QCOMPARE(m->index(3, 1).data().toString(), QString("Channel 3"));
        QCOMPARE(m->index(3, 11).data().toString(), QString("1003"));
    }

    void germanHeadersFollowTheLanguage() {
        Fixture f(4);
        f.prompter.lang = cf::Lang::German;
        f.view->retranslate();
        QCOMPARE(f.view->model()->headerData(0, Qt::Horizontal).toString(), QString("Nr."));
        QCOMPARE(f.view->model()->headerData(3, Qt::Horizontal).toString(), QString("Sat Name"));
    }

    void columnWidthsAreStoredForTheCurrentScreenClass() {
        Fixture f(4);
        const int cls = f.view->columnWidths().screenClass();
        const int other = 1 - cls;
        cf::MemorySettings settings;
        settings.writeInt("Columns", "Width1", cf::ColumnWidths::encode(111, 222));
        f.view->readColumnWidths(settings);
        QCOMPARE(f.view->columnWidth(1), cls == 0 ? 111 : 222);

        f.view->setColumnWidth(1, 77); // the user drags the name column narrower
        f.view->storeColumnWidths(settings);
        int small = 0, large = 0;
        cf::ColumnWidths::decode(settings.readInt("Columns", "Width1", 0), small, large);
        QCOMPARE(cls == 0 ? small : large, 77);
        QCOMPARE(other == 0 ? small : large, other == 0 ? 111 : 222);
        QCOMPARE(settings.readInt("Columns", "Width11", -1),
                 cf::ColumnWidths::encode(45, 59)); // a hidden column keeps its default

        f.view->resetDefaultColumnWidths();
        QCOMPARE(f.view->columnWidth(1), cf::ColumnWidths::kDefaults[std::size_t(cls)][1]);
    }

    // --- Painting -----------------------------------------------------------

    void elidedTextEndsInThreeDots() {
        const QFont font = QApplication::font();
        const QFontMetrics fm(font);
        const QString name = "Sportarena International HD";
        const int column = fm.horizontalAdvance(name) / 2;
        const QString cut = listview::elideText(fm, name, column, 12);
        QVERIFY(cut.endsWith("..."));
        QVERIFY(cut.size() > 3);
        QVERIFY(name.startsWith(cut.left(cut.size() - 3)));
        QVERIFY(fm.horizontalAdvance(cut) + 12 <= column);
        // One more character would not have fitted.
        const QString longer = name.left(cut.size() - 2) + "...";
        QVERIFY(fm.horizontalAdvance(longer) + 12 > column);
        // A text that fits with its margin stays whole; a tiny column keeps one character.
        QCOMPARE(listview::elideText(fm, name, fm.horizontalAdvance(name) + 12, 12), name);
        QCOMPARE(listview::elideText(fm, name, 3, 4), QString("S..."));
        QCOMPARE(listview::elideText(fm, QString(), 3, 4), QString());
    }

    void paintingOfCutTextsSelectionAndRedRows() {
        Fixture f(12);
        // The update list lacks the channel of slot 6: with red lines its row is red.
        f.store.updateList = f.store.mainList;
        f.store.updateList->channels[6] = cf::ChannelRecord::allOnes();
        f.options([](cf::ViewOptions& o) { o.redLines = true; });
        f.view->setColumnWidth(1, 40); // narrow name column
        f.view->selectRow(2);
        f.view->clearFocus();
        QApplication::processEvents();

        const QImage img = f.vp()->grab().toImage();
        const int nameLeft = f.view->columnViewportPosition(1);
        auto rowRect = [&](int row, int x0, int x1) {
            return QRect(x0, f.view->rowViewportPosition(row) + 1, x1 - x0,
                         f.view->rowHeight(row) - 2);
        };
        // The cut name stays inside its column: the first pixels of the next column are blank.
        const QColor base = f.view->palette().color(QPalette::Active, QPalette::Base);
        QCOMPARE(share(img, rowRect(3, nameLeft + 40, nameLeft + 45),
                       [&](QColor c) { return c == base; }),
                 1.0);
        // ... and something is drawn inside it.
        QVERIFY(share(img, rowRect(3, nameLeft + 2, nameLeft + 38),
                      [&](QColor c) { return c != base; }) > 0.0);

        // The selected row shows the highlight without the focus, across the client width.
        const QColor hl = f.view->palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(share(img, rowRect(2, f.view->columnsRightEdge() + 1, img.width() - 1),
                       [&](QColor c) { return c == hl; }),
                 1.0);

        // The red row draws its text in pure red, the others do not.
        auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        QVERIFY(share(img, rowRect(6, 0, f.view->columnsRightEdge()), red) > 0.0);
        QCOMPARE(share(img, rowRect(5, 0, f.view->columnsRightEdge()), red), 0.0);
    }

    // What the window shows after the focus and the selection moved: no
    // dotted frame and no highlight stay behind on rows that lost them, also
    // outside the cells the control repaints by itself.
    void focusFrameAndHighlightLeaveTheRowsThatLoseThem() {
        Fixture f(12);
        f.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
        f.view->setFocus();
        f.view->selectionModel()->setCurrentIndex(f.view->model()->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
        QVERIFY(f.view->hasFocus());

        const QColor base = f.view->palette().color(QPalette::Active, QPalette::Base);
        const QColor hl = f.view->palette().color(QPalette::Active, QPalette::Highlight);
        const int right = f.view->columnsRightEdge();
        QVERIFY(right < f.vp()->width() - 20); // room right of the last column
        auto topLine = [&](int row) {
            return QRect(0, f.view->rowViewportPosition(row), f.vp()->width(), 1);
        };
        auto bottomLine = [&](int row) {
            return QRect(0, f.view->rowViewportPosition(row) + f.view->rowHeight(row) - 1,
                         f.vp()->width(), 1);
        };
        auto beyondColumns = [&](int row) {
            return QRect(right + 1, f.view->rowViewportPosition(row), f.vp()->width() - right - 2,
                         f.view->rowHeight(row));
        };
        auto isBase = [&](QColor c) { return c == base; };
        auto isHighlight = [&](QColor c) { return c == hl; };

        // The focused row 0 carries the dotted frame along its whole width.
        QImage shown = viewportOnScreen(*f.view);
        QVERIFY(share(shown, topLine(0), isBase) < 0.9);

        // A click moves the focus and the selection to row 2.
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        QCOMPARE(f.view->currentIndex().row(), 2);
        shown = viewportOnScreen(*f.view);
        QCOMPARE(share(shown, topLine(0), isBase), 1.0);
        QCOMPARE(share(shown, bottomLine(0), isBase), 1.0);
        QCOMPARE(share(shown, beyondColumns(0), isBase), 1.0);
        QVERIFY(share(shown, beyondColumns(2), isHighlight) > 0.5);

        // Another click moves both to row 7.
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(7));
        QCOMPARE(f.view->selectedRows(), std::vector<int>{7});
        shown = viewportOnScreen(*f.view);
        QCOMPARE(share(shown, beyondColumns(2), isBase), 1.0);
        QCOMPARE(share(shown, topLine(2), isBase), 1.0);
        QVERIFY(share(shown, beyondColumns(7), isHighlight) > 0.5);

        // Shift+clicks: rows 7..10, then back to 7..8; rows 9 and 10 lose the highlight.
        QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.rowPoint(10));
        QTest::mouseClick(f.vp(), Qt::LeftButton, Qt::ShiftModifier, f.rowPoint(8));
        QCOMPARE(f.view->selectedRows(), (std::vector<int>{7, 8}));
        shown = viewportOnScreen(*f.view);
        QVERIFY(share(shown, beyondColumns(7), isHighlight) > 0.5);
        QCOMPARE(share(shown, beyondColumns(9), isBase), 1.0);
        QCOMPARE(share(shown, beyondColumns(10), isBase), 1.0);

        // Clearing the selection (as after a rebuild) leaves the focus where it was.
        f.view->clearSelection();
        shown = viewportOnScreen(*f.view);
        QCOMPARE(share(shown, beyondColumns(7), isBase), 1.0);
    }
};

QTEST_MAIN(RowListViewTest)
#include "row_list_view_test.moc"
