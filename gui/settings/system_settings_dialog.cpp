/*
 * Runs the dialog for one settings block: it reads the block from the box and writes it back,
 * loads and saves it as a file, and opens the edit sheet on it. Reading and writing each submit a
 * cf::BoxJob to the frame's box access and show a wait row with Cancel until the job's finished
 * callback runs. The write, save and edit buttons need a block with a nonzero settingsLength. Edit
 * starts an edit of the block, runs CSettingsProperty on its work copy, and accepts the edit only
 * when the sheet closes with OK. The frame extension at the end installs runSystemSettings as the
 * handler of the System Settings command.
 */
#include "gui/settings/system_settings_dialog.h"

#include "core/base/command_ids.h"
#include "core/model/document.h"
#include "core/settings/settings_texts.h"
#include "core/text/catalogue.h"

#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/link/box_access.h"
#include "gui/settings/settings_property.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace st = cf::settings_text;

namespace {

QString catText(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

// Shared by load and save: it starts in the last Dss directory, with the settings filter and a dss
// suffix; save also fills in the last file name.
filedialogs::Request dssRequest(CMainFrame& frame) {
    filedialogs::Request r;
    r.directory = qtext::fromPath(frame.settings().directory(cf::Dir::Dss));
    r.filterText = catText(frame.language(), cf::msg::SettingsFileFilter);
    r.defaultSuffix = QStringLiteral("dss");
    return r;
}

} // namespace

SystemSettingsDialog::SystemSettingsDialog(CMainFrame& frame, cf::SettingsBlock& block,
                                           QWidget* parent)
    : QDialog(parent), frame_(frame), block_(block) {
    const cf::Lang lang = frame.language();
    setWindowTitle(catText(lang, st::kDialogCaption));
    // Every button is made with autoDefault off, so Enter presses only Close, the one default
    // button.
    auto make = [this, lang](int id, const char* name) {
        auto* b = new QPushButton(catText(lang, id), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    read_ = make(st::kRead, "1330");
    write_ = make(st::kWrite, "1332");
    load_ = make(st::kLoad, "1331");
    save_ = make(st::kSave, "1333");
    edit_ = make(st::kEdit, "1334");
    QPushButton* close = make(st::kClose, "close");
    close->setDefault(true);

    auto* transfer = new QGroupBox(catText(lang, st::kTransferGroup), this);
    auto* t = new QHBoxLayout(transfer);
    t->addWidget(read_);
    t->addWidget(write_);
    auto* file = new QGroupBox(catText(lang, st::kFileGroup), this);
    auto* f = new QHBoxLayout(file);
    f->addWidget(load_);
    f->addWidget(save_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(edit_);
    bottom->addStretch();
    bottom->addWidget(close);
    // The wait for the box, with its Cancel; shown while a read or write runs.
    waitRow_ = new QWidget(this);
    auto* w = new QHBoxLayout(waitRow_);
    w->setContentsMargins(0, 0, 0, 0);
    waitText_ = new QLabel(waitRow_);
    cancelWait_ = make(st::kCancel, "cancelWait");
    w->addWidget(waitText_, 1);
    w->addWidget(cancelWait_);
    waitRow_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transfer);
    layout->addWidget(file);
    layout->addWidget(waitRow_);
    layout->addLayout(bottom);

    // Before any read or load, the block may hold no settings, and then there is nothing to write,
    // save or edit.
    const bool present = block_.settingsLength != 0;
    write_->setEnabled(present);
    save_->setEnabled(present);
    edit_->setEnabled(present);

    connect(read_, &QPushButton::clicked, this, &SystemSettingsDialog::readFromBox);
    connect(write_, &QPushButton::clicked, this, &SystemSettingsDialog::writeToBox);
    connect(load_, &QPushButton::clicked, this, &SystemSettingsDialog::loadFile);
    connect(save_, &QPushButton::clicked, this, &SystemSettingsDialog::saveFile);
    connect(edit_, &QPushButton::clicked, this, &SystemSettingsDialog::edit);
    // Cancel only asks the box access to cancel the running job; the wait row goes away when the
    // job's finished callback calls setWaiting(false).
    connect(cancelWait_, &QPushButton::clicked, this,
            [this] { boxaccess::BoxAccess::of(frame_).cancel(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(read_, write_);
    setTabOrder(write_, load_);
    setTabOrder(load_, save_);
    setTabOrder(save_, edit_);
    setTabOrder(edit_, close);
}

void SystemSettingsDialog::enableBlockButtons() {
    write_->setEnabled(true);
    save_->setEnabled(true);
    edit_->setEnabled(true);
}

// Read is disabled while waiting so only one transfer of this dialog runs at a time; write comes
// back only if the block holds settings.
void SystemSettingsDialog::setWaiting(bool waiting) {
    waiting_ = waiting;
    auto& access = boxaccess::BoxAccess::of(frame_);
    if (waiting)
        waitText_->setText(qtext::fromUtf8(cf::substitute1(
            cf::text(frame_.language(), cf::msg::WaitingForBox), access.devicePath())));
    waitRow_->setVisible(waiting);
    read_->setEnabled(!waiting);
    write_->setEnabled(!waiting && block_.settingsLength != 0);
}

void SystemSettingsDialog::reject() {
    // Escape while the box is waited for calls the wait off; the dialog stays.
    if (waiting_) {
        boxaccess::BoxAccess::of(frame_).cancel();
        return;
    }
    QDialog::reject();
}

void SystemSettingsDialog::readFromBox() {
    auto& access = boxaccess::BoxAccess::of(frame_);
    // The connection is taken here on the window's thread and captured by value for the job on the
    // box's worker.
    const cf::BoxConnection connection = access.connection();
    // Read into a copy: the dialog keeps its block until a whole one arrived.
    auto copy = std::make_shared<cf::SettingsBlock>(block_);
    cf::BoxJob job;
    job.run = [copy, connection](cf::BoxJobContext& ctx) {
        return cf::readSettingsFromBox(*copy, ctx.link, ctx.prompter, connection);
    };
    // The QPointer lets a job that finishes after the dialog closed do nothing. On success only
    // bytes and settingsLength are copied back, so the block's other members stay as they were.
    job.finished = [self = QPointer<SystemSettingsDialog>(this), copy](cf::Outcome outcome, bool) {
        if (!self)
            return;
        self->setWaiting(false);
        if (cf::failed(outcome))
            return;
        self->block_.bytes = copy->bytes;
        self->block_.settingsLength = copy->settingsLength;
        self->enableBlockButtons();
    };
    setWaiting(true);
    access.submit(std::move(job));
}

void SystemSettingsDialog::writeToBox() {
    auto& access = boxaccess::BoxAccess::of(frame_);
    const cf::BoxConnection connection = access.connection();
    // A const snapshot, so nothing changed in the dialog while the write runs can reach the bytes
    // being sent.
    auto copy = std::make_shared<const cf::SettingsBlock>(block_);
    cf::BoxJob job;
    // A failure is shown where it happens; the dialog stays as it is.
    job.run = [copy, connection](cf::BoxJobContext& ctx) {
        return cf::writeSettingsToBox(*copy, ctx.link, ctx.prompter, connection);
    };
    // The outcome is not looked at: the write's own prompter has already shown any failure, and
    // the dialog only stops waiting.
    job.finished = [self = QPointer<SystemSettingsDialog>(this)](cf::Outcome, bool) {
        if (self)
            self->setWaiting(false);
    };
    setWaiting(true);
    access.submit(std::move(job));
}

void SystemSettingsDialog::loadFile() {
    const QString path = filedialogs::openFileName(this, dssRequest(frame_));
    if (path.isEmpty())
        return;
    const std::string p = qtext::toPath(path);
    // The file is loaded straight into the block; on failure the buttons and the remembered
    // directory stay unchanged.
    if (cf::failed(cf::loadSettingsFile(block_, p, frame_.prompter())))
        return;
    enableBlockButtons();
    frame_.settings().setDirectory(cf::Dir::Dss, cf::directoryOfPath(p));
}

void SystemSettingsDialog::saveFile() {
    filedialogs::Request r = dssRequest(frame_);
    // Save offers the path of the last file loaded or saved.
    r.fileName = qtext::fromPath(block_.lastFilePath);
    const QString path = filedialogs::saveFileName(this, r);
    if (path.isEmpty())
        return;
    const std::string p = qtext::toPath(path);
    if (cf::done(cf::saveSettingsFile(block_, p, frame_.prompter())))
        frame_.settings().setDirectory(cf::Dir::Dss, cf::directoryOfPath(p));
}

void SystemSettingsDialog::edit() {
    // Running gestures are cancelled before the modal sheet takes the input; beginEdit prepares
    // block_.work, which the sheet edits.
    frame_.host().cancelGestures();
    block_.beginEdit();
    SettingsSheetContext context{block_.work, frame_.store(), frame_.language()};
    CSettingsProperty sheet(context, block_.lastPage, this);
    const bool ok = sheet.exec() == QDialog::Accepted;
    // The closing page is kept even on Cancel, so the next edit opens on the page where the user
    // left off.
    block_.lastPage = sheet.closingPage();
    if (ok)
        block_.acceptEdit();
}

void runSystemSettings(CMainFrame& frame) {
    // The dialog always works on the process's settings block and runs modal over the frame.
    SystemSettingsDialog dialog(frame, cf::processSettingsBlock(), &frame);
    dialog.exec();
}

CHANFORGE_FRAME_EXTENSION(systemSettings, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::SystemSettings, [&frame] { runSystemSettings(frame); });
})
