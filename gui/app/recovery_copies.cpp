/*
 * Connects the core recovery keeper to the main window. The constructor builds the keeper for this
 * process and sends its write failures to the window's thread. It also installs the three-button
 * recovery question for the prompter and attaches the keeper to the workspace; the destructor
 * detaches it. schedule() arms a single-shot timer for the keeper's next due time. timeUp() then
 * has the workspace hand over its list, and it retries every 250 ms while the copy stays due.
 * offerAtStart() runs the core offer with this process's id.
 */
#include "gui/app/recovery_copies.h"

#include "core/app/recovery_offer.h"
#include "core/app/shell_texts.h"
#include "core/text/catalogue.h"

#include "gui/app/gui_prompter.h"
#include "gui/app/main_frame.h"
#include "gui/app/qt_text.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace {

// Fills the keeper's settings with the target directory, the session kind, and this process's id
// and start mark.
cf::RecoveryKeeper::Config keeperConfig(std::string directory, cf::recovery::SessionKind kind) {
    cf::RecoveryKeeper::Config config;
    config.directory = std::move(directory);
    config.kind = kind;
    config.pid = cf::recovery::currentProcessId();
    config.processStart = cf::recovery::processStartMark(config.pid);
    return config;
}

// Restore (the default), Discard, or Later, which a closed box means too.
cf::Answer askRecovery(cf::Lang lang, QWidget* parent, std::string_view text) {
    QMessageBox box(QMessageBox::Question,
                    qtext::fromUtf8(cf::shellText(lang, cf::ShellText::RecoveryTitle)),
                    qtext::fromUtf8(text), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("RecoveryQuestion"));
    auto* restore =
        box.addButton(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::RecoveryRestore)),
                      QMessageBox::AcceptRole);
    auto* discard =
        box.addButton(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::RecoveryDiscard)),
                      QMessageBox::DestructiveRole);
    auto* later = box.addButton(qtext::fromUtf8(cf::shellText(lang, cf::ShellText::RecoveryLater)),
                                QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    // Restore maps to Yes and Discard to No, so the caller can read the answer like any
    // yes/no/cancel question.
    if (box.clickedButton() == restore)
        return cf::Answer::Yes;
    if (box.clickedButton() == discard)
        return cf::Answer::No;
    return cf::Answer::Cancel;
}

} // namespace

RecoveryCopies::RecoveryCopies(CMainFrame& frame, std::string directory,
                               cf::recovery::SessionKind kind)
    : frame_(frame), kind_(kind), keeper_(keeperConfig(std::move(directory), kind)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopies::timeUp);
    // The writer's thread only queues the notice; the window shows it.
    keeper_.setFailureHandler([this] {
        // Calling by name works only because cannotWrite is declared a slot. The queued connection
        // runs it later on the thread that owns this object.
        QMetaObject::invokeMethod(this, "cannotWrite", Qt::QueuedConnection);
    });
    const cf::Lang lang = frame.language();
    GuiPrompter::setQuestionDialog(
        cf::textId(cf::ShellText::RecoveryQuestion),
        [lang](QWidget* parent, std::string_view text) { return askRecovery(lang, parent, text); });
    // The keeper lives in this object, so the destructor must detach it before keeper_ is
    // destroyed.
    frame_.workspace().attachRecovery(&keeper_);
}

RecoveryCopies::~RecoveryCopies() {
    frame_.workspace().attachRecovery(nullptr);
}

void RecoveryCopies::schedule() {
    const auto due = keeper_.due();
    if (!due) {
        timer_.stop();
        return;
    }
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(*due - cf::recovery::Clock::now());
    // ceil keeps the timer from firing before the due time, so 1.2 ms left waits 2 ms. A due time
    // already past gives a negative wait, which is clamped to 0.
    timer_.start(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

void RecoveryCopies::timeUp() {
    frame_.workspace().keepRecoveryCopy();
    // A dialog of a command still open leaves the copy due: its list is
    // half done. Look again a little later.
    if (keeper_.isDue())
        timer_.start(250);
    else
        schedule();
}

void RecoveryCopies::cannotWrite() {
    // The status text names the keeper's directory, the folder that could not be written.
    const std::string text = cf::substitute1(
        cf::shellText(frame_.language(), cf::ShellText::RecoveryCannotWrite), keeper_.directory());
    frame_.prompter().status(text);
}

bool RecoveryCopies::offerAtStart() {
    return cf::offerRecoveryCopies(frame_.workspace(), keeper_.directory(), kind_,
                                   cf::recovery::currentProcessId(), cf::recovery::writerRunning);
}
