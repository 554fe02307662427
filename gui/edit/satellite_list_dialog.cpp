/*
 * Lists the satellite lines of the main list in four columns. Each line from cf::satelliteLines is
 * one Latin-1 text whose fields are separated by tabs. The fields fill the columns in order, and
 * any fields beyond the column count are dropped. The line's value is kept as user data in column
 * 0. The constructor dereferences store.mainList, so a main list must exist.
 */
#include "gui/edit/satellite_list_dialog.h"

#include "core/edit/transponder_list.h"
#include "gui/app/main_frame.h"
#include "gui/edit/edit_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using cf::EditText;

SatelliteListDialog::SatelliteListDialog(CMainFrame& frame, QWidget* parent) : QDialog(parent) {
    const cf::Lang lang = frame.language();
    setWindowTitle(editui::text(lang, EditText::SatelliteListTitle));
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({editui::text(lang, EditText::ColumnNumber),
                            editui::text(lang, EditText::ColumnSatellite),
                            editui::text(lang, EditText::SatelliteColumnPosition),
                            editui::text(lang, EditText::SatelliteColumnExtra)});
    list_->setMinimumSize(380, 260);
    const cf::ChannelStore& store = frame.store();
    for (const cf::ListChoice& line : cf::satelliteLines(store, *store.mainList)) {
        auto* item = new QTreeWidgetItem(list_);
        const QStringList fields = editui::fromLatin1(line.text).split(QChar('\t'));
        // A line with fewer fields leaves its later columns empty; extra fields are ignored.
        for (int c = 0; c < fields.size() && c < list_->columnCount(); ++c)
            item->setText(c, fields[c]);
        item->setData(0, Qt::UserRole, line.value);
    }
    // Columns are sized after all rows are in, so the widest entry of each column counts.
    for (int c = 0; c < list_->columnCount(); ++c)
        list_->resizeColumnToContents(c);

    auto* close = new QPushButton(editui::text(lang, EditText::CloseButton), this);
    close->setDefault(true);
    // "Close" accepts because the dialog only shows the list and has nothing to apply.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    list_->setFocus();
}
