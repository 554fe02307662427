/*
 * Shows a modal options dialog with four tabs that edits the application settings. The constructor
 * copies the settings into the widgets. Only the transfer question is written back while the
 * dialog is open. accept() checks the AutoLoad path first and writes every other value only if the
 * path is accepted. reject() puts back the transfer question, the one setting that changed early.
 * The frame extension at the end makes the sheet the handler of the Options command, and the
 * frame's view options are refreshed only after the user confirms.
 */
#include "gui/app/options_sheet.h"

#include "core/app/setting_declarations.h"
#include "core/base/command_ids.h"
#include "core/text/message_ids.h"
#include "core/ui/prompter.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Looks up the options text for the given language and converts it from UTF-8 to a QString.
QString optText(cf::Lang lang, cf::OptionsText id) {
    return qtext::fromUtf8(cf::optionsText(lang, id));
}

// The label wraps its words so that a long introduction stays within the width of the tab and does
// not widen the dialog.
QLabel* intro(cf::Lang lang, cf::OptionsText id, QWidget* parent) {
    auto* label = new QLabel(optText(lang, id), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The check boxes are public members so that the sheet can bind them to settings. boxModel is kept
// out of the sheet's binding table because it converts through boxTypeChecked and
// boxTypeFromCheck.
CPropSort::CPropSort(cf::Lang lang, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CPropSort"));
    using T = cf::OptionsText;
    boxModel = new QCheckBox(optText(lang, T::BoxModel), this);
    closeWindow = new QCheckBox(optText(lang, T::CloseWindow), this);
    transferAsk = new QCheckBox(optText(lang, T::TransferAsk), this);
    backupBeforeUpload = new QCheckBox(optText(lang, T::BackupBeforeUpload), this);
    sortMainList = new QCheckBox(optText(lang, T::SortMainList), this);
    dontSortNumbers = new QCheckBox(optText(lang, T::DontSortNumbers), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(boxModel);
    layout->addWidget(closeWindow);
    layout->addWidget(transferAsk);
    layout->addWidget(backupBeforeUpload);
    // Sets the three sorting controls apart from the general switches above them.
    layout->addSpacing(8);
    layout->addWidget(intro(lang, T::SortIntro, this));
    layout->addWidget(sortMainList);
    layout->addWidget(dontSortNumbers);
    layout->addStretch();
}

CPropUpdate::CPropUpdate(cf::Lang lang, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CPropUpdate"));
    using T = cf::OptionsText;
    ignoreNames = new QCheckBox(optText(lang, T::IgnoreNames), this);
    redLines = new QCheckBox(optText(lang, T::RedLines), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro(lang, T::UpdateIntro, this));
    layout->addWidget(ignoreNames);
    layout->addWidget(redLines);
    layout->addStretch();
}

CPropPID::CPropPID(cf::Lang lang, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CPropPID"));
    using T = cf::OptionsText;
    decimal = new QRadioButton(optText(lang, T::Decimal), this);
    hexadecimal = new QRadioButton(optText(lang, T::Hexadecimal), this);
    // The group keeps the two radio buttons exclusive. The sheet sets one of them from hexPid, so
    // one of the two is always checked.
    auto* group = new QButtonGroup(this);
    group->addButton(decimal);
    group->addButton(hexadecimal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro(lang, T::PidIntro, this));
    layout->addWidget(decimal);
    layout->addWidget(hexadecimal);
    layout->addStretch();
}

CPropAutoload::CPropAutoload(cf::Lang lang, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CPropAutoload"));
    using T = cf::OptionsText;
    path = new QLineEdit(this);
    path->setMinimumWidth(300);
    browse = new QPushButton(optText(lang, T::Browse), this);
    // Without auto-default, the Browse button does not become the default button when it takes
    // focus.
    browse->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    // Stretch factor 1 gives the spare width of the row to the path field.
    row->addWidget(path, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro(lang, T::AutoloadIntro, this));
    layout->addLayout(row);
    layout->addStretch();
}

// oldTransferAsk_ saves the value from before the sheet opened, because the check box writes
// settings.transferAsk directly and reject() must be able to undo that.
COptionsSheet::COptionsSheet(cf::Lang lang, cf::AppSettings& settings, cf::Prompter& prompter,
                             QWidget* parent)
    : QDialog(parent), lang_(lang), settings_(settings), prompter_(prompter),
      oldTransferAsk_(settings.transferAsk) {
    using T = cf::OptionsText;
    setWindowTitle(optText(lang, T::Caption));
    tabs_ = new QTabWidget(this);
    sort_ = new CPropSort(lang, tabs_);
    update_ = new CPropUpdate(lang, tabs_);
    pid_ = new CPropPID(lang, tabs_);
    autoload_ = new CPropAutoload(lang, tabs_);
    tabs_->addTab(sort_, optText(lang, T::GeneralTab));
    tabs_->addTab(update_, optText(lang, T::UpdateTab));
    tabs_->addTab(pid_, optText(lang, T::PidTab));
    tabs_->addTab(autoload_, optText(lang, T::AutoloadTab));

    namespace s = cf::setting;
    // Each entry pairs a check box with a setting declaration. The flag that only dontSortNumbers
    // sets is passed, together with the declaration, to optionChecked and optionValue, which
    // convert between the stored integer and the state of the box.
    bound_ = {
        {sort_->closeWindow, {&s::CloseWindow}},
        {sort_->transferAsk, {&s::TransferAsk}},
        {sort_->backupBeforeUpload, {&s::BackupBeforeUpload}},
        {sort_->sortMainList, {&s::SortMainList}},
        {sort_->dontSortNumbers, {&s::SortNumbers, true}},
        {update_->ignoreNames, {&s::IgnoreNames}},
        {update_->redLines, {&s::RedLines}},
    };
    // intField is dereferenced without a check, so every bound setting must resolve to an integer
    // field.
    for (const Bound& b : bound_)
        b.box->setChecked(cf::optionChecked(b.check, *settings_.intField(*b.check.setting)));
    sort_->boxModel->setChecked(cf::boxTypeChecked(settings_.boxType));
    (settings_.hexPid ? pid_->hexadecimal : pid_->decimal)->setChecked(true);
    autoload_->path->setText(qtext::fromPath(settings_.autoLoad));

    // The transfer question follows the box at once, so a transfer started
    // while the sheet is open already sees it.
    connect(sort_->transferAsk, &QCheckBox::toggled, this,
            [this](bool on) { settings_.transferAsk = on ? 1 : 0; });
    // The browse dialog only fills in the path field; nothing is written to the settings until
    // accept().
    connect(autoload_->browse, &QPushButton::clicked, this, [this] { browseAutoLoad(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(optText(lang, T::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(optText(lang, T::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
}

void COptionsSheet::browseAutoLoad() {
    filedialogs::Request request;
    // Opens in the directory stored for cf::Dir::Cxf. If the user cancels, the dialog returns an
    // empty name and the field keeps its text.
    request.directory = qtext::fromPath(settings_.directory(cf::Dir::Cxf));
    request.filterText = qtext::fromUtf8(cf::text(lang_, cf::msg::SaveListFilter));
    request.defaultSuffix = QStringLiteral("svb");
    const QString chosen = filedialogs::openFileName(this, request);
    if (!chosen.isEmpty())
        autoload_->path->setText(chosen);
}

// When autoLoadRefusal returns a refusal, the sheet switches to the AutoLoad tab, shows the
// warning and puts focus on the path field. It then returns, so the dialog stays open and no
// setting is written.
void COptionsSheet::accept() {
    const std::string path = qtext::toPath(autoload_->path->text());
    if (const auto refusal = cf::autoLoadRefusal(path, lang_)) {
        tabs_->setCurrentWidget(autoload_);
        prompter_.message(refusal->id, refusal->text, cf::Icon::Warning);
        autoload_->path->setFocus();
        return;
    }
    settings_.autoLoad = path;
    // transferAsk is written again here from its box. This agrees with the value the toggled
    // handler already stored.
    for (const Bound& b : bound_)
        *settings_.intField(*b.check.setting) = cf::optionValue(b.check, b.box->isChecked());
    *settings_.intField(cf::setting::BoxType) = cf::boxTypeFromCheck(sort_->boxModel->isChecked());
    settings_.hexPid = pid_->hexadecimal->isChecked();
    QDialog::accept();
}

void COptionsSheet::reject() {
    // No other setting has been written before accept(), so restoring this one value discards
    // every change made in the sheet.
    settings_.transferAsk = oldTransferAsk_;
    QDialog::reject();
}

namespace {

void runOptions(CMainFrame& frame) {
    COptionsSheet sheet(frame.language(), frame.settings(), frame.prompter(), &frame);
    // exec() blocks until the sheet closes. If the user cancels, the view options stay as they
    // were.
    if (sheet.exec() != QDialog::Accepted)
        return;
    // The rows, the red marks and the update list's differences follow the
    // options; the command states (the box model decides whether System
    // Settings is offered) follow at the end of the command.
    frame.syncViewOptions();
}

} // namespace

// Registers the extension, which sets runOptions as the router's handler for cf::cmd::Options.
CHANFORGE_FRAME_EXTENSION(optionsSheet, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::Options, [&frame] { runOptions(frame); });
})
