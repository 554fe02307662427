/*
 * Shows the TV and radio channels of one transponder in a two-column list, each line carrying in
 * its UserRole the value that transponderChannelLines gave it. Passed -1, the dialog finds the
 * transponder from the view's current row and shows Edit, List and Delete, which start disabled
 * and are enabled together on the first selection. Each action turns the selected line's value
 * into a main-list slot through the core helpers: Edit reruns the channel edit dialog and rewrites
 * the name, List selects the channel's row in the main view and closes, and Delete removes the
 * line once the core reports the channel deleted.
 */
#include "gui/edit/transponder_channels_dialog.h"

#include "core/base/command_ids.h"
#include "core/edit/transponder_list.h"
#include "gui/app/main_frame.h"
#include "gui/edit/channel_edit_dialog.h"
#include "gui/edit/edit_widgets.h"
#include "gui/view/row_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using cf::EditText;

TransponderChannelsDialog::TransponderChannelsDialog(CMainFrame& frame, int transponder,
                                                     QWidget* parent)
    : QDialog(parent), frame_(frame), transponder_(transponder) {
    const cf::Lang lang = frame.language();
    const cf::ChannelStore& store = frame.store();
    // Taken from the argument before transponder_ is overwritten below, so only a caller's -1
    // shows the buttons.
    const bool withButtons = transponder < 0;
    if (withButtons) {
        const cf::Workspace& ws = frame.workspace();
        // With no usable current row the slot is negative or past the channel table, and the title
        // and lines are then built for kNoTransponder.
        const int slot = ws.rows().slotOf(store, ws.selection().current);
        transponder_ =
            slot >= 0 && static_cast<std::size_t>(slot) < store.mainList->channels.size()
                ? static_cast<int>(
                      store.mainList->channels[static_cast<std::size_t>(slot)].transponderIndex())
                : static_cast<int>(cf::ChannelRecord::kNoTransponder);
    }
    setWindowTitle(editui::fromLatin1(
        cf::transponderChannelsTitle(store, *store.mainList, transponder_, lang)));

    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({editui::text(lang, EditText::ChannelsColumnList),
                            editui::text(lang, EditText::ChannelsColumnName)});
    list_->setMinimumSize(320, 260);
    // Each line's text is "list\tname"; its value is later handed to slotOfChannelLine and
    // deleteChannelOfLine, and its kRadioLineBit tells a radio line from a TV line.
    for (const cf::ListChoice& line :
         cf::transponderChannelLines(store, *store.mainList, transponder_, lang))
        setLine(new QTreeWidgetItem(list_), line.value, editui::fromLatin1(line.text));
    // Only the list column is fitted to its text; the name column, being the last, takes the
    // remaining width.
    list_->resizeColumnToContents(0);

    edit_ = editui::plainButton(lang, EditText::EditButton, this);
    show_ = editui::plainButton(lang, EditText::ListButton, this);
    delete_ = editui::plainButton(lang, EditText::DeleteButton, this);
    auto* close = editui::plainButton(lang, EditText::CloseButton, this);
    auto* buttons = new QVBoxLayout;
    // Hidden unless the transponder was resolved from the current row; disabled until
    // firstSelection runs.
    for (QPushButton* b : {edit_, show_, delete_}) {
        buttons->addWidget(b);
        b->setEnabled(false);
        b->setVisible(withButtons);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            &TransponderChannelsDialog::firstSelection);
    connect(list_, &QTreeWidget::itemActivated, this, &TransponderChannelsDialog::editSelected);
    connect(edit_, &QPushButton::clicked, this, &TransponderChannelsDialog::editSelected);
    connect(show_, &QPushButton::clicked, this, &TransponderChannelsDialog::showInList);
    connect(delete_, &QPushButton::clicked, this, &TransponderChannelsDialog::deleteSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    list_->setFocus();
}

// Fields past the second are dropped, and a line without a tab leaves the name column empty.
void TransponderChannelsDialog::setLine(QTreeWidgetItem* item, int value, const QString& text) {
    const QStringList fields = text.split(QChar('\t'));
    for (int c = 0; c < fields.size() && c < 2; ++c)
        item->setText(c, fields[c]);
    item->setData(0, Qt::UserRole, value);
}

// buttonsEnabled_ makes this run once: the buttons are never disabled again, so after a deletion
// leaves nothing selected, Delete returns on -1 and Edit and List return when no slot is found.
void TransponderChannelsDialog::firstSelection() {
    if (buttonsEnabled_ || list_->selectedItems().isEmpty())
        return;
    buttonsEnabled_ = true;
    for (QPushButton* b : {edit_, show_, delete_})
        b->setEnabled(true);
}

int TransponderChannelsDialog::selectedValue() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // With single selection the first selected item is the only one; -1 means nothing is selected.
    return selected.isEmpty() ? -1 : selected.front()->data(0, Qt::UserRole).toInt();
}

void TransponderChannelsDialog::editSelected() {
    const int value = selectedValue();
    cf::ChannelStore& store = frame_.store();
    const int slot = cf::slotOfChannelLine(store, value);
    if (slot < 0)
        return;
    // The name is read before and after the edit so the line is rewritten only when the edit
    // changed it.
    const std::string nameBefore = cf::channelLineName(store, *store.mainList, slot);
    editChannelDialog(frame_, slot);
    const std::string nameAfter = cf::channelLineName(store, *store.mainList, slot);
    if (nameAfter != nameBefore) {
        QTreeWidgetItem* item = list_->selectedItems().front();
        item->setText(1, editui::fromLatin1(nameAfter));
        list_->setCurrentItem(item);
    }
}

void TransponderChannelsDialog::showInList() {
    const int value = selectedValue();
    cf::ChannelStore& store = frame_.store();
    const int slot = cf::slotOfChannelLine(store, value);
    if (slot < 0)
        return;
    // The radio bit decides which list must be shown; if radioShown still differs after the
    // command, the switch did not happen and nothing is selected.
    const bool radio = (value & cf::kRadioLineBit) != 0;
    if (radio != store.radioShown) {
        frame_.runCommand(radio ? cf::cmd::Radio : cf::cmd::Tv);
        if (radio != store.radioShown)
            return; // the user cancelled the switch
    }
    const int row = cf::rowOfSlot(store, frame_.workspace().rows(), slot);
    // A channel without a row in the view gives an empty selection and -1 as the current row.
    frame_.host().selectRows(row >= 0 ? std::vector<int>{row} : std::vector<int>{}, row);
    reject();
}

void TransponderChannelsDialog::deleteSelected() {
    const int value = selectedValue();
    if (value < 0)
        return;
    // The line goes only when the core reports the channel deleted; deleting the item also removes
    // it from the tree.
    if (cf::deleteChannelOfLine(frame_.store(), frame_.host(), frame_.prompter(), value))
        delete list_->selectedItems().front();
}
