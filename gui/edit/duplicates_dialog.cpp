/*
 * Shows the duplicate groups that core finds in the shown sub-list as lines of a tabbed list, and
 * acts on the selected line. Each line carries an int from core: a row of the shown sub-list,
 * raised by DuplicateLine::kGroupHeadFlag on a group's head line, and rowOf strips the flag. Edit
 * runs the channel edit dialog on that row's main-list slot and redraws only that line. List
 * selects the row in the main view and closes the dialog. Delete removes the line and then deletes
 * the channel row through core.
 */
#include "gui/edit/duplicates_dialog.h"

#include "core/base/command_ids.h"
#include "core/edit/duplicates.h"
#include "core/text/message_ids.h"
#include "core/ui/prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/tabbed_list.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Catalogue text ids for the title and the four buttons, looked up in the frame's language.
constexpr int kTitle = 60818, kEdit = 60819, kList = 60820, kDelete = 60821, kClose = 60822;

// These buttons are never auto-default, so Enter in the list activates a line instead of pressing
// a button; the object name lets them be found by name.
QPushButton* button(cf::Lang lang, int id, const char* name, QWidget* parent) {
    auto* b = new QPushButton(qtext::fromUtf8(cf::text(lang, id)), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

DuplicatesDialog::DuplicatesDialog(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame) {
    setObjectName(QStringLiteral("DuplicatesDialog"));
    const cf::Lang lang = frame.language();
    setWindowTitle(qtext::fromUtf8(cf::text(lang, kTitle)));
    list_ = editui::tabbedList(this, {10, 50, 130, 150});
    list_->setObjectName(QStringLiteral("duplicates"));
    list_->setMinimumHeight(list_->fontMetrics().height() * 14);
    {
        // The wait cursor lasts only for the search and the filling of the list, ending with this
        // block.
        cf::WaitCursor wait(frame.prompter());
        for (const cf::DuplicateLine& line : cf::findDuplicates(frame.store()))
            editui::addTabbedLine(list_, cf::formatDuplicateLine(line), line.carried());
    }

    edit_ = button(lang, kEdit, "edit", this);
    locate_ = button(lang, kList, "list", this);
    delete_ = button(lang, kDelete, "delete", this);
    auto* close = button(lang, kClose, "close", this);
    // The three line buttons start disabled; the selection handler below enables them once a line
    // is selected.
    for (QPushButton* b : {edit_, locate_, delete_})
        b->setEnabled(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The focus alone makes a line current without selecting it.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // When the selection becomes empty the handler returns early, so the buttons keep their
        // state; each action checks for a selected line itself.
        if (selectedLine() == nullptr)
            return;
        // Edit works on the main list's slots only.
        edit_->setEnabled(frame_.store().mainShown());
        locate_->setEnabled(true);
        delete_->setEnabled(true);
    });
    // Activating a line edits it only while the Edit button is enabled, that is, while the main
    // list is shown.
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (edit_->isEnabled())
            editLine();
    });
    connect(edit_, &QPushButton::clicked, this, &DuplicatesDialog::editLine);
    connect(locate_, &QPushButton::clicked, this, &DuplicatesDialog::locateLine);
    connect(delete_, &QPushButton::clicked, this, &DuplicatesDialog::deleteLine);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {edit_, locate_, delete_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    list_->setFocus();
}

QTreeWidgetItem* DuplicatesDialog::selectedLine() const {
    const QList<QTreeWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

// Example: a head line carrying kGroupHeadFlag + 7 and a plain line carrying 7 both stand for row
// 7.
int DuplicatesDialog::rowOf(const QTreeWidgetItem* item) {
    const int carried = editui::carriedBy(item);
    return carried >= cf::DuplicateLine::kGroupHeadFlag
               ? carried - cf::DuplicateLine::kGroupHeadFlag
               : carried;
}

void DuplicatesDialog::editLine() {
    QTreeWidgetItem* item = selectedLine();
    cf::ChannelStore& store = frame_.store();
    if (item == nullptr || !store.mainShown())
        return;
    const int row = rowOf(item);
    // The row counts from the start of the shown sub-list, so its slot is that start plus the row;
    // a row or slot out of range does nothing.
    const int slot = store.shownSubListStart() + row;
    if (row < 0 || row >= store.shownSubListLength() ||
        static_cast<std::size_t>(slot) >= store.mainList->channels.size())
        return;
    // A copy of the record lets a dialog closed with OK but with no change leave the line
    // untouched.
    const cf::ChannelRecord before = store.mainList->channels[static_cast<std::size_t>(slot)];
    if (!editChannelDialog(frame_, slot) ||
        store.mainList->channels[static_cast<std::size_t>(slot)] == before)
        return;
    // The refreshed line keeps the old carried value, head flag included, takes the old position,
    // and becomes current.
    const int carried = editui::carriedBy(item);
    const int at = list_->indexOfTopLevelItem(item);
    delete list_->takeTopLevelItem(at);
    QTreeWidgetItem* fresh = editui::addTabbedLine(
        list_, cf::formatDuplicateLine(cf::duplicateLineFor(store, row, false)), carried, at);
    list_->setCurrentItem(fresh);
}

void DuplicatesDialog::locateLine() {
    QTreeWidgetItem* item = selectedLine();
    if (item == nullptr)
        return;
    const int row = rowOf(item);
    // The row becomes both the only selected row and the current row; accept then closes the
    // dialog.
    frame_.host().selectRows({row}, row);
    accept();
}

void DuplicatesDialog::deleteLine() {
    QTreeWidgetItem* item = selectedLine();
    if (item == nullptr)
        return;
    cf::Prompter& p = frame_.prompter();
    if (p.ask(cf::msg::DeleteChannelQuestion,
              cf::text(p.language(), cf::msg::DeleteChannelQuestion), cf::Buttons::YesNo,
              cf::Icon::Question) != cf::Answer::Yes)
        return;
    const int row = rowOf(item);
    // The line leaves the list before the channel row is deleted in the store; the other lines
    // keep the rows they carried.
    delete list_->takeTopLevelItem(list_->indexOfTopLevelItem(item));
    (void)cf::deleteChannelRow(frame_.store(), row, frame_.host());
}
