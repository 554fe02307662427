/*
 * Builds the form for one transponder record: a read-only number, a satellite or QAM choice,
 * frequency, polarisation, symbol rate, network id and transport stream id. openTransponderEdit
 * supplies the starting values, the choices and which rows to hide for the record's delivery
 * system. accept() reads the widgets back into a TransponderForm, lets readTransponderForm check
 * and convert it, and on success writes the record with applyTransponderForm before closing. On a
 * failed read it warns through the prompter and puts the focus on the failing field, which field()
 * maps to its line edit.
 */
#include "gui/edit/transponder_edit_dialog.h"

#include "core/ui/prompter.h"
#include "gui/app/main_frame.h"
#include "gui/edit/edit_widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using cf::EditText;
using cf::TransponderField;

TransponderEditDialog::TransponderEditDialog(CMainFrame& frame, int index, QWidget* parent)
    : QDialog(parent), frame_(frame), index_(index) {
    const cf::Lang lang = frame.language();
    setWindowTitle(editui::text(lang, EditText::EditTransponderTitle));
    const cf::ChannelStore& store = frame.store();
    // Empty when there is no record to edit; the widgets are still built so the dialog can show,
    // just left blank.
    const std::optional<cf::TransponderEditSetup> setup =
        cf::openTransponderEdit(store, *store.mainList, index);

    number_ = new QLabel(this);
    choice_ = new QComboBox(this);
    polarisation_ = new QComboBox(this);
    // The same words in both languages.
    polarisation_->addItems({QStringLiteral("Horizontal"), QStringLiteral("Vertikal"),
                             QStringLiteral("Links"), QStringLiteral("Rechts")});
    frequency_ = new QLineEdit(this);
    symbolRate_ = new QLineEdit(this);
    networkId_ = new QLineEdit(this);
    transportStreamId_ = new QLineEdit(this);
    for (QLineEdit* e : {frequency_, symbolRate_, networkId_, transportStreamId_})
        e->setMaxLength(11);

    auto* form = new QFormLayout;
    form->addRow(editui::text(lang, EditText::TransponderNumber), number_);
    // Kept as a member because its caption may become the QAM text and it is hidden along with the
    // choice.
    choiceLabel_ = new QLabel(editui::text(lang, EditText::Satellite), this);
    choiceLabel_->setBuddy(choice_);
    form->addRow(choiceLabel_, choice_);
    form->addRow(editui::text(lang, EditText::Frequency), frequency_);
    auto* polarisationLabel = new QLabel(editui::text(lang, EditText::Polarisation), this);
    form->addRow(polarisationLabel, polarisation_);
    auto* symbolRateLabel = new QLabel(editui::text(lang, EditText::SymbolRate), this);
    form->addRow(symbolRateLabel, symbolRate_);
    form->addRow(editui::text(lang, EditText::NetworkId), networkId_);
    form->addRow(editui::text(lang, EditText::TransportStreamId), transportStreamId_);

    auto* buttons = editui::okCancel(lang, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TransponderEditDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (!setup)
        return; // nothing to edit; OK refuses below
    number_->setText(QString::number(setup->number));
    for (const cf::ListChoice& c : setup->choices)
        choice_->addItem(editui::fromLatin1(c.text), c.value);
    // findData gives -1 when the record's choice is not among the values, leaving no current item,
    // and accept() then stores -1.
    choice_->setCurrentIndex(choice_->findData(setup->form.choice));
    polarisation_->setCurrentIndex(setup->form.polarisation);
    frequency_->setText(QString::fromStdString(setup->form.frequency));
    symbolRate_->setText(QString::fromStdString(setup->form.symbolRate));
    networkId_->setText(QString::fromStdString(setup->form.networkId));
    transportStreamId_->setText(QString::fromStdString(setup->form.transportStreamId));
    // Each hidden field takes its label with it, so the form shows no caption without a field.
    if (setup->hidePolarisation) {
        polarisationLabel->hide();
        polarisation_->hide();
    }
    if (setup->hideSatellite) {
        choiceLabel_->hide();
        choice_->hide();
    }
    if (setup->hideSymbolRate) {
        symbolRateLabel->hide();
        symbolRate_->hide();
    }
    if (setup->qamCaption)
        choiceLabel_->setText(editui::text(lang, EditText::Qam));
    (setup->hideSatellite ? static_cast<QWidget*>(frequency_) : choice_)->setFocus();
}

QLineEdit* TransponderEditDialog::field(TransponderField which) const {
    switch (which) {
    case TransponderField::Frequency:
        return frequency_;
    case TransponderField::SymbolRate:
        return symbolRate_;
    case TransponderField::NetworkId:
        return networkId_;
    case TransponderField::TransportStreamId:
        return transportStreamId_;
    // Any other field has no line edit; accept() then shows the message without moving the focus.
    default:
        return nullptr;
    }
}

void TransponderEditDialog::accept() {
    cf::ChannelStore& store = frame_.store();
    // The setup is asked for again as a check; when it is empty OK does nothing and the dialog
    // stays open.
    if (!cf::openTransponderEdit(store, *store.mainList, index_))
        return;
    cf::TransponderForm form;
    // An empty choice list reads as -1 and no current polarisation as 0.
    form.choice = choice_->currentIndex() < 0 ? -1 : choice_->currentData().toInt();
    form.polarisation = polarisation_->currentIndex() < 0 ? 0 : polarisation_->currentIndex();
    form.frequency = frequency_->text().toStdString();
    form.symbolRate = symbolRate_->text().toStdString();
    form.networkId = networkId_->text().toStdString();
    form.transportStreamId = transportStreamId_->text().toStdString();
    const cf::TransponderRead read = cf::readTransponderForm(form, frame_.language());
    if (!read.ok) {
        frame_.prompter().message(read.message.id, read.message.text, cf::Icon::Warning);
        if (QLineEdit* e = field(read.failed)) {
            e->setFocus();
            // The whole text is selected so typing replaces the rejected value.
            e->selectAll();
        }
        return;
    }
    // Writes straight into the main list's transponder at index_, which the check above has
    // accepted; only then does the dialog close as Accepted, so exec() returning Accepted means
    // the record was written.
    cf::applyTransponderForm(store.mainList->transponders[static_cast<std::size_t>(index_)], form,
                             read.values);
    QDialog::accept();
}
