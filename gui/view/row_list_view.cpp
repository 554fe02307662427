#include "gui/view/row_list_view.h"

#include "core/app/menus.h"
#include "core/app/shell_texts.h"
#include "core/base/command_ids.h"
#include "core/compare/update_list.h"
#include "core/edit/block_ops.h"
#include "core/edit/sort.h"
#include "core/edit/undo_history.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"
#include "core/ui/settings_store.h"
#include "core/view/header_click.h"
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

CRowListView::CRowListView(cf::ChannelStore& store, const cf::ViewOptions& options,
                           cf::Prompter& prompter, QWidget* parent)
    : CListViewEx(parent), store_(store), options_(options), prompter_(prompter),
      rows_(std::make_unique<cf::ListRows>()),
      missing_([this](int slot) { return cf::isMissingFromUpdate(store_, slot); }) {
    model_ = new RowListModel(*rows_, this);
    model_->setColumns(cf::VisibleColumns(options_.screenMask));
    model_->setHeaderLanguage(headerLanguage());
    setModel(model_);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true); // the move cursor follows the pointer in row pick mode

    // The screen class is fixed when the view is first set up.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize desk = screen->size();
        widths_.setScreenClass(cf::ColumnWidths::screenClassFor(desk.width(), desk.height()));
    }
    applyColumnWidths();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CRowListView::headerClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CRowListView::selectionStateChanged);
    contextTimer_.setSingleShot(true);
    connect(&contextTimer_, &QTimer::timeout, this, &CRowListView::showContextMenu);
}

CRowListView::~CRowListView() = default;

cf::ListRows& CRowListView::rows() {
    return *rows_;
}

cf::Lang CRowListView::headerLanguage() const {
    return cf::germanTexts(prompter_.language()) ? cf::Lang::German : cf::Lang::English;
}

// --- Rows --------------------------------------------------------------

void CRowListView::rebuildList(bool radio, bool renumber) {
    const bool loaded = store_.listLoaded && store_.shownList() != nullptr;
    const bool recreate = loaded && store_.subListLength(radio) != rows_->rowCount();
    const bool columnsChanged =
        model_->columns().mask() != cf::VisibleColumns(options_.screenMask).mask();
    if (!loaded) {
        rows_->rebuildList(store_, radio, renumber, options_, missing_); // only notes the sub-list
        return;
    }
    setUpdatesEnabled(false);
    if (recreate || columnsChanged) {
        takeColumnWidths();
        model_->beginReset();
        rows_->rebuildList(store_, radio, renumber, options_, missing_);
        model_->setColumns(cf::VisibleColumns(options_.screenMask));
        model_->endReset();
        applyColumnWidths();
    } else {
        rows_->rebuildList(store_, radio, renumber, options_, missing_);
        model_->rowsChanged(0, rows_->rowCount() - 1);
    }
    setUpdatesEnabled(true);
    viewport()->update();
}

void CRowListView::refreshRows(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, rows_->rowCount() - 1);
    if (first > last)
        return;
    const bool many = last > first;
    if (many)
        setUpdatesEnabled(false);
    rows_->fillRows(store_, first, last, options_, missing_);
    model_->rowsChanged(first, last);
    if (many)
        setUpdatesEnabled(true);
}

void CRowListView::fillRow(int row) {
    refreshRows(row, row);
}

void CRowListView::fillAllRows() {
    refreshRows(0, rows_->rowCount() - 1);
}

void CRowListView::renumberRows() {
    rows_->renumberRows(store_);
    model_->numbersChanged();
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
    std::sort(result.begin(), result.end());
    return result;
}

int CRowListView::currentRow() const {
    return currentRow_;
}

void CRowListView::setCurrentRow(int row) {
    currentRow_ = row;
    Q_EMIT selectionStateChanged();
}

void CRowListView::clearSelectionAndScrollTop() {
    clearSelection();
    scrollToTop();
}

int CRowListView::topRow() const {
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

int CRowListView::rowsPerPage() const {
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? std::max(1, viewport()->height() / h) : 1;
}

void CRowListView::scrollToRowAndFocus(int row) {
    if (!rows_->validRow(row))
        return;
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

void CRowListView::selectAllRows() {
    selectAll();
}

void CRowListView::selectRows(const std::vector<int>& rows, int current) {
    QItemSelection selection;
    for (int row : rows) {
        if (rows_->validRow(row))
            selection.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (rows_->validRow(current)) {
        scrollToRowAndFocus(current);
        setCurrentRow(current);
    }
    viewport()->update();
}

// --- Columns -----------------------------------------------------------

void CRowListView::applyColumnWidths() {
    const cf::VisibleColumns& cols = model_->columns();
    for (int v = 0; v < cols.count(); ++v)
        setColumnWidth(v, widths_.width(cols.logical(v)));
}

void CRowListView::takeColumnWidths() {
    const cf::VisibleColumns& cols = model_->columns();
    for (int v = 0; v < cols.count() && v < model_->columnCount(); ++v)
        widths_.setWidth(cols.logical(v), columnWidth(v));
}

void CRowListView::applyColumnSelection() {
    endRowPickMode();
    const cf::VisibleColumns wanted(options_.screenMask);
    if (wanted.mask() == model_->columns().mask())
        return;
    takeColumnWidths();
    model_->beginReset();
    model_->setColumns(wanted);
    model_->endReset();
    applyColumnWidths();
    rebuildList(store_.radioShown, false);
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
    takeColumnWidths();
    widths_.store(settings);
}

void CRowListView::retranslate() {
    model_->setHeaderLanguage(headerLanguage());
}

void CRowListView::headerClicked(int visibleColumn) {
    const int logical = model_->columns().logical(visibleColumn);
    const cf::HeaderClick click = cf::headerClickDecision(
        store_.listLoaded, logical, store_.mainShown(), options_.sortMainList);
    switch (click.action) {
    case cf::HeaderClick::Action::Ignore:
        return;
    case cf::HeaderClick::Action::Beep:
        QApplication::beep();
        return;
    case cf::HeaderClick::Action::Sort:
        sortByColumnKey(click.key);
        return;
    }
}

void CRowListView::sortByColumnKey(int key) {
    endGestures();
    const std::vector<int> selected = selectedRows();
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    std::vector<int> order;
    {
        cf::WaitCursor wait(prompter_);
        order = cf::sortSubListByKey(store_, *rows_, key, options_.sortNumbers, cf::quietHost());
    }
    if (order.empty())
        return;
    // The selection and the focus travel with their rows.
    std::vector<int> newRow(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        newRow[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    auto moved = [&](int row) {
        return row >= 0 && row < static_cast<int>(newRow.size())
                   ? newRow[static_cast<std::size_t>(row)]
                   : -1;
    };
    std::vector<int> reselected;
    for (int row : selected)
        reselected.push_back(moved(row));
    fillAllRows();
    selectRows(reselected, -1);
    if (const int focus = moved(current); focus >= 0)
        scrollToRowAndFocus(focus);
    Q_EMIT listEdited();
}

void CRowListView::notAvailable() {
    prompter_.message(0, cf::shellText(prompter_.language(), cf::ShellText::NotAvailable),
                      cf::Icon::Information);
}

// --- Row pick mode and moving ------------------------------------------

void CRowListView::startRowPickMode(cf::RowPickMode mode, int sourceRow) {
    pickMode_ = mode;
    pickSource_ = sourceRow;
}

void CRowListView::endRowPickMode() {
    pickMode_ = cf::RowPickMode::None;
    restoreCursor();
}

void CRowListView::endGestures() {
    endRowPickMode();
    cancelDrag();
}

void CRowListView::completeRowPick(int targetRow) {
    const cf::RowPickOutcome outcome = cf::rowPickOutcome(pickMode_, pickSource_, targetRow);
    endRowPickMode();
    const std::shared_ptr<void> step =
        stepOpener_ && outcome.action != cf::RowPickOutcome::Action::None
            ? stepOpener_(outcome.action == cf::RowPickOutcome::Action::Move ? cf::undostep::Move
                                                                             : cf::undostep::Swap)
            : nullptr;
    switch (outcome.action) {
    case cf::RowPickOutcome::Action::None:
        return;
    case cf::RowPickOutcome::Action::Move:
        moveRow(outcome.source, outcome.target);
        return;
    case cf::RowPickOutcome::Action::Swap:
        if (cf::swapChannels(store_, outcome.source, outcome.target, cf::quietHost())) {
            refreshRows(outcome.source, outcome.source);
            refreshRows(outcome.target, outcome.target);
            Q_EMIT listEdited();
        }
        return;
    }
}

void CRowListView::moveRow(int sourceRow, int targetRow) {
    const cf::MoveResult result = cf::moveChannel(store_, sourceRow, targetRow);
    if (result.lastRow < result.firstRow)
        return;
    setUpdatesEnabled(false);
    refreshRows(result.firstRow, result.lastRow);
    if (result.moved && rows_->validRow(result.newRow)) {
        const QModelIndex index = model_->index(result.newRow, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }
    setUpdatesEnabled(true);
    Q_EMIT listEdited();
}

void CRowListView::cancelDrag() {
    if (drag_.state() == DragState::Dragging)
        restoreCursor();
    drag_.cancel();
}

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
    return QCursor(pix, 0, 0);
}

void CRowListView::showMoveCursor() {
    if (moveCursorShown_)
        return;
    hadOwnCursor_ = viewport()->testAttribute(Qt::WA_SetCursor);
    savedCursor_ = viewport()->cursor();
    viewport()->setCursor(moveCursor());
    moveCursorShown_ = true;
}

void CRowListView::restoreCursor() {
    if (!moveCursorShown_)
        return;
    if (hadOwnCursor_)
        viewport()->setCursor(savedCursor_);
    else
        viewport()->unsetCursor();
    moveCursorShown_ = false;
}

// --- Mouse -------------------------------------------------------------

cf::RowContext CRowListView::rowContext(int row) const {
    return cf::rowContext(store_, *rows_, row);
}

void CRowListView::mousePressEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton) {
        CListViewEx::mousePressEvent(event);
        if (pickMode_ != cf::RowPickMode::None) {
            completeRowPick(row);
            return;
        }
        if (row >= 0)
            currentRow_ = row;
        drag_.press(row, rowContext(row));
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (pickMode_ != cf::RowPickMode::None) {
            endRowPickMode();
            return;
        }
        currentRow_ = row;
        if (store_.mainShown())
            CListViewEx::mousePressEvent(event);
        if (row >= 0) {
            contextRow_ = row;
            contextPos_ = event->globalPosition().toPoint() - QPoint(5, 0);
            contextTimer_.start(QApplication::doubleClickInterval());
        }
        return;
    }
    CListViewEx::mousePressEvent(event);
}

void CRowListView::mouseMoveEvent(QMouseEvent* event) {
    if (pickMode_ != cf::RowPickMode::None)
        showMoveCursor();
    if (!(event->buttons() & Qt::LeftButton)) {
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
    if (drag_.state() == DragState::Dragging && row >= 0) {
        const int scrollRow = cf::dragScrollRow(row, topRow(), rows_->rowCount());
        if (scrollRow >= 0)
            scrollTo(model_->index(scrollRow, 0));
        showMoveCursor();
    }
}

void CRowListView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CListViewEx::mouseReleaseEvent(event);
        return;
    }
    const bool dragging = drag_.state() == DragState::Dragging;
    // Below the last row counts as row -1: the channel goes into the first row.
    const std::optional<cf::RowMove> move = drag_.release(rowAt(event->position().toPoint().y()));
    CListViewEx::mouseReleaseEvent(event);
    if (dragging)
        restoreCursor();
    if (move) {
        const std::shared_ptr<void> step = stepOpener_ ? stepOpener_(cf::undostep::Move) : nullptr;
        moveRow(move->from, move->to);
    }
}

void CRowListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::RightButton) {
        contextTimer_.stop();
        if (pickMode_ != cf::RowPickMode::None) {
            endRowPickMode();
            return;
        }
        if (row >= 0) {
            currentRow_ = row;
            Q_EMIT switchToChannelNumber(row + 1);
        }
        return;
    }
    if (event->button() != Qt::LeftButton || pickMode_ != cf::RowPickMode::None) {
        // The second press of a double click counts as an ordinary press.
        mousePressEvent(event);
        return;
    }
    const int command = cf::rowDoubleClickCommand(row, rowContext(row));
    if (command != 0) {
        currentRow_ = row;
        Q_EMIT rowCommand(command);
    }
}

// --- Context menu ------------------------------------------------------

namespace {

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
    const cf::RowContext context = rowContext(row);
    const cf::MenuNode node = cf::contextMenu(prompter_.language(), cf::rowMenuPopup(context));
    auto menu = std::make_unique<QMenu>(this);
    addMenuItems(menu.get(), node, context);
    return menu;
}

void CRowListView::showContextMenu() {
    const int row = contextRow_;
    if (!rows_->validRow(row))
        return;
    std::unique_ptr<QMenu> menu = buildContextMenu(row);
    QAction* chosen = menu->exec(contextPos_);
    if (chosen == nullptr)
        return;
    const int id = chosen->data().toInt();
    if (id == 0)
        return;
    currentRow_ = row;
    if (id == cmd::MoveChannels)
        startRowPickMode(cf::RowPickMode::Move, row);
    else if (id == cmd::SwapChannels)
        startRowPickMode(cf::RowPickMode::Swap, row);
    Q_EMIT rowCommand(id);
}

// --- Keys --------------------------------------------------------------

void CRowListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        CListViewEx::keyPressEvent(event);
        return;
    }
    const std::vector<int> selected = selectedRows();
    const int row = selected.empty() ? -1 : selected.front();
    const int command =
        cf::rowEnterCommand(static_cast<int>(selected.size()),
                            event->modifiers().testFlag(Qt::ControlModifier), rowContext(row));
    if (command != 0) {
        currentRow_ = row;
        Q_EMIT rowCommand(command);
    }
    event->accept();
}
