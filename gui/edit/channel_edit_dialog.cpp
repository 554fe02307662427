/*
 * Builds the modal edit dialog for one channel slot of the main list and runs it inside a
 * workspace step. Core turns the record into a ChannelForm of texts, setForm puts those texts into
 * the widgets, and form() collects them again for core's readChannelForm, which either returns
 * ChannelValues or names the field that failed. Picking a transponder number or opening the
 * transponder list first reads the form without validation and refills it, so typed values survive
 * the change. Only accept validates and writes the values into the slot. runDialog opens the step,
 * then commits or cancels it with whether transponder records were edited.
 */
#include "gui/edit/channel_edit_dialog.h"

#include "core/app/setting_declarations.h"
#include "core/base/command_ids.h"
#include "core/model/text_helpers.h"
#include "core/ui/prompter.h"
#include "gui/app/main_frame.h"
#include "gui/edit/edit_widgets.h"
#include "gui/edit/transponder_list_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using cf::ChannelField;
using cf::EditText;

namespace {

// Read-only transponder fields take no focus, so Tab passes over them from the number list to the
// list button and the PID fields.
QLineEdit* readOnlyField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// PID and service id texts are capped at kPidFieldChars characters; whether they are read as hex
// or decimal is left to core through rules_.hex.
QLineEdit* pidField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(static_cast<int>(cf::kPidFieldChars));
    return e;
}

QString latin1(const std::string& s) {
    return editui::fromLatin1(s);
}

// Turns widget text back into the record's single-byte form by way of UTF-8 and core's
// utf8ToLatin1.
std::string latin1Of(const QString& s) {
    return cf::utf8ToLatin1(s.toUtf8().toStdString());
}

} // namespace

ChannelEditDialog::ChannelEditDialog(CMainFrame& frame, int slot, QWidget* parent)
    : QDialog(parent), frame_(frame), slot_(slot) {
    // rules_ is filled first because every later form conversion and read uses it: hex follows the
    // view option, and noLimits is set for any nonzero setting value.
    const cf::Lang lang = frame.language();
    rules_.hex = frame.viewOptions().hexPid;
    rules_.noLimits = cf::readSetting(frame.settingsStore(), cf::setting::NoLimits) != 0;
    setWindowTitle(editui::text(lang, EditText::EditTitle));

    name_ = new QLineEdit(this);
    name_->setMaxLength(static_cast<int>(cf::kNameUnits));
    name_->setMinimumWidth(200);

    auto* group = new QGroupBox(editui::text(lang, EditText::TransponderData), this);
    number_ = new QComboBox(group);
    satellite_ = readOnlyField(group);
    frequency_ = readOnlyField(group);
    polarisation_ = readOnlyField(group);
    symbolRate_ = readOnlyField(group);
    networkId_ = readOnlyField(group);
    transportStreamId_ = readOnlyField(group);
    listButton_ = new QPushButton(editui::text(lang, EditText::TransponderListButton), group);
    listButton_->setAutoDefault(false);

    auto* groupForm = new QFormLayout;
    auto* numberLabel = new QLabel(editui::text(lang, EditText::Number), group);
    numberLabel->setBuddy(number_);
    groupForm->addRow(numberLabel, number_);
    satelliteLabel_ = new QLabel(editui::text(lang, EditText::Satellite), group);
    groupForm->addRow(satelliteLabel_, satellite_);
    groupForm->addRow(editui::text(lang, EditText::Frequency), frequency_);
    polarisationLabel_ = new QLabel(editui::text(lang, EditText::Polarisation), group);
    groupForm->addRow(polarisationLabel_, polarisation_);
    symbolRateLabel_ = new QLabel(editui::text(lang, EditText::SymbolRate), group);
    groupForm->addRow(symbolRateLabel_, symbolRate_);
    groupForm->addRow(editui::text(lang, EditText::NetworkId), networkId_);
    groupForm->addRow(editui::text(lang, EditText::TransportStreamId), transportStreamId_);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(groupForm);
    groupLayout->addWidget(listButton_, 0, Qt::AlignRight);

    pcr_ = pidField(this);
    video_ = pidField(this);
    audio_ = pidField(this);
    teletext_ = pidField(this);
    serviceId_ = pidField(this);
    auto* pidForm = new QFormLayout;
    const auto addRow = [this](QFormLayout* form, EditText caption, QWidget* field) {
        auto* label = new QLabel(editui::text(frame_.language(), caption), this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow(pidForm, EditText::PcrPid, pcr_);
    addRow(pidForm, EditText::VideoPid, video_);
    addRow(pidForm, EditText::AudioPid, audio_);
    addRow(pidForm, EditText::TeletextPid, teletext_);
    addRow(pidForm, EditText::ServiceId, serviceId_);

    auto* nameForm = new QFormLayout;
    addRow(nameForm, EditText::Name, name_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(group, 3);
    auto* pidColumn = new QVBoxLayout;
    pidColumn->addLayout(pidForm);
    pidColumn->addStretch(1);
    columns->addLayout(pidColumn, 2);

    auto* buttons = editui::okCancel(lang, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChannelEditDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameForm);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Tab goes from the name to the number list, the list button, then the PID fields from top to
    // bottom.
    setTabOrder(name_, number_);
    setTabOrder(number_, listButton_);
    setTabOrder(listButton_, pcr_);
    setTabOrder(pcr_, video_);
    setTabOrder(video_, audio_);
    setTabOrder(audio_, teletext_);
    setTabOrder(teletext_, serviceId_);

    // Fill the "Number:" list, then every field from the record.
    cf::ChannelStore& store = frame.store();
    const cf::ListTables& list = *store.mainList;
    // Each combo item carries its transponder index as data; currentChoice and selectChoice work
    // with that index, not with the item's position in the list.
    for (const cf::TransponderChoice& c : cf::transponderChoices(store, list))
        number_->addItem(QString::fromStdString(c.text), c.index);
    // slot_ indexes the channel table without a check, so the constructor relies on the caller
    // keeping the slot in range.
    const cf::ChannelRecord& channel = list.channels[static_cast<std::size_t>(slot_)];
    setForm(cf::openChannelForm(store, list, channel, rules_.hex, frame_.language()));
    // Besides writing the transponder texts again, showTransponderOf hides the fields that do not
    // apply to this transponder and sets the satellite caption, which setForm alone does not do.
    showTransponderOf(static_cast<int>(channel.transponderIndex()));
    // activated fires only when the user picks an item, not on the setCurrentIndex calls in
    // selectChoice and numberChosen, so refilling the form never re-enters numberChosen.
    connect(number_, &QComboBox::activated, this, &ChannelEditDialog::numberChosen);
    connect(listButton_, &QPushButton::clicked, this, &ChannelEditDialog::openTransponderList);
    name_->setFocus();
}

QLineEdit* ChannelEditDialog::pidEdit(ChannelField field) const {
    return qobject_cast<QLineEdit*>(fieldWidget(field));
}

QLineEdit* ChannelEditDialog::shownField(ChannelField field) const {
    return qobject_cast<QLineEdit*>(fieldWidget(field));
}

// Maps a field named by core to its widget; readForm uses it to focus the field that failed. It
// returns nullptr only for a value outside the listed fields.
QWidget* ChannelEditDialog::fieldWidget(ChannelField field) const {
    switch (field) {
    case ChannelField::Name:
        return name_;
    case ChannelField::PcrPid:
        return pcr_;
    case ChannelField::VideoPid:
        return video_;
    case ChannelField::AudioPid:
        return audio_;
    case ChannelField::TeletextPid:
        return teletext_;
    case ChannelField::ServiceId:
        return serviceId_;
    case ChannelField::Transponder:
        return number_;
    case ChannelField::Satellite:
        return satellite_;
    case ChannelField::Frequency:
        return frequency_;
    case ChannelField::Polarisation:
        return polarisation_;
    case ChannelField::SymbolRate:
        return symbolRate_;
    case ChannelField::NetworkId:
        return networkId_;
    case ChannelField::TransportStreamId:
        return transportStreamId_;
    }
    return nullptr;
}

// Gives the chosen transponder index, or -1 when the list has no current item.
int ChannelEditDialog::currentChoice() const {
    return number_->currentIndex() < 0 ? -1 : number_->currentData().toInt();
}

// An index with no matching item makes findData return -1, which clears the list, so shownChoice_
// becomes -1; shownChoice_ always records the transponder the fields show.
void ChannelEditDialog::selectChoice(int transponderIndex) {
    number_->setCurrentIndex(number_->findData(transponderIndex));
    shownChoice_ = currentChoice();
}

// Collects every text, read-only transponder fields included, so that core reads the dialog as one
// form.
cf::ChannelForm ChannelEditDialog::form() const {
    cf::ChannelForm f;
    f.name = latin1Of(name_->text());
    f.pcrPid = pcr_->text().toStdString();
    f.videoPid = video_->text().toStdString();
    f.audioPid = audio_->text().toStdString();
    f.teletextPid = teletext_->text().toStdString();
    f.serviceId = serviceId_->text().toStdString();
    f.transponderChoice = currentChoice();
    f.satellite = latin1Of(satellite_->text());
    f.frequency = frequency_->text().toStdString();
    f.polarisation = polarisation_->text().toStdString();
    f.symbolRate = symbolRate_->text().toStdString();
    f.networkId = networkId_->text().toStdString();
    f.transportStreamId = transportStreamId_->text().toStdString();
    return f;
}

// The transponder choice is selected before the transponder texts are written, and selectChoice
// also updates shownChoice_.
void ChannelEditDialog::setForm(const cf::ChannelForm& f) {
    name_->setText(latin1(f.name));
    pcr_->setText(QString::fromStdString(f.pcrPid));
    video_->setText(QString::fromStdString(f.videoPid));
    audio_->setText(QString::fromStdString(f.audioPid));
    teletext_->setText(QString::fromStdString(f.teletextPid));
    serviceId_->setText(QString::fromStdString(f.serviceId));
    selectChoice(f.transponderChoice);
    satellite_->setText(latin1(f.satellite));
    frequency_->setText(QString::fromStdString(f.frequency));
    polarisation_->setText(QString::fromStdString(f.polarisation));
    symbolRate_->setText(QString::fromStdString(f.symbolRate));
    networkId_->setText(QString::fromStdString(f.networkId));
    transportStreamId_->setText(QString::fromStdString(f.transportStreamId));
}

// Asks core what the transponder at index shows and which of its fields apply.
void ChannelEditDialog::showTransponderOf(int index) {
    const cf::TransponderShown shown =
        cf::showTransponder(frame_.store(), *frame_.store().mainList, index, frame_.language());
    // Hidden or re-captioned fields stay so until the dialog closes.
    if (shown.hidePolarisation) {
        polarisationLabel_->hide();
        polarisation_->hide();
    }
    if (shown.hideSatellite) {
        satelliteLabel_->hide();
        satellite_->hide();
    }
    if (shown.hideSymbolRate) {
        symbolRateLabel_->hide();
        symbolRate_->hide();
    }
    if (shown.qamCaption)
        satelliteLabel_->setText(editui::text(frame_.language(), EditText::Qam));
    // The transponder texts go through a copy of the whole form so that putTransponder can format
    // them under the hex rule; only the transponder fields are written back, and the name and PID
    // texts stay as typed.
    cf::ChannelForm f = form();
    cf::putTransponder(f, shown, rules_.hex);
    satellite_->setText(latin1(f.satellite));
    frequency_->setText(QString::fromStdString(f.frequency));
    polarisation_->setText(QString::fromStdString(f.polarisation));
    symbolRate_->setText(QString::fromStdString(f.symbolRate));
    networkId_->setText(QString::fromStdString(f.networkId));
    transportStreamId_->setText(QString::fromStdString(f.transportStreamId));
}

// validating is false when the form is read only to carry it across a transponder change, and true
// on OK. On success, values holds core's result; nothing is written to the record here.
bool ChannelEditDialog::readForm(bool validating, cf::ChannelValues& values) {
    const cf::ChannelRead r = cf::readChannelForm(form(), rules_, validating, frame_.language());
    if (!r.ok) {
        frame_.prompter().message(r.message.id, r.message.text, cf::Icon::Warning);
        // The failing field gets focus; line edits also select their text so that the next
        // keystroke replaces it, while the number list is only focused.
        QWidget* field = fieldWidget(r.failed);
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
        return false;
    }
    values = r.values;
    return true;
}

// The new choice is kept, and the list is set back to the transponder the fields still show, so a
// failed read leaves list and fields in agreement. Example: the fields show transponder 4 and the
// user picks 9. The list returns to 4, and only if the form reads does setForm select 9 and
// showTransponderOf(9) refill the transponder fields.
void ChannelEditDialog::numberChosen() {
    const int chosen = currentChoice();
    number_->setCurrentIndex(number_->findData(shownChoice_));
    cf::ChannelValues values;
    if (!readForm(false, values))
        return; // the choice is not applied
    values.transponderChoice = chosen;
    setForm(cf::channelFormOf(values, rules_.hex));
    showTransponderOf(chosen);
}

// The form is read and refilled before the list opens so that typed values are normalised and
// kept, and the list opens on the current transponder.
void ChannelEditDialog::openTransponderList() {
    cf::ChannelValues values;
    if (!readForm(false, values))
        return;
    setForm(cf::channelFormOf(values, rules_.hex));
    TransponderListDialog list(frame_, currentChoice(), this);
    const bool chosen = list.exec() == QDialog::Accepted;
    // transpondersEdited_ only ever turns true, so an edit made in an earlier opening of the list
    // is still reported after a later opening that changed nothing.
    if (list.transpondersEdited())
        transpondersEdited_ = true;
    if (chosen) {
        selectChoice(list.chosenTransponder());
        showTransponderOf(currentChoice());
    } else if (list.transpondersEdited()) {
        showTransponderOf(currentChoice());
    }
}

// Only OK validates. A failed read keeps the dialog open with the field focused, and the slot's
// record is written only after a successful read.
void ChannelEditDialog::accept() {
    cf::ChannelValues values;
    if (!readForm(true, values))
        return;
    cf::ChannelStore& store = frame_.store();
    cf::applyChannelValues(store.mainList->channels[static_cast<std::size_t>(slot_)], values,
                           store.newListFormat);
    QDialog::accept();
}

namespace {

// beginChannelEdit opens the command's step and returns the slot to edit, or a negative number
// when there is none; in that case no dialog opens and the result is false.
bool runDialog(CMainFrame& frame, int command, int slot) {
    cf::Workspace& ws = frame.workspace();
    slot = ws.beginChannelEdit(command, slot);
    if (slot < 0)
        return false;
    ChannelEditDialog dialog(frame, slot, &frame);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Both endings pass whether transponder records were edited, so the workspace learns of
    // transponder changes made inside the dialog whether or not OK was pressed.
    if (accepted)
        ws.commit(dialog.transpondersEdited());
    else
        ws.cancel(dialog.transpondersEdited());
    return accepted;
}

} // namespace

// Passes -1 and leaves the choice of slot from the current row to beginChannelEdit.
bool editRowChannel(CMainFrame& frame, int command) {
    return runDialog(frame, command, -1);
}

// A negative slot returns false without opening a step.
bool editChannelDialog(CMainFrame& frame, int slot) {
    return slot >= 0 && runDialog(frame, cf::cmd::EditChannel, slot);
}
