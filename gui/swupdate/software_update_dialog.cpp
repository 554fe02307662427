#include "gui/swupdate/software_update_dialog.h"

#include "core/base/command_ids.h"
#include "core/model/document.h"
#include "core/model/text_helpers.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/software_file.h"
#include "core/text/catalogue.h"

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
#include <QVBoxLayout>

namespace st = cf::settings_text;

namespace {

constexpr int kUpdateFilter = 144;
constexpr int kOpenUpdateTitle = 145;
constexpr int kCloseText = 146;
constexpr int kStartHint = 167;

QString catText(cf::Lang lang, int id) {
    return qtext::fromUtf8(cf::text(lang, id));
}

} // namespace

// Forwards the worker's calls to the window's thread; calls that arrive after
// the window has gone are dropped by Qt.
class SoftwareUpdateDialog::Sink : public cf::UpdateSink {
public:
    explicit Sink(SoftwareUpdateDialog* d) : d_(d) {}
    void appendText(std::string text) override {
        post([d = d_, text = std::move(text)] { d->append(text); });
    }
    void progressRange(int maximum) override {
        post([d = d_, maximum] {
            d->progress_->setRange(0, maximum);
            d->progress_->setValue(0);
        });
    }
    void progressStep() override {
        post([d = d_] { d->progress_->setValue(d->progress_->value() + 1); });
    }
    void progressVisible(bool visible) override {
        post([d = d_, visible] { d->progress_->setVisible(visible); });
    }
    void cancelLocked() override {
        post([d = d_] { d->cancel_->setEnabled(false); });
    }
    void cancelBecomesClose() override {
        post([d = d_] {
            d->cancel_->setText(catText(d->frame_.language(), kCloseText));
            d->cancel_->setEnabled(true);
        });
    }
    void transferError() override {
        post([d = d_] { cf::report(d->frame_.prompter(), 122); });
    }

private:
    template <typename F> void post(F f) {
        QMetaObject::invokeMethod(d_, std::move(f), Qt::QueuedConnection);
    }
    SoftwareUpdateDialog* d_;
};

SoftwareUpdateDialog::SoftwareUpdateDialog(CMainFrame& frame, std::vector<std::uint8_t> file,
                                           QWidget* parent)
    : QDialog(parent), frame_(frame), file_(std::move(file)),
      timing_(boxaccess::BoxAccess::instance().timing().scale()),
      link_{boxaccess::BoxAccess::instance().port(), timing_, {}},
      sink_(std::make_unique<Sink>(this)) {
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
           cf::utf8ToLatin1(cf::text(lang, kStartHint)));
    connect(start_, &QPushButton::clicked, this, &SoftwareUpdateDialog::startUpdate);
    connect(cancel_, &QPushButton::clicked, this, &SoftwareUpdateDialog::cancelUpdate);
}

SoftwareUpdateDialog::~SoftwareUpdateDialog() {
    // Whatever way the window goes, the worker ends before the port closes.
    update_.reset();
    restorePort();
}

cf::SendResult SoftwareUpdateDialog::sendResult() const {
    return update_ ? update_->sendResult() : result_;
}

void SoftwareUpdateDialog::append(const std::string& windows1252) {
    QString t = QString::fromLatin1(windows1252.data(), static_cast<qsizetype>(windows1252.size()));
    t.remove(QLatin1Char('\r'));
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(t);
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void SoftwareUpdateDialog::startUpdate() {
    auto& access = boxaccess::BoxAccess::instance();
    cf::BoxPort& port = access.port();
    const cf::BoxConnection c = access.connection(frame_);
    if (port.connectBox(c.portName, true, c.boxType) != 0) {
        cf::report(frame_.prompter(), 108); // the dialog stays; Start stays available
        return;
    }
    portOpen_ = true;
    // The port's idle hook repaints the window: never from the worker.
    savedIdle_ = std::move(port.idle);
    port.idle = nullptr;
    start_->setEnabled(false);
    start_->setVisible(false);
    update_ = std::make_unique<cf::SoftwareUpdate>(link_, file_, *sink_, frame_.language());
    (void)update_->start(); // a fresh update always starts
}

void SoftwareUpdateDialog::cancelUpdate() {
    if (closing_)
        return;
    closing_ = true;
    cancel_->setEnabled(false);
    if (update_) {
        // Waits for the worker's end, then tells the loader to quit.
        result_ = update_->cancel();
        update_.reset();
    }
    const cf::Timing& pauses = boxaccess::BoxAccess::instance().timing();
    pauses.pause(1000);
    done(QDialog::Rejected);
    pauses.pause(200);
    restorePort();
}

void SoftwareUpdateDialog::reject() {
    // Escape and the window's close button act like Cancel, and like it
    // wait while the box is writing.
    if (cancel_->isEnabled())
        cancelUpdate();
}

void SoftwareUpdateDialog::restorePort() {
    if (!portOpen_)
        return;
    portOpen_ = false;
    cf::BoxPort& port = boxaccess::BoxAccess::instance().port();
    port.closeBoxPort();
    port.idle = std::move(savedIdle_);
}

void runSoftwareUpdate(CMainFrame& frame) {
    frame.host().cancelGestures();
    const cf::Lang lang = frame.language();
    filedialogs::Request r;
    r.caption = catText(lang, kOpenUpdateTitle);
    r.filterText = catText(lang, kUpdateFilter);
    r.defaultSuffix = QStringLiteral("app");
    r.directory = qtext::fromPath(frame.settings().directory(cf::Dir::App));
    const QString path = filedialogs::openFileName(&frame, r);
    if (path.isEmpty())
        return;
    const std::string p = qtext::toPath(path);
    frame.settings().setDirectory(cf::Dir::App, cf::directoryOfPath(p));
    std::vector<std::uint8_t> bytes;
    if (cf::failed(cf::readSoftwareFile(p, frame.prompter(), bytes)))
        return;
    boxaccess::BoxAccess::Operation op;
    if (!op.ok())
        return;
    SoftwareUpdateDialog dialog(frame, std::move(bytes), &frame);
    dialog.exec();
}

CHANFORGE_FRAME_EXTENSION(softwareUpdate, [](CMainFrame& frame) {
    frame.router().setHandler(cf::cmd::SoftwareUpdate, [&frame] { runSoftwareUpdate(frame); });
})
