// Offscreen tests of the channel list view: drag and drop, the row pick mode,
// context menu states, double clicks, keys, column selection and widths, and
// the painting of cut texts and red rows.
//
// The GUI test targets are built without moc, so this file carries its own
// small runner instead of a QObject test class; events come from QtTest.

#include "gui/view/row_list_view.h"

#include "core/app/command_ids.h"
#include "core/model/text_helpers.h"
#include "core/ui/recording_prompter.h"
#include "core/ui/settings_store.h"
#include "gui/view/row_list_model.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

int g_failures = 0;
bool g_currentFailed = false;

void fail(const char* file, int line, const std::string& what) {
    std::fprintf(stderr, "  FAIL %s:%d: %s\n", file, line, what.c_str());
    ++g_failures;
    g_currentFailed = true;
}

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fail(__FILE__, __LINE__, #cond);                                                       \
            return;                                                                                \
        }                                                                                          \
    } while (0)

#define CHECK_EQ(a, b)                                                                             \
    do {                                                                                           \
        const auto& va_ = (a);                                                                     \
        const auto& vb_ = (b);                                                                     \
        if (!(va_ == vb_)) {                                                                       \
            fail(__FILE__, __LINE__,                                                               \
                 std::string(#a " == " #b " (") + toText(va_) + " vs " + toText(vb_) + ")");       \
            return;                                                                                \
        }                                                                                          \
    } while (0)

template <typename T> std::string toText(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_same_v<T, QString>) {
        return '"' + v.toStdString() + '"';
    } else {
        std::string s = "{";
        for (const auto& x : v)
            s += toText(x) + ",";
        return s + "}";
    }
}

// A main list of `tvSlots` TV channels (service id = slot + 1000, name
// "Channel <slot>") and four radio slots, all on one satellite transponder;
// the slots in `freeSlots` are free.
struct Fixture {
    cf::ChannelStore store;
    cf::ViewOptions options;
    cf::RecordingPrompter prompter;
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

        view = std::make_unique<CRowListView>(store, options, prompter);
        view->resize(760, height);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
        view->rebuildList(false, true);
    }

    unsigned sid(int slot) const {
        return store.shownList()->channels[static_cast<std::size_t>(slot)].serviceId();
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
};

// --- Drag and drop --------------------------------------------------------

void dragFifthOntoSecondEndsInThirdSlot() {
    Fixture f(12);
    QSignalSpy edited(f.view.get(), &CRowListView::listEdited);
    f.drag(5, f.rowsPath(5, 2));
    CHECK_EQ(f.sid(3), 1005u);
    CHECK_EQ(f.sid(4), 1003u);
    CHECK_EQ(f.sid(5), 1004u);
    CHECK(f.store.listModified);
    CHECK_EQ(int(edited.count()), 1);
    CHECK(f.view->dragState() == CRowListView::DragState::Idle);
    // The texts follow the records, the numbers stay in row order.
    CHECK_EQ(f.cellText(3, cf::ColName), QString("Channel 5"));
    CHECK_EQ(f.cellText(3, cf::ColNumber), QString("4"));
    CHECK_EQ(f.view->selectedRows(), std::vector<int>{3});
}

void dragSecondOntoFifthEndsInFifthSlot() {
    Fixture f(12);
    f.drag(2, f.rowsPath(2, 5));
    CHECK_EQ(f.sid(5), 1002u);
    CHECK_EQ(f.sid(2), 1003u);
    CHECK_EQ(f.cellText(5, cf::ColName), QString("Channel 2"));
}

void dropBelowTheLastRowPutsTheChannelFirst() {
    Fixture f(8);
    const QPoint below(60, f.view->rowViewportPosition(7) + 3 * f.view->rowHeight(7));
    CHECK(f.view->rowAt(below.y()) == -1);
    std::vector<QPoint> path = f.rowsPath(5, 7);
    path.push_back(below);
    f.drag(5, path);
    CHECK_EQ(f.sid(0), 1005u);
    CHECK_EQ(f.sid(1), 1000u);
    CHECK_EQ(f.cellText(0, cf::ColName), QString("Channel 5"));
}

void releaseOnTheSourceRowMovesNothing() {
    Fixture f(12);
    f.drag(5, {f.rowPoint(6), f.rowPoint(5)});
    for (int i = 0; i < 12; ++i)
        CHECK_EQ(f.sid(i), 1000u + unsigned(i));
    CHECK(!f.store.listModified);
}

void noDragOnTheUpdateListOrWithUnsortedNumbers() {
    for (int variant = 0; variant < 2; ++variant) {
        Fixture f(12);
        if (variant == 0) {
            f.store.updateList = f.store.mainList;
            f.store.shown = cf::ShownList::Update;
            f.view->rebuildList(false, true);
        } else {
            f.store.numbersUnsorted = true;
        }
        QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(5));
        CHECK(f.view->dragState() == CRowListView::DragState::Idle);
        for (const QPoint& p : f.rowsPath(5, 2))
            QTest::mouseMove(f.vp(), p);
        CHECK(f.view->dragState() == CRowListView::DragState::Idle);
        QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        for (int i = 0; i < 12; ++i)
            CHECK_EQ(f.sid(i), 1000u + unsigned(i));
        CHECK(!f.store.listModified);
    }
}

void draggingAtTheEdgesScrollsOneRow() {
    Fixture f(80, {}, 200);
    QScrollBar* bar = f.view->verticalScrollBar();
    CHECK_EQ(bar->value(), 0);
    const int lastVisible = f.view->rowAt(f.vp()->height() - 1);
    CHECK(lastVisible > 2);
    // Reaching the last visible row makes the next one visible.
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(1));
    QTest::mouseMove(f.vp(), f.rowPoint(1));
    for (int r = 2; r <= lastVisible; ++r)
        QTest::mouseMove(f.vp(), f.rowPoint(r));
    CHECK(f.view->dragState() == CRowListView::DragState::Dragging);
    CHECK(bar->value() > 0);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {},
                        f.rowPoint(f.view->rowAt(f.vp()->height() / 2)));

    // Over the top visible row (not row 0) the list scrolls up by one.
    f.view->scrollToBottom();
    const int top = f.view->topRow();
    CHECK(top > 10);
    QTest::mousePress(f.vp(), Qt::LeftButton, {}, f.rowPoint(top + 2));
    QTest::mouseMove(f.vp(), f.rowPoint(top + 2));
    QTest::mouseMove(f.vp(), f.rowPoint(top + 1));
    QTest::mouseMove(f.vp(), f.rowPoint(top));
    CHECK_EQ(f.view->topRow(), top - 1);
    QTest::mouseRelease(f.vp(), Qt::LeftButton, {}, f.rowPoint(f.view->topRow() + 3));
}

// --- Row pick mode ---------------------------------------------------------

void pickModeMoveAndSwap() {
    {
        Fixture f(12);
        f.view->startRowPickMode(cf::RowPickMode::Move, 5);
        QTest::mouseMove(f.vp(), f.rowPoint(3));
        CHECK(f.vp()->testAttribute(Qt::WA_SetCursor)); // the move cursor is shown
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        CHECK(f.view->rowPickMode() == cf::RowPickMode::None);
        CHECK(!f.vp()->testAttribute(Qt::WA_SetCursor)); // previous cursor back
        CHECK_EQ(f.sid(3), 1005u);
        CHECK(f.view->dragState() == CRowListView::DragState::Idle);
    }
    {
        // A swap needs the swap operation: here a handler records the hand-over.
        Fixture f(12);
        std::vector<int> got;
        f.view->setRowPickHandler([&](cf::RowPickMode m, int s, int t) { got = {int(m), s, t}; });
        f.view->startRowPickMode(cf::RowPickMode::Swap, 5);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(2));
        CHECK_EQ(got, (std::vector<int>{int(cf::RowPickMode::Swap), 5, 2}));
        got.clear();
        f.view->startRowPickMode(cf::RowPickMode::Swap, 5);
        QTest::mouseClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(5)); // the source row itself
        CHECK(got.empty());
        CHECK(f.view->rowPickMode() == cf::RowPickMode::None);
    }
    {
        // A right click only ends the mode.
        Fixture f(12);
        f.view->startRowPickMode(cf::RowPickMode::Move, 5);
        QTest::mousePress(f.vp(), Qt::RightButton, {}, f.rowPoint(2));
        QTest::mouseRelease(f.vp(), Qt::RightButton, {}, f.rowPoint(2));
        CHECK(f.view->rowPickMode() == cf::RowPickMode::None);
        for (int i = 0; i < 12; ++i)
            CHECK_EQ(f.sid(i), 1000u + unsigned(i));
    }
}

// --- Context menu -----------------------------------------------------------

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

void contextMenuEnableStates() {
    namespace cmd = cf::cmd;
    Fixture f(12, {4});
    MenuState used = menuState(f.view->buildContextMenu(3).get());
    CHECK(used.disabled.empty());
    CHECK_EQ(used.enabled.size(), size_t(7));

    MenuState freeSlot = menuState(f.view->buildContextMenu(4).get());
    CHECK_EQ(freeSlot.disabled,
             (std::vector<int>{cmd::EditChannel, cmd::DeleteChannel, cmd::RowTransponderList}));

    f.store.numbersUnsorted = true;
    MenuState unsorted = menuState(f.view->buildContextMenu(3).get());
    CHECK_EQ(unsorted.disabled, (std::vector<int>{cmd::MoveChannels, cmd::SwapChannels}));

    f.store.updateList = f.store.mainList;
    f.store.shown = cf::ShownList::Update;
    MenuState update = menuState(f.view->buildContextMenu(4).get());
    CHECK_EQ(update.enabled,
             (std::vector<int>{cmd::ShowDifferencesName, cmd::ShowDifferencesFrequency}));
    CHECK(update.disabled.empty());
}

// --- Double clicks and keys --------------------------------------------------

void doubleClicksAndKeys() {
    namespace cmd = cf::cmd;
    Fixture f(12, {4});
    QSignalSpy commands(f.view.get(), &CRowListView::rowCommand);
    QSignalSpy switches(f.view.get(), &CRowListView::switchToChannelNumber);

    QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(3));
    CHECK_EQ(int(commands.count()), 1);
    CHECK_EQ(commands.takeFirst().at(0).toInt(), cmd::EditChannel);
    CHECK_EQ(f.view->currentRow(), 3);

    QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(4)); // free slot: no editing
    CHECK_EQ(int(commands.count()), 0);

    QTest::mouseDClick(f.vp(), Qt::RightButton, {}, f.rowPoint(6));
    CHECK_EQ(int(switches.count()), 1);
    CHECK_EQ(switches.takeFirst().at(0).toInt(), 7);
    CHECK_EQ(f.view->currentRow(), 6);
    CHECK_EQ(int(commands.count()), 0);

    f.view->setFocus();
    f.view->selectRow(2);
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    CHECK_EQ(int(commands.count()), 1);
    CHECK_EQ(commands.takeFirst().at(0).toInt(), cmd::EditChannel);
    CHECK_EQ(f.view->currentRow(), 2);

    f.view->selectRow(5);
    QTest::keyClick(f.view.get(), Qt::Key_Enter, Qt::ControlModifier);
    CHECK_EQ(int(commands.count()), 1);
    CHECK_EQ(commands.takeFirst().at(0).toInt(), cmd::SwitchToChannel);
    CHECK_EQ(f.view->currentRow(), 5);

    // Two selected rows: neither key does anything.
    f.view->selectionModel()->select(f.view->model()->index(7, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    CHECK_EQ(f.view->selectedRows(), (std::vector<int>{5, 7}));
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    QTest::keyClick(f.view.get(), Qt::Key_Return, Qt::ControlModifier);
    CHECK_EQ(int(commands.count()), 0);

    // On the update list the same gestures show differences.
    f.store.updateList = f.store.mainList;
    f.store.shown = cf::ShownList::Update;
    f.view->rebuildList(false, true);
    QTest::mouseDClick(f.vp(), Qt::LeftButton, {}, f.rowPoint(4));
    CHECK_EQ(int(commands.count()), 1);
    CHECK_EQ(commands.takeFirst().at(0).toInt(), cmd::ShowDifferencesName);
    f.view->selectRow(1);
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    CHECK_EQ(commands.takeFirst().at(0).toInt(), cmd::ShowDifferencesName);
}

// --- Header clicks -------------------------------------------------------------

void headerClicksSortOnlyKeyedColumns() {
    Fixture f(12);
    std::vector<int> keys;
    f.view->setSortHandler([&](int key) { keys.push_back(key); });
    QHeaderView* header = f.view->horizontalHeader();
    auto clickColumn = [&](int logical) {
        const int v = f.view->rows().columns().visible(logical);
        const QPoint p(header->sectionViewportPosition(v) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
    };
    clickColumn(cf::ColName); // main list without "SortMainList": beep
    CHECK(keys.empty());
    f.options.sortMainList = true;
    clickColumn(cf::ColName);
    clickColumn(cf::ColAudioPid); // "APID": beep
    clickColumn(cf::ColFrequency);
    CHECK_EQ(keys, (std::vector<int>{cf::ColName, cf::ColFrequency}));
    CHECK(f.view->selectedRows().empty()); // a header click selects nothing

    f.view->setSortHandler({});
    clickColumn(cf::ColName);
    CHECK_EQ(int(f.prompter.messages.size()), 1); // not available yet
}

// --- Columns ---------------------------------------------------------------------

void columnSelectionHidesColumns() {
    Fixture f(12);
    CHECK_EQ(f.view->model()->columnCount(), 11);
    f.options.screenMask = 5;
    f.view->applyColumnSelection();
    QAbstractItemModel* m = f.view->model();
    CHECK_EQ(m->columnCount(), 2);
    CHECK_EQ(m->headerData(0, Qt::Horizontal).toString(), QString("No."));
    CHECK_EQ(m->headerData(1, Qt::Horizontal).toString(), QString("Sat"));
    CHECK_EQ(m->index(3, 1).data().toString(), QString("1"));
    CHECK_EQ(m->index(3, 0).data().toString(), QString("4"));
    CHECK_EQ(f.view->columnWidth(1), f.view->columnWidths().width(cf::ColSatNumber));

    f.options.screenMask = 0xFFF;
    f.view->applyColumnSelection();
    CHECK_EQ(m->columnCount(), 12);
    CHECK_EQ(m->headerData(11, Qt::Horizontal).toString(), QString("SID"));
    CHECK_EQ(m->index(3, 1).data().toString(), QString("Channel 3"));
    CHECK_EQ(m->index(3, 11).data().toString(), QString("1003"));
}

void germanHeadersFollowTheLanguage() {
    Fixture f(4);
    f.prompter.lang = cf::Lang::German;
    f.view->retranslate();
    CHECK_EQ(f.view->model()->headerData(0, Qt::Horizontal).toString(), QString("Nr."));
    CHECK_EQ(f.view->model()->headerData(3, Qt::Horizontal).toString(), QString("Sat Name"));
}

void columnWidthsAreStoredForTheCurrentScreenClass() {
    Fixture f(4);
    const int cls = f.view->columnWidths().screenClass();
    const int other = 1 - cls;
    cf::MemorySettings settings;
    settings.writeInt("Columns", "Width1", cf::ColumnWidths::encode(111, 222));
    f.view->readColumnWidths(settings);
    CHECK_EQ(f.view->columnWidth(1), cls == 0 ? 111 : 222);

    f.view->setColumnWidth(1, 77); // the user drags the name column narrower
    f.view->storeColumnWidths(settings);
    int small = 0, large = 0;
    cf::ColumnWidths::decode(settings.readInt("Columns", "Width1", 0), small, large);
    CHECK_EQ(cls == 0 ? small : large, 77);
    CHECK_EQ(other == 0 ? small : large, other == 0 ? 111 : 222);
    CHECK_EQ(settings.readInt("Columns", "Width11", -1),
             cf::ColumnWidths::encode(45, 59)); // a hidden column keeps its default

    f.view->resetDefaultColumnWidths();
    CHECK_EQ(f.view->columnWidth(1), cf::ColumnWidths::kDefaults[std::size_t(cls)][1]);
}

// --- Painting ---------------------------------------------------------------------

void elidedTextEndsInThreeDots() {
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    const QString name = "Sportarena International HD";
    const int column = fm.horizontalAdvance(name) / 2;
    const QString cut = listview::elideText(fm, name, column, 12);
    CHECK(cut.endsWith("..."));
    CHECK(cut.size() > 3);
    CHECK(name.startsWith(cut.left(cut.size() - 3)));
    CHECK(fm.horizontalAdvance(cut) + 12 <= column);
    // One more character would not have fitted.
    const QString longer = name.left(cut.size() - 2) + "...";
    CHECK(fm.horizontalAdvance(longer) + 12 > column);
    // A text that fits with its margin stays whole; a tiny column keeps one character.
    CHECK_EQ(listview::elideText(fm, name, fm.horizontalAdvance(name) + 12, 12), name);
    CHECK_EQ(listview::elideText(fm, name, 3, 4), QString("S..."));
    CHECK_EQ(listview::elideText(fm, QString(), 3, 4), QString());
}

// Fraction of pixels in a rectangle that match a predicate.
template <typename Pred> double share(const QImage& img, const QRect& r, Pred pred) {
    int hits = 0, total = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++total)
            hits += pred(img.pixelColor(x, y)) ? 1 : 0;
    return total ? double(hits) / total : 0.0;
}

void paintingOfCutTextsSelectionAndRedRows() {
    Fixture f(12);
    f.options.redLines = true;
    f.store.updateList = f.store.mainList;
    f.view->setMissingFromUpdate([](int slot) { return slot == 6; });
    f.view->rebuildList(false, false);
    f.view->setColumnWidth(1, 40); // narrow name column
    f.view->selectRow(2);
    f.view->clearFocus();
    QApplication::processEvents();

    const QImage img = f.vp()->grab().toImage();
    const int nameLeft = f.view->columnViewportPosition(1);
    auto rowRect = [&](int row, int x0, int x1) {
        return QRect(x0, f.view->rowViewportPosition(row) + 1, x1 - x0, f.view->rowHeight(row) - 2);
    };
    // The cut name stays inside its column: the first pixels of the next column are blank.
    const QColor base = f.view->palette().color(QPalette::Active, QPalette::Base);
    CHECK(share(img, rowRect(3, nameLeft + 40, nameLeft + 45),
                [&](QColor c) { return c == base; }) == 1.0);
    // ... and something is drawn inside it.
    CHECK(share(img, rowRect(3, nameLeft + 2, nameLeft + 38), [&](QColor c) { return c != base; }) >
          0.0);

    // The selected row shows the highlight without the focus, across the client width.
    const QColor hl = f.view->palette().color(QPalette::Active, QPalette::Highlight);
    CHECK(share(img, rowRect(2, f.view->columnsRightEdge() + 1, img.width() - 1),
                [&](QColor c) { return c == hl; }) == 1.0);

    // The red row draws its text in pure red, the others do not.
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    CHECK(share(img, rowRect(6, 0, f.view->columnsRightEdge()), red) > 0.0);
    CHECK(share(img, rowRect(5, 0, f.view->columnsRightEdge()), red) == 0.0);
}

struct TestCase {
    const char* name;
    void (*fn)();
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestCase tests[] = {
        {"dragFifthOntoSecondEndsInThirdSlot", dragFifthOntoSecondEndsInThirdSlot},
        {"dragSecondOntoFifthEndsInFifthSlot", dragSecondOntoFifthEndsInFifthSlot},
        {"dropBelowTheLastRowPutsTheChannelFirst", dropBelowTheLastRowPutsTheChannelFirst},
        {"releaseOnTheSourceRowMovesNothing", releaseOnTheSourceRowMovesNothing},
        {"noDragOnTheUpdateListOrWithUnsortedNumbers", noDragOnTheUpdateListOrWithUnsortedNumbers},
        {"draggingAtTheEdgesScrollsOneRow", draggingAtTheEdgesScrollsOneRow},
        {"pickModeMoveAndSwap", pickModeMoveAndSwap},
        {"contextMenuEnableStates", contextMenuEnableStates},
        {"doubleClicksAndKeys", doubleClicksAndKeys},
        {"headerClicksSortOnlyKeyedColumns", headerClicksSortOnlyKeyedColumns},
        {"columnSelectionHidesColumns", columnSelectionHidesColumns},
        {"germanHeadersFollowTheLanguage", germanHeadersFollowTheLanguage},
        {"columnWidthsAreStoredForTheCurrentScreenClass",
         columnWidthsAreStoredForTheCurrentScreenClass},
        {"elidedTextEndsInThreeDots", elidedTextEndsInThreeDots},
        {"paintingOfCutTextsSelectionAndRedRows", paintingOfCutTextsSelectionAndRedRows},
    };
    int passed = 0;
    for (const TestCase& t : tests) {
        g_currentFailed = false;
        std::fprintf(stderr, "RUN  %s\n", t.name);
        t.fn();
        if (!g_currentFailed)
            ++passed;
        std::fprintf(stderr, "%s %s\n", g_currentFailed ? "FAIL" : "PASS", t.name);
    }
    const int total = static_cast<int>(sizeof tests / sizeof tests[0]);
    std::fprintf(stderr, "%d of %d passed\n", passed, total);
    return passed == total ? 0 : 1;
}
