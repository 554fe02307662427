/*
 * Lists the transponders that transponderLines returns, one item each, with the transponder index
 * in the item's UserRole and the columns split from tab-separated text. Opened with an index that
 * matches a line, it is a selection list: that line is current, only Edit and Close stay visible,
 * and activating a line stores its index in chosen_ and accepts. Otherwise Edit, Channels and
 * Delete wait for a first selection; Edit and New open TransponderEditDialog, Channels opens
 * TransponderChannelsDialog, and Delete and Delete unused go through core functions before
 * dropping the lines of removed transponders. transpondersEdited_ records that an Edit really
 * changed a record.
 */
#include "gui/edit/transponder_list_dialog.h"

#include "core/edit/channel_edit.h"
#include "core/edit/transponder_list.h"
#include "gui/app/main_frame.h"
#include "gui/edit/edit_widgets.h"
#include "gui/edit/transponder_channels_dialog.h"
#include "gui/edit/transponder_edit_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using cf::EditText;

TransponderListDialog::TransponderListDialog(CMainFrame& frame, int openedWith, QWidget* parent)
    : QDialog(parent), frame_(frame), chosen_(openedWith) {
    const cf::Lang lang = frame.language();
    setWindowTitle(editui::text(lang, EditText::TransponderListTitle));

    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Same order as the tab-separated fields of transponderLine.
    const EditText captions[] = {EditText::ColumnNumber,           EditText::ColumnSatellite,
                                 EditText::ColumnFrequency,        EditText::ColumnPolarisation,
                                 EditText::ColumnSymbolRate,       EditText::ColumnNetworkId,
                                 EditText::ColumnTransportStreamId};
    QStringList headers;
    for (EditText c : captions)
        headers << editui::text(lang, c);
    list_->setHeaderLabels(headers);
    list_->setMinimumSize(560, 320);

    edit_ = editui::plainButton(lang, EditText::EditButton, this);
    new_ = editui::plainButton(lang, EditText::NewButton, this);
    channels_ = editui::plainButton(lang, EditText::ChannelsButton, this);
    delete_ = editui::plainButton(lang, EditText::DeleteButton, this);
    deleteUnused_ = editui::plainButton(lang, EditText::DeleteUnusedButton, this);
    close_ = editui::plainButton(lang, EditText::CloseButton, this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {edit_, new_, channels_, delete_, deleteUnused_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    QTreeWidgetItem* openedLine = nullptr;
    const cf::ChannelStore& store = frame.store();
    for (const cf::ListChoice& line : cf::transponderLines(store, *store.mainList)) {
        QTreeWidgetItem* item = addLine(line.value);
        // Only a listed transponder starts selection mode; -1, or an index with no line, leaves
        // the dialog in its normal mode.
        if (line.value == openedWith)
            openedLine = item;
    }
    for (int c = 0; c < list_->columnCount(); ++c)
        list_->resizeColumnToContents(c);

    // In selection mode Edit stays visible and enabled, so the chosen record can be changed before
    // it is picked.
    if (openedLine != nullptr) {
        selectionMode_ = true;
        list_->setCurrentItem(openedLine);
        list_->scrollToItem(openedLine);
        for (QPushButton* b : {new_, channels_, delete_, deleteUnused_})
            b->hide();
    } else {
        // In normal mode nothing is selected yet; selectionChanged enables these on the first
        // selection.
        for (QPushButton* b : {edit_, channels_, delete_})
            b->setEnabled(false);
    }

    connect(list_, &QTreeWidget::itemActivated, this, &TransponderListDialog::lineActivated);
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            &TransponderListDialog::selectionChanged);
    connect(edit_, &QPushButton::clicked, this, &TransponderListDialog::editSelected);
    connect(new_, &QPushButton::clicked, this, &TransponderListDialog::addTransponder);
    connect(channels_, &QPushButton::clicked, this, &TransponderListDialog::showChannels);
    connect(delete_, &QPushButton::clicked, this, &TransponderListDialog::deleteSelected);
    connect(deleteUnused_, &QPushButton::clicked, this, &TransponderListDialog::deleteUnused);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    list_->setFocus();
}

void TransponderListDialog::setLine(QTreeWidgetItem* item, int index) {
    const cf::ChannelStore& store = frame_.store();
    // The text is fetched from the store each time, so after an edit the line shows the written
    // record.
    const QStringList fields =
        editui::fromLatin1(cf::transponderLine(store, *store.mainList, index)).split(QChar('\t'));
    for (int c = 0; c < fields.size() && c < list_->columnCount(); ++c)
        item->setText(c, fields[c]);
    item->setData(0, Qt::UserRole, index);
}

QTreeWidgetItem* TransponderListDialog::addLine(int index) {
    auto* item = new QTreeWidgetItem(list_);
    setLine(item, index);
    return item;
}

int TransponderListDialog::selectedTransponder() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, Qt::UserRole).toInt();
}

void TransponderListDialog::selectionChanged() {
    // Selection mode needs no enabling; in normal mode the buttons are enabled on a selection and
    // never disabled again.
    if (selectionMode_ || list_->selectedItems().isEmpty())
        return;
    for (QPushButton* b : {edit_, channels_, delete_})
        b->setEnabled(true);
}

void TransponderListDialog::lineActivated(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // Double click or Enter: a choice in selection mode, an edit otherwise.
    if (selectionMode_) {
        chosen_ = item->data(0, Qt::UserRole).toInt();
        accept();
        return;
    }
    editSelected();
}

void TransponderListDialog::editSelected() {
    const int index = selectedTransponder();
    if (index < 0)
        return;
    cf::ChannelStore& store = frame_.store();
    // A copy of the record is taken so that a dialog accepted without changes does not set
    // transpondersEdited_ or rewrite the line.
    const cf::TransponderRecord before =
        store.mainList->transponders[static_cast<std::size_t>(index)];
    TransponderEditDialog dialog(frame_, index, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (store.mainList->transponders[static_cast<std::size_t>(index)] == before)
        return;
    transpondersEdited_ = true;
    QTreeWidgetItem* item = list_->selectedItems().front();
    setLine(item, index);
    list_->setCurrentItem(item);
}

void TransponderListDialog::addTransponder() {
    cf::Workspace& ws = frame_.workspace();
    // A negative index means no new record was begun; cancel drops the record begun and commit
    // keeps it, and the kept one is appended as the last line.
    const int index = ws.beginNewTransponder();
    if (index < 0)
        return;
    TransponderEditDialog dialog(frame_, index, this);
    if (dialog.exec() != QDialog::Accepted) {
        ws.cancel();
        return;
    }
    ws.commit();
    QTreeWidgetItem* item = addLine(index);
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
}

void TransponderListDialog::deleteSelected() {
    const int index = selectedTransponder();
    if (index < 0)
        return;
    // The line is removed only when the core reports the transponder deleted.
    if (!cf::deleteTransponder(frame_.store(), frame_.host(), frame_.prompter(), index))
        return;
    delete list_->selectedItems().front();
}

void TransponderListDialog::deleteUnused() {
    cf::ChannelStore& store = frame_.store();
    cf::deleteUnusedTransponders(store, frame_.host(), frame_.prompter());
    for (int i = list_->topLevelItemCount() - 1; i >= 0; --i) {
        const int index = list_->topLevelItem(i)->data(0, Qt::UserRole).toInt();
        if (store.mainList->transponders[static_cast<std::size_t>(index)].isVacant())
            delete list_->takeTopLevelItem(i);
    }
}

void TransponderListDialog::showChannels() {
    const int index = selectedTransponder();
    if (index < 0)
        return;
    // Passing a real index makes the channels dialog show the list without its Edit, List and
    // Delete buttons.
    TransponderChannelsDialog dialog(frame_, index, this);
    dialog.exec();
}
