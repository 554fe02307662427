/*
 * Runs a box software update in a modal window. runSoftwareUpdate asks for a file, reads its bytes
 * and opens the dialog with exec. Start submits a box job that runs cf::runSoftwareUpdate with
 * shared copies of the file bytes, the Sink and a result holder. The job reports back only through
 * Sink, which posts each call to the window and drops it once the window has gone. When the job
 * ends, the window keeps its result and closes, unless the port never opened. Cancel, Escape and
 * the close button set closing_ once, then either call off the session or close after a pause.
 */
#include "gui/swupdate/software_update_dialog.h"

#include "core/base/command_ids.h"
#include "core/base/strings.h"
#include "core/link/pauses.h"
#include "core/model/document.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/software_file.h"
#include "core/text/catalogue.h"

#include "core/text/message_ids.h"
#include "gui/app/file_dialogs.h"
#include "gui/app/frame_extensions.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"
#include "gui/link/box_access.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace st = cf::settings_text;

namespace {

// Catalogue text id for the label Cancel takes in cancelBecomesClose.
constexpr int kCloseText = 146;

QString catText(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

} // namespace

// Hands the update job's calls to the window through the box access's one
// queued-call helper; calls that arrive after the window has gone are dropped.
class SoftwareUpdateDialog::Sink : public cf::UpdateSink {
public:
    Sink(boxaccess::BoxAccess& access, SoftwareUpdateDialog* d) : access_(access), d_(d) {}
    void appendText(std::string text) override {
        post([text = std::move(text)](SoftwareUpdateDialog& d) { d.append(text); });
    }
    // Resets the value to 0, so a maximum of 40 means the bar is full after 40 progressStep calls.
    void progressRange(int maximum) override {
        post([maximum](SoftwareUpdateDialog& d) {
            d.progress_->setRange(0, maximum);
            d.progress_->setValue(0);
        });
    }
    void progressStep() override {
        post([](SoftwareUpdateDialog& d) { d.progress_->setValue(d.progress_->value() + 1); });
    }
    void progressVisible(bool visible) override {
        post([visible](SoftwareUpdateDialog& d) { d.progress_->setVisible(visible); });
    }
    void cancelLocked() override {
        post([](SoftwareUpdateDialog& d) { d.cancel_->setEnabled(false); });
    }
    void cancelBecomesClose() override {
        post([](SoftwareUpdateDialog& d) {
            d.cancel_->setText(catText(d.frame_.language(), kCloseText));
            // If Cancel was already pressed, the button stays off; the window is closing on its
            // own.
            d.cancel_->setEnabled(!d.closing_);
        });
    }
    void boxSilent() override {
        // The update failed; the user may leave the loader.
        post([](SoftwareUpdateDialog& d) { d.cancel_->setEnabled(!d.closing_); });
    }
    void transferError() override {}

private:
    template <typename F> void post(F f) {
        // The QPointer is copied into the posted call, so the window is checked when the call
        // runs, not when it was queued.
        access_.post([d = d_, f = std::move(f)] {
            if (d)
                f(*d);
        });
    }
    boxaccess::BoxAccess& access_;
    QPointer<SoftwareUpdateDialog> d_;
};

// file_ and sink_ are shared pointers so the job's lambdas can keep their own references.
SoftwareUpdateDialog::SoftwareUpdateDialog(CMainFrame& frame, std::vector<std::uint8_t> file,
                                           QWidget* parent)
    : QDialog(parent), frame_(frame),
      file_(std::make_shared<const std::vector<std::uint8_t>>(std::move(file))),
      sink_(std::make_shared<Sink>(boxaccess::BoxAccess::of(frame), this)) {
    const cf::Lang lang = frame.language();
    setWindowTitle(catText(lang, st::kUpdateCaption));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("5001"));
    text_->setReadOnly(true);
    text_->setMinimumSize(460, 220);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("1208"));
    progress_->setTextVisible(false);
    progress_->setVisible(false);
    start_ = new QPushButton(catText(lang, st::kStart), this);
    start_->setDefault(true);
    cancel_ = new QPushButton(catText(lang, st::kCancel), this);
    // Not auto-default, so Enter goes to Start, the default button.
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);

    // The box's greeting comes later; until then say what to do.
    append(cf::utf8ToLatin1(cf::text(lang, st::kVersionUnknown)) +
           cf::utf8ToLatin1(cf::text(lang, cf::msg::StartUpdateHint)));
    connect(start_, &QPushButton::clicked, this, &SoftwareUpdateDialog::startUpdate);
    connect(cancel_, &QPushButton::clicked, this, &SoftwareUpdateDialog::cancelUpdate);
}

SoftwareUpdateDialog::~SoftwareUpdateDialog() = default;

// Each byte becomes one character by its Latin-1 value. Removing '\r' turns a CR LF pair into a
// single line break. The view then scrolls to the newest text.
void SoftwareUpdateDialog::append(const std::string& windows1252) {
    QString t = QString::fromLatin1(windows1252.data(), static_cast<qsizetype>(windows1252.size()));
    t.remove(QLatin1Char('\r'));
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(t);
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void SoftwareUpdateDialog::startUpdate() {
    boxaccess::BoxAccess& access = boxaccess::BoxAccess::of(frame_);
    const cf::BoxConnection connection = access.connection();
    // Start is hidden and disabled for the whole job, so it cannot queue a second update.
    start_->setEnabled(false);
    start_->setVisible(false);
    updating_ = true;
    // The run and finished lambdas share this holder; finished copies it into result_ on the
    // window's side.
    auto result = std::make_shared<cf::UpdateResult>();
    cf::BoxJob job;
    // The window's own Cancel calls the update off.
    job.offersCancel = false;
    job.run = [connection, file = file_, sink = sink_, result](cf::BoxJobContext& ctx) {
        return cf::runSoftwareUpdate(ctx, connection, *file, *sink, cf::UpdateRun{}, *result);
    };
    // If the window has already been destroyed, nothing of it is touched.
    job.finished = [self = QPointer<SoftwareUpdateDialog>(this), result](cf::Outcome, bool) {
        if (!self)
            return;
        self->updating_ = false;
        self->result_ = *result;
        // The port did not open (reported): the window stays, and so does Start.
        if (result->sent == cf::SendResult::NotSent && !self->closing_) {
            self->start_->setVisible(true);
            self->start_->setEnabled(true);
            return;
        }
        self->done(QDialog::Rejected);
    };
    access.submit(std::move(job));
}

void SoftwareUpdateDialog::cancelUpdate() {
    // closing_ makes a second Cancel, or Escape after Cancel, do nothing.
    if (closing_)
        return;
    closing_ = true;
    cancel_->setEnabled(false);
    if (updating_) {
        // The update leaves the loader ("030" once it began to send), waits
        // and closes the port; then this window ends.
        boxaccess::BoxAccess::of(frame_).session().cancel();
        return;
    }
    // Nothing was sent: the window ends after the same wait as after "030".
    const cf::Timing& timing = boxaccess::BoxAccess::of(frame_).session().timing();
    // The pause is scaled by the session's timing and converted to whole milliseconds for the
    // timer.
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(
                           timing.scaled(cf::pauses::kLoaderLeave)),
                       this, [this] { done(QDialog::Rejected); });
}

void SoftwareUpdateDialog::reject() {
    // Escape and the window's close button act like Cancel, and like it
    // wait while the box is writing.
    if (cancel_->isEnabled())
        cancelUpdate();
}

void runSoftwareUpdate(CMainFrame& frame) {
    frame.host().cancelGestures();
    const cf::Lang lang = frame.language();
    filedialogs::Request r;
    r.caption = catText(lang, cf::msg::OpenSoftwareTitle);
    r.filterText = catText(lang, cf::msg::SoftwareFilter);
    r.defaultSuffix = QStringLiteral("app");
    r.directory = qtext::fromPath(frame.settings().directory(cf::Dir::App));
    const QString path = filedialogs::openFileName(&frame, r);
    if (path.isEmpty())
        return;
    const std::string p = qtext::toPath(path);
    // The directory is stored before the file is read, so it is kept even if reading fails.
    frame.settings().setDirectory(cf::Dir::App, cf::directoryOfPath(p));
    std::vector<std::uint8_t> bytes;
    if (cf::failed(cf::readSoftwareFile(p, frame.prompter(), bytes)))
        return;
    // The dialog lives on the stack; exec blocks until done is called.
    SoftwareUpdateDialog dialog(frame, std::move(bytes), &frame);
    dialog.exec();
}

CHANFORGE_FRAME_EXTENSION(softwareUpdate, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::SoftwareUpdate, [&frame] { runSoftwareUpdate(frame); });
})
