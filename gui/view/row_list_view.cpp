/*
 * Connects the workspace's channel rows to a Qt table view. The workspace holds the rows,
 * selection, sort and gesture rules; this view shows them through a RowListModel and reports
 * selection and scrolling back. It turns mouse, keys, header clicks and the context menu into
 * workspace commands or rowCommand signals. Column widths are kept per logical column in
 * cf::ColumnWidths, so takeColumnWidths runs before each model reset and applyColumnWidths after
 * it, because a reset can move logical columns to other positions. Row drags go through
 * cf::RowDrag: a press records the row and block, moves advance it and set the drop line, and a
 * release yields the move to run.
 */
#include "gui/view/row_list_view.h"

#include "core/app/menus.h"
#include "core/base/command_ids.h"
#include "core/edit/move.h"
#include "core/ui/settings_store.h"
#include "gui/view/row_list_model.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace cmd = cf::cmd;

CRowListView::CRowListView(cf::Workspace& workspace, QWidget* parent)
    : CListViewEx(parent), ws_(workspace) {
    // The header language is set before the first reset so the first header paint is already
    // translated.
    model_ = new RowListModel(ws_.rows(), this);
    model_->setHeaderLanguage(headerLanguage());
    model_->reset(cf::VisibleColumns(ws_.options().screenMask));
    setModel(model_);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true); // the move cursor follows the pointer in row pick mode

    // The screen class is fixed when the view is first set up.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize desk = screen->size();
        widths_.setScreenClass(cf::ColumnWidths::screenClassFor(desk.width(), desk.height()));
    }
    applyColumnWidths();

    // A header click runs the workspace's header sort for that column.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CRowListView::headerClicked);
    // The header turns its arrow on every click; only a sort that ran may.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CRowListView::updateSortIndicator);
    // Every selection change in the control goes to the workspace.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRowListView::reportSelection);
    // Vertical scrolling updates the workspace's top row and page size.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRowListView::reportViewport);
    // The default type-ahead clock is the steady clock in milliseconds; setTypeAheadClock replaces
    // it.
    clock_ = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
    contextTimer_.setSingleShot(true);
    connect(&contextTimer_, &QTimer::timeout, this, &CRowListView::showContextMenu);
}

CRowListView::~CRowListView() = default;

cf::Lang CRowListView::headerLanguage() const {
    return cf::germanTexts(ws_.prompter().language()) ? cf::Lang::German : cf::Lang::English;
}

// --- What the workspace reports -----------------------------------------

void CRowListView::showNewRows() {
    // The model is reset only when the row count or the column mask differs. Otherwise every row
    // is reported changed and the column layout stays.
    const cf::VisibleColumns columns(ws_.options().screenMask);
    setUpdatesEnabled(false);
    if (model_->shownCount() != rows().rowCount() || model_->columns().mask() != columns.mask()) {
        takeColumnWidths();
        model_->reset(columns);
        applyColumnWidths();
    } else {
        // With zero rows the range is 0..-1, which rowsChanged ignores.
        model_->rowsChanged(0, rows().rowCount() - 1);
    }
    clearSelection();
    scrollToTop();
    updateSortIndicator();
    setUpdatesEnabled(true);
    viewport()->update();
    reportViewport();
    // A model reset drops the selection without a signal.
    Q_EMIT selectionStateChanged();
}

void CRowListView::refreshRows(int first, int last) {
    // Example: refreshRows(-3, 500) with 120 rows shown repaints rows 0..119.
    first = std::max(first, 0);
    last = std::min(last, model_->shownCount() - 1);
    if (first > last)
        return;
    const bool many = last > first;
    // Painting is held back only while more than one row is reported.
    if (many)
        setUpdatesEnabled(false);
    model_->rowsChanged(first, last);
    if (many)
        setUpdatesEnabled(true);
}

void CRowListView::selectRows(const std::vector<int>& rows, int current) {
    const auto valid = [this](int row) { return row >= 0 && row < model_->shownCount(); };
    QItemSelection selection;
    for (int row : rows) {
        // Rows out of range are skipped; each kept row is selected across all its columns.
        if (valid(row))
            selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (valid(current))
        scrollToRowAndFocus(current);
    viewport()->update();
    Q_EMIT selectionStateChanged();
}

void CRowListView::scrollToRowAndFocus(int row) {
    if (row < 0 || row >= model_->shownCount())
        return;
    const QModelIndex index = model_->index(row, 0);
    // NoUpdate moves the current index without touching the selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
    reportViewport();
}

void CRowListView::applyColumnSelection() {
    const cf::VisibleColumns wanted(ws_.options().screenMask);
    // An unchanged mask leaves the model and widths as they are.
    if (wanted.mask() == model_->columns().mask())
        return;
    takeColumnWidths();
    model_->reset(wanted);
    applyColumnWidths();
    updateSortIndicator();
}

void CRowListView::updateSortIndicator() {
    // setSortIndicator emits sortIndicatorChanged, which is connected back here. The flag stops
    // that signal from re-entering.
    if (settingSortIndicator_)
        return;
    settingSortIndicator_ = true;
    QHeaderView* header = horizontalHeader();
    const int column = ws_.headerSortColumn();
    // The workspace's logical sort column is mapped to its visible position; a negative position
    // hides the arrow.
    const int visible = column >= 0 ? model_->columns().visible(column) : -1;
    header->setSortIndicatorShown(visible >= 0);
    header->setSortIndicator(visible, Qt::AscendingOrder);
    settingSortIndicator_ = false;
}

void CRowListView::endGestures() {
    drag_.cancel();
    setDropTarget(kNoDrop);
    restoreCursor();
}

// --- Selection and scrolling ------------------------------------------

std::vector<int> CRowListView::selectedRows() const {
    std::vector<int> result;
    if (selectionModel() == nullptr)
        return result;
    const QModelIndexList list = selectionModel()->selectedRows();
    result.reserve(static_cast<std::size_t>(list.size()));
    for (const QModelIndex& index : list)
        result.push_back(index.row());
    // The list is sorted because the selection model does not hand out rows in row order.
    std::sort(result.begin(), result.end());
    return result;
}

void CRowListView::setCurrentRow(int row) {
    // Only the workspace's current row changes here, not the control's current index.
    ws_.setCurrentRow(row);
    Q_EMIT selectionStateChanged();
}

int CRowListView::topRow() const {
    const int row = rowAt(0);
    // rowAt gives -1 when no row is at the top, as with an empty list; that counts as row 0.
    return row < 0 ? 0 : row;
}

int CRowListView::rowsPerPage() const {
    const int h = verticalHeader()->defaultSectionSize();
    // A partly visible last row is not counted. Example: a 300-pixel viewport with 18-pixel rows
    // gives 16.
    return h > 0 ? std::max(1, viewport()->height() / h) : 1;
}

void CRowListView::reportSelection() {
    ws_.setSelection(selectedRows());
    Q_EMIT selectionStateChanged();
}

void CRowListView::reportViewport() {
    ws_.setViewport(topRow(), rowsPerPage());
}

void CRowListView::resizeEvent(QResizeEvent* event) {
    CListViewEx::resizeEvent(event);
    reportViewport();
}

// --- Columns -----------------------------------------------------------

void CRowListView::applyColumnWidths() {
    const cf::VisibleColumns& cols = model_->columns();
    for (int v = 0; v < cols.count(); ++v)
        setColumnWidth(v, widths_.width(cols.logical(v)));
}

void CRowListView::takeColumnWidths() {
    const cf::VisibleColumns& cols = model_->columns();
    // Positions beyond either count are not read.
    for (int v = 0; v < cols.count() && v < model_->columnCount(); ++v)
        widths_.setWidth(cols.logical(v), columnWidth(v));
}

void CRowListView::resetDefaultColumnWidths() {
    widths_.resetDefaults();
    applyColumnWidths();
}

void CRowListView::readColumnWidths(const cf::SettingsStore& settings) {
    widths_.read(settings);
    applyColumnWidths();
}

void CRowListView::storeColumnWidths(cf::SettingsStore& settings) {
    // Widths are first read back from the header so columns the user resized are stored.
    takeColumnWidths();
    widths_.store(settings);
}

void CRowListView::retranslate() {
    model_->setHeaderLanguage(headerLanguage());
}

// --- Gestures ----------------------------------------------------------

void CRowListView::headerClicked(int visibleColumn) {
    // The visible column is mapped to its logical column for the gesture. The arrow is then set
    // from the workspace's sort, undoing the header's own flip.
    runGesture(cmd::HeaderSort, cf::Gesture{-1, -1, model_->columns().logical(visibleColumn)});
    updateSortIndicator();
}

void CRowListView::runGesture(int command, const cf::Gesture& gesture) {
    if (ws_.run(command, gesture).beep)
        QApplication::beep();
}

// --- Row pick and drag cursor -------------------------------------------

QCursor CRowListView::moveCursor() {
    // A pointer arrow with a list row and up/down arrows beside it.
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 15);
    arrow.lineTo(4, 11);
    arrow.lineTo(7, 17);
    arrow.lineTo(9, 16);
    arrow.lineTo(6, 10);
    arrow.lineTo(11, 10);
    arrow.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    // The row being carried.
    p.setBrush(Qt::white);
    p.drawRect(12, 18, 17, 7);
    p.setPen(Qt::black);
    p.drawLine(14, 21, 26, 21);
    // Up and down arrows.
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(20, 11), QPoint(17, 15), QPoint(23, 15)}));
    p.drawPolygon(QPolygon({QPoint(20, 31), QPoint(17, 27), QPoint(23, 27)}));
    p.end();
    // The hotspot is at 0,0, the arrow's tip.
    return QCursor(pix, 0, 0);
}

void CRowListView::showMoveCursor() {
    if (moveCursorShown_)
        return;
    // The viewport's own cursor, or the fact that it had none, is saved once; moveCursorShown_
    // keeps a second call from saving the move cursor itself.
    hadOwnCursor_ = viewport()->testAttribute(Qt::WA_SetCursor);
    savedCursor_ = viewport()->cursor();
    viewport()->setCursor(moveCursor());
    moveCursorShown_ = true;
}

void CRowListView::restoreCursor() {
    if (!moveCursorShown_)
        return;
    // A viewport that had no cursor of its own gets it unset rather than set to the saved value.
    if (hadOwnCursor_)
        viewport()->setCursor(savedCursor_);
    else
        viewport()->unsetCursor();
    moveCursorShown_ = false;
}

// --- Mouse -------------------------------------------------------------

void CRowListView::mousePressEvent(QMouseEvent* event) {
    // row is -1 when the press lies below the last row.
    const int row = rowAt(event->position().toPoint().y());
    const bool picking = ws_.pickMode() != cf::RowPickMode::None;
    if (event->button() == Qt::LeftButton) {
        const std::vector<int> selected = selectedRows();
        // A plain press on one of several selected rows keeps them selected,
        // so that they can be dragged together; a click without a drag
        // selects that row alone on release.
        const bool onSelection =
            !picking && event->modifiers() == Qt::NoModifier && selected.size() > 1 &&
            std::find(selected.begin(), selected.end(), row) != selected.end() &&
            cf::rowDragMayStart(row, ws_.rowContext(row));
        // With onSelection, the control's own press is skipped so it does not reduce the selection
        // to one row.
        if (!onSelection)
            CListViewEx::mousePressEvent(event);
        if (picking) {
            // In pick mode the base press has already run; the pick gesture then gets the row.
            runGesture(cmd::PickRow, cf::Gesture{-1, row, -1});
            return;
        }
        if (row >= 0)
            ws_.setCurrentRow(row);
        // The drag block is passed only for a press on a multi-row selection.
        drag_.press(row, onSelection ? selected : std::vector<int>{}, ws_.rowContext(row));
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (picking) {
            ws_.endRowPick();
            return;
        }
        ws_.setCurrentRow(row);
        // The control's own press, and with it the change of selection, runs only when the row
        // context's mainShown is set.
        if (ws_.rowContext(row).mainShown)
            CListViewEx::mousePressEvent(event);
        if (row >= 0) {
            contextRow_ = row;
            // The menu opens 5 pixels left of the pointer.
            contextPos_ = event->globalPosition().toPoint() - QPoint(5, 0);
            // A right double click stops this timer before the menu appears.
            contextTimer_.start(QApplication::doubleClickInterval());
        }
        return;
    }
    CListViewEx::mousePressEvent(event);
}

void CRowListView::mouseMoveEvent(QMouseEvent* event) {
    // In pick mode every pointer move shows the move cursor.
    if (ws_.pickMode() != cf::RowPickMode::None)
        showMoveCursor();
    if (!(event->buttons() & Qt::LeftButton)) {
        // Without the left button any drag in progress is cancelled.
        drag_.cancel();
        CListViewEx::mouseMoveEvent(event);
        return;
    }
    if (drag_.state() == DragState::Idle) {
        CListViewEx::mouseMoveEvent(event);
        return;
    }
    // A row drag owns the mouse: the control must not extend the selection.
    const int row = rowAt(event->position().toPoint().y());
    drag_.over(row);
    if (drag_.state() == DragState::Dragging) {
        if (row >= 0) {
            // A negative scroll row means no scrolling.
            const int scrollRow = cf::dragScrollRow(row, topRow(), model_->shownCount());
            if (scrollRow >= 0)
                scrollTo(model_->index(scrollRow, 0));
        }
        showMoveCursor();
        setDropTarget(row);
    }
}

void CRowListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CListViewEx::mouseReleaseEvent(event);
        return;
    }
    // These states are read before release() changes them.
    const bool dragging = drag_.state() == DragState::Dragging;
    const bool clickOnSelection = drag_.state() == DragState::Pressed && !drag_.block().empty();
    const int source = drag_.source();
    // Below the last row counts as row -1: the channel goes into the first row.
    const std::optional<cf::RowMove> move = drag_.release(rowAt(event->position().toPoint().y()));
    // The base release runs after the drag has taken its result.
    CListViewEx::mouseReleaseEvent(event);
    if (dragging) {
        restoreCursor();
        setDropTarget(kNoDrop);
    }
    if (clickOnSelection)
        selectRows({source}, source);
    if (move)
        runGesture(cmd::DragMove, cf::Gesture{move->from, move->to, -1, move->rows});
}

// --- Drop indicator ------------------------------------------------------

void CRowListView::setDropTarget(int row) {
    // The viewport repaints only when the target changes.
    if (row == dropTarget_)
        return;
    dropTarget_ = row;
    viewport()->update();
}

int CRowListView::dropLineY() const {
    if (dropTarget_ == kNoDrop || drag_.state() != DragState::Dragging)
        return -1;
    // A single-row drag uses its source row as the block.
    std::vector<int> rows = drag_.block();
    if (rows.empty())
        rows = {drag_.source()};
    // No line is shown when the drop would leave the order unchanged.
    if (!cf::blockLanding(rows, dropTarget_).changesOrder)
        return -1;
    // The channels land below the target row; below the rows means the top.
    if (dropTarget_ < 0)
        return rowViewportPosition(0);
    // Example: target row 4 with 18-pixel rows and no scrolling puts the line at y 89, the row's
    // bottom pixel.
    return rowViewportPosition(dropTarget_) + rowHeight(dropTarget_) - 1;
}

void CRowListView::paintEvent(QPaintEvent* event) {
    CListViewEx::paintEvent(event);
    const int y = dropLineY();
    // A line above or below the viewport is not drawn.
    if (y < 0 || y > viewport()->height())
        return;
    QPainter p(viewport());
    QPen pen(palette().color(QPalette::Text), 2);
    p.setPen(pen);
    // The line spans the columns or the viewport, whichever is wider.
    p.drawLine(0, y, std::max(columnsRightEdge(), viewport()->width()), y);
}

void CRowListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    const bool picking = ws_.pickMode() != cf::RowPickMode::None;
    if (event->button() == Qt::RightButton) {
        // Stopping the timer keeps the context menu of the first right press from opening.
        contextTimer_.stop();
        if (picking) {
            ws_.endRowPick();
            return;
        }
        if (row >= 0) {
            ws_.setCurrentRow(row);
            // The channel number is one more than the row.
            Q_EMIT switchToChannelNumber(row + 1);
        }
        return;
    }
    if (event->button() != Qt::LeftButton || picking) {
        // The second press of a double click counts as an ordinary press.
        mousePressEvent(event);
        return;
    }
    // A command of 0 means a double click on that row does nothing.
    const int command = cf::rowDoubleClickCommand(row, ws_.rowContext(row));
    if (command != 0) {
        ws_.setCurrentRow(row);
        Q_EMIT rowCommand(command);
    }
}

// --- Context menu ------------------------------------------------------

namespace {

// Pop-ups become submenus built recursively. Each item carries its command id and the enable state
// that the row rules give it.
void addMenuItems(QMenu* menu, const cf::MenuNode& node, const cf::RowContext& context) {
    for (const cf::MenuNode& child : node.children) {
        if (child.separator) {
            menu->addSeparator();
        } else if (child.isPopup()) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(child.text));
            addMenuItems(sub, child, context);
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(child.text));
            action->setData(child.id);
            action->setEnabled(cf::rowMenuItemEnabled(child.id, context));
        }
    }
}

} // namespace

std::unique_ptr<QMenu> CRowListView::buildContextMenu(int row) {
    const cf::RowContext context = ws_.rowContext(row);
    const cf::MenuNode node = cf::contextMenu(ws_.prompter().language(), cf::rowMenuPopup(context));
    auto menu = std::make_unique<QMenu>(this);
    addMenuItems(menu.get(), node, context);
    return menu;
}

void CRowListView::showContextMenu() {
    const int row = contextRow_;
    // The row is checked again because the rows may have been rebuilt while the timer ran.
    if (row < 0 || row >= model_->shownCount())
        return;
    std::unique_ptr<QMenu> menu = buildContextMenu(row);
    // exec blocks until the menu closes and gives null when it is dismissed.
    QAction* chosen = menu->exec(contextPos_);
    if (chosen == nullptr)
        return;
    const int id = chosen->data().toInt();
    // Actions with id 0 run nothing.
    if (id == 0)
        return;
    // The current row is set before the signal, as rowCommand's receivers expect.
    ws_.setCurrentRow(row);
    Q_EMIT rowCommand(id);
}

// --- Keys --------------------------------------------------------------

bool CRowListView::typeAheadKey(QKeyEvent* event) {
    // Keys with Ctrl, Alt or Meta go to the list; Shift is allowed through.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const std::chrono::milliseconds now = clock_();
    if (event->key() == Qt::Key_Backspace) {
        (void)ws_.typeAheadBackspace(now);
        return true;
    }
    const QString text = event->text();
    // Keys without printable text go to the list.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // A space outside a prefix keeps its meaning for the list.
    if (text == QLatin1String(" ") && !ws_.typeAheadActive(now))
        return false;
    (void)ws_.typeAhead(text.toStdString(), now);
    return true;
}

void CRowListView::keyPressEvent(QKeyEvent* event) {
    // Return and Enter run the row's command; other keys try the type-ahead first.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        // Typed text goes to the list's own type-ahead, not the control's.
        if (typeAheadKey(event)) {
            event->accept();
            return;
        }
        CListViewEx::keyPressEvent(event);
        return;
    }
    // The target row comes from the selection and the control's current index.
    const int row = cf::rowEnterTarget(selectedRows(), currentIndex().row(), model()->rowCount());
    const int command = cf::rowEnterCommand(
        row >= 0 ? 1 : 0, event->modifiers().testFlag(Qt::ControlModifier), ws_.rowContext(row));
    if (command != 0) {
        ws_.setCurrentRow(row);
        Q_EMIT rowCommand(command);
    }
    // Enter is accepted even when no command runs, so the list never handles it itself.
    event->accept();
}
