/*
 * Edits the favourite lists in a dialog that shows all channels of one sub-list on the left and
 * the chosen favourite list on the right. lists_ holds the unpacked lists that are shown when
 * edited_ is empty; in that case every editing button stays disabled and drags are refused.
 * Otherwise Add, Delete, Up, Down and drops change edited_ through core and refill the right list.
 * Right-list lines carry their position and left-list lines carry their channel row. Nothing
 * reaches the store before OK, and keep writes edited_ only if it differs from what is stored.
 */
#include "gui/edit/favourites_dialog.h"

#include "core/text/catalogue.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/edit/tabbed_list.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Catalogue text ids of the dialog's captions, looked up in the frame's language.
constexpr int kTitle = 60830, kAllChannels = 60831, kFavouriteList = 60832, kListN = 60833,
              kAdd = 60834, kDelete = 60835, kTv = 60836, kRadio = 60837, kOk = 60838,
              kCancel = 60839, kUp = 60840, kDown = 60841;

// Both lists allow extended selection and are sized to show 16 text lines.
QTreeWidget* lineList(QWidget* parent, const char* name) {
    QTreeWidget* list = editui::tabbedList(parent, {30});
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumHeight(list->fontMetrics().height() * 16);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Rebuilds a list from core's lines. Each line carries either its position (0, 1, 2 ...) or its
// channel row, and carriedBy reads that value back.
void fill(QTreeWidget* list, const std::vector<cf::FavouriteLine>& lines, bool carryIndex) {
    list->clear();
    int index = 0;
    for (const cf::FavouriteLine& line : lines)
        editui::addTabbedLine(list, line.text, carryIndex ? index++ : line.row);
}

std::vector<int> selectedCarried(const QTreeWidget* list) {
    std::vector<int> carried;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->isSelected())
            carried.push_back(editui::carriedBy(item));
    }
    return carried;
}

} // namespace

FavouritesDialog::FavouritesDialog(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), lists_(cf::unpackFavourites(frame.store())),
      edited_(cf::readFavourites(frame.store())) {
    const cf::Lang lang = frame.language();
    const auto txt = [lang](int id) { return qtext::fromUtf8(cf::text(lang, id)); };
    setObjectName(QStringLiteral("FavouritesDialog"));
    setWindowTitle(txt(kTitle));

    all_ = lineList(this, "allChannels");
    favourites_ = lineList(this, "favourites");
    // Entries are reordered by dragging them within their list.
    favourites_->setDragEnabled(true);
    favourites_->setAcceptDrops(true);
    favourites_->setDropIndicatorShown(true);
    favourites_->setDragDropMode(QAbstractItemView::InternalMove);
    // The filter goes on the viewport for drag events and on the list itself for the Delete key.
    favourites_->viewport()->installEventFilter(this);
    favourites_->installEventFilter(this);
    listChoice_ = new QComboBox(this);
    listChoice_->setObjectName(QStringLiteral("favouriteList"));
    // One entry per favourite list, numbered from 1 in the text; the combo index, counted from 0,
    // is the list number given to core.
    for (int k = 1; k <= cf::kFavouriteLists; ++k)
        listChoice_->addItem(qtext::fromUtf8(cf::formatString(cf::text(lang, kListN).data(), k)));
    const auto button = [this, &txt](int id, const char* name) {
        auto* b = new QPushButton(txt(id), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setEnabled(false);
        return b;
    };
    add_ = button(kAdd, "add");
    delete_ = button(kDelete, "delete");
    up_ = button(kUp, "up");
    down_ = button(kDown, "down");
    tv_ = new QRadioButton(txt(kTv), this);
    tv_->setObjectName(QStringLiteral("tv"));
    radio_ = new QRadioButton(txt(kRadio), this);
    radio_->setObjectName(QStringLiteral("radio"));
    auto* group = new QButtonGroup(this);
    group->addButton(tv_);
    group->addButton(radio_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(txt(kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(txt(kCancel));

    auto* allLabel = new QLabel(txt(kAllChannels), this);
    allLabel->setBuddy(all_);
    auto* favouriteLabel = new QLabel(txt(kFavouriteList), this);
    favouriteLabel->setBuddy(listChoice_);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(delete_);
    middle->addSpacing(fontMetrics().height());
    middle->addWidget(up_);
    middle->addWidget(down_);
    middle->addStretch(1);
    auto* right = new QHBoxLayout;
    right->addWidget(favouriteLabel);
    right->addWidget(listChoice_, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(allLabel, 0, 0);
    grid->addLayout(right, 0, 2);
    grid->addWidget(all_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(favourites_, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(tv_);
    bottom->addWidget(radio_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    // The sub-list the main list shows, with its selected rows ready to add.
    const cf::ChannelStore& store = frame.store();
    // When the main list is not shown, the dialog starts on TV.
    radioShown_ = store.mainShown() && store.radioShown;
    (radioShown_ ? radio_ : tv_)->setChecked(true);
    fillAll();
    if (store.mainShown()) {
        const std::vector<int>& rows = frame.workspace().selection().rows;
        for (int i = 0; i < all_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = all_->topLevelItem(i);
            // binary_search relies on the workspace selection's rows being in ascending order;
            // matching lines start selected so that Add can use them at once.
            if (std::binary_search(rows.begin(), rows.end(), editui::carriedBy(item)))
                item->setSelected(true);
        }
    }
    fillFavourites();

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        keep();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(listChoice_, &QComboBox::currentIndexChanged, this, [this] { fillFavourites(); });
    // Clicking the button that is already checked changes nothing; switching refills both lists
    // for the other sub-list.
    connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        const bool radio = b == radio_;
        if (radio == radioShown_)
            return;
        radioShown_ = radio;
        fillAll();
        fillFavourites();
    });
    connect(all_, &QTreeWidget::itemSelectionChanged, this, &FavouritesDialog::updateButtons);
    connect(favourites_, &QTreeWidget::itemSelectionChanged, this,
            &FavouritesDialog::updateButtons);
    connect(add_, &QPushButton::clicked, this, &FavouritesDialog::addSelected);
    connect(delete_, &QPushButton::clicked, this, &FavouritesDialog::deleteSelected);
    connect(up_, &QPushButton::clicked, this, [this] {
        const std::vector<int> s = selectedFavourites();
        if (!s.empty())
            moveSelected(s.front() - 1);
    });
    connect(down_, &QPushButton::clicked, this, [this] {
        const std::vector<int> s = selectedFavourites();
        if (!s.empty())
            moveSelected(s.back() + 2);
    });
    updateButtons();
}

void FavouritesDialog::fillAll() {
    fill(all_, cf::allChannelLines(frame_.store(), radioShown_), false);
}

// Indices in select beyond the end are skipped; making an item current with NoUpdate keeps the
// lines selected earlier still selected.
void FavouritesDialog::fillFavourites(const std::vector<int>& select) {
    const int list = listChoice_->currentIndex();
    if (edited_)
        fill(favourites_, cf::favouriteLines(frame_.store(), *edited_, list, radioShown_), true);
    else
        fill(favourites_, cf::favouriteLines(frame_.store(), lists_, list, radioShown_), true);
    for (const int index : select) {
        if (QTreeWidgetItem* item = favourites_->topLevelItem(index)) {
            item->setSelected(true);
            favourites_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            favourites_->scrollToItem(item);
        }
    }
    updateButtons();
}

// Nothing is enabled without edited_; Up needs the selection to start below the first line, and
// Down needs it to end above the last.
void FavouritesDialog::updateButtons() {
    const bool editable = edited_.has_value();
    const std::vector<int> chosen = selectedFavourites();
    const int count = favourites_->topLevelItemCount();
    add_->setEnabled(editable && !all_->selectedItems().isEmpty());
    delete_->setEnabled(editable && !chosen.empty());
    up_->setEnabled(editable && !chosen.empty() && chosen.front() > 0);
    down_->setEnabled(editable && !chosen.empty() && chosen.back() < count - 1);
}

std::vector<int> FavouritesDialog::selectedFavourites() const {
    return selectedCarried(favourites_);
}

void FavouritesDialog::addSelected() {
    if (!edited_)
        return;
    const int list = listChoice_->currentIndex();
    const int before = favourites_->topLevelItemCount();
    const int added =
        cf::addFavourites(*edited_, frame_.store(), list, radioShown_, selectedCarried(all_));
    std::vector<int> fresh(static_cast<std::size_t>(added));
    for (int i = 0; i < added; ++i)
        fresh[static_cast<std::size_t>(i)] = before + i;
    fillFavourites(fresh);
}

void FavouritesDialog::deleteSelected() {
    if (!edited_)
        return;
    const std::vector<int> chosen = selectedFavourites();
    if (chosen.empty())
        return;
    (void)cf::removeFavourites(*edited_, frame_.store(), listChoice_->currentIndex(), radioShown_,
                               chosen);
    // The line after the deleted ones (or the last) stays selected for the next Delete.
    const int next = std::min(chosen.front(), favourites_->topLevelItemCount() -
                                                  static_cast<int>(chosen.size()) - 1);
    fillFavourites(next >= 0 ? std::vector<int>{next} : std::vector<int>{});
}

// before is a position among the shown lines in front of which the selected lines go; an empty
// result from core leaves the lists as they are.
void FavouritesDialog::moveSelected(int before) {
    if (!edited_)
        return;
    const std::vector<int> moved =
        cf::moveFavourites(*edited_, frame_.store(), listChoice_->currentIndex(), radioShown_,
                           selectedFavourites(), before);
    if (!moved.empty())
        fillFavourites(moved);
}

bool FavouritesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Delete on the favourite list deletes the selected entries, and the key is consumed.
    if (watched == favourites_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    const QEvent::Type type = event->type();
    if (watched == favourites_->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        auto* drag = static_cast<QDropEvent*>(event);
        // Only lines of this list move; a drag from elsewhere is refused.
        const bool ownLines =
            edited_ && (drag->source() == favourites_ || drag->source() == nullptr) &&
            drag->mimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist"));
        if (!ownLines) {
            drag->ignore();
            return true;
        }
        // Drags from the list itself are left to the tree widget, which draws the drop indicator;
        // a drag with no source widget is accepted here instead.
        if (type != QEvent::Drop) {
            if (drag->source() == favourites_)
                return false; // the list shows where the lines would go
            drag->acceptProposedAction();
            return true;
        }
        // The list itself moves nothing: the entries are moved in the lists
        // and the lines filled again. A copy action keeps the drag source
        // from removing the dragged lines afterwards.
        const QPoint at = drag->position().toPoint();
        int before = favourites_->topLevelItemCount();
        if (QTreeWidgetItem* over = favourites_->itemAt(at)) {
            before = favourites_->indexOfTopLevelItem(over);
            if (at.y() > favourites_->visualItemRect(over).center().y())
                ++before;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        moveSelected(before);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Unchanged lists write nothing, so OK without edits adds no undo step.
void FavouritesDialog::keep() {
    if (!edited_ || edited_ == cf::readFavourites(frame_.store()))
        return;
    // Inside the command's step: the change becomes one undo step.
    (void)cf::writeFavourites(frame_.store(), *edited_);
}
