/*
 * Implements the desktop prompter. Messages and questions go to modal message boxes captioned from
 * the text catalogue, status texts and progress go to the attached bars, and the wait cursor is
 * counted so nested waits share it. The test hooks and the registered question dialogs are
 * process-wide statics shared by every GuiPrompter. The attached widgets, the language and the
 * wait depth belong to each instance. The observer, if set, hears of a message before its box
 * shows and of a question after it is answered.
 */
#include "gui/app/gui_prompter.h"

#include "gui/app/qt_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

#include <deque>
#include <map>

namespace {

// Process-wide, so answers queued through the static setters reach whichever prompter asks next.
struct TestHooks {
    std::deque<cf::Answer> answers;
    bool nonInteractive = false;
    GuiPrompter::Observer* observer = nullptr;
};

std::map<int, GuiPrompter::QuestionDialog>& questionDialogs() {
    static std::map<int, GuiPrompter::QuestionDialog> dialogs;
    return dialogs;
}

TestHooks& hooks() {
    static TestHooks h;
    return h;
}

void tellObserver(const GuiPrompter::Shown& s) {
    if (hooks().observer)
        hooks().observer->shown(s);
}

QMessageBox::Icon boxIcon(cf::Icon icon) {
    switch (icon) {
    case cf::Icon::Information:
        return QMessageBox::Information;
    case cf::Icon::Question:
        return QMessageBox::Question;
    case cf::Icon::Warning:
        return QMessageBox::Warning;
    case cf::Icon::Error:
        return QMessageBox::Critical;
    case cf::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// An empty catalogue entry falls back to the fixed program name.
QString caption(cf::Lang lang) {
    const auto title = cf::text(lang, 57344);
    return title.empty() ? QStringLiteral("Chanforge") : qtext::fromUtf8(title);
}

} // namespace

void GuiPrompter::attach(QWidget* window, QStatusBar* statusBar, QProgressBar* progressBar) {
    window_ = window;
    statusBar_ = statusBar;
    progressBar_ = progressBar;
}

// The observer is told even in non-interactive mode, where no box appears.
void GuiPrompter::message(int id, std::string_view text, cf::Icon icon) {
    tellObserver({id, std::string(text), false, cf::Answer::Ok});
    if (hooks().nonInteractive)
        return;
    QMessageBox box(boxIcon(icon), caption(lang_), qtext::fromUtf8(text), QMessageBox::Ok, window_);
    box.exec();
}

cf::Answer GuiPrompter::ask(int id, std::string_view text, cf::Buttons buttons, cf::Icon icon) {
    auto& h = hooks();
    cf::Answer answer = cf::Answer::Cancel;
    // Order of precedence: a queued answer, then the question's own dialog, then a plain box. In
    // non-interactive mode with nothing queued, neither of the last two runs and the answer stays
    // Cancel.
    if (!h.answers.empty()) {
        answer = h.answers.front();
        h.answers.pop_front();
    } else if (!h.nonInteractive && questionDialogs().count(id) != 0) {
        answer = questionDialogs()[id](window_, text);
    } else if (!h.nonInteractive) {
        // Any button set other than YesNo and YesNoCancel gets a single Ok.
        QMessageBox::StandardButtons set = QMessageBox::Ok;
        if (buttons == cf::Buttons::YesNo)
            set = QMessageBox::Yes | QMessageBox::No;
        else if (buttons == cf::Buttons::YesNoCancel)
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        QMessageBox box(boxIcon(icon), caption(lang_), qtext::fromUtf8(text), set, window_);
        // Escape is mapped to the least committing button of the set, which matches what the
        // default branch below returns.
        if (buttons == cf::Buttons::YesNoCancel)
            box.setEscapeButton(QMessageBox::Cancel);
        else if (buttons == cf::Buttons::YesNo)
            box.setEscapeButton(QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes:
            answer = cf::Answer::Yes;
            break;
        case QMessageBox::No:
            answer = cf::Answer::No;
            break;
        case QMessageBox::Ok:
            answer = cf::Answer::Ok;
            break;
        default:
            // A closed box counts as the least committing answer.
            answer = buttons == cf::Buttons::YesNo ? cf::Answer::No : cf::Answer::Cancel;
            break;
        }
    }
    tellObserver({id, std::string(text), true, answer});
    return answer;
}

void GuiPrompter::status(std::string_view text) {
    if (!statusBar_)
        return;
    if (text.empty())
        statusBar_->clearMessage();
    else
        statusBar_->showMessage(qtext::fromUtf8(text));
    // repaint paints at once, so the text appears even while a long operation keeps the event loop
    // busy.
    statusBar_->repaint();
}

void GuiPrompter::progressBegin(int minimum, int maximum) {
    if (!progressBar_)
        return;
    progressBar_->setRange(minimum, maximum);
    progressBar_->setValue(minimum);
    progressBar_->show();
    progressBar_->repaint();
}

void GuiPrompter::progressStep() {
    if (!progressBar_)
        return;
    // Clamped at the maximum, so surplus steps leave a full bar as it is.
    if (progressBar_->value() < progressBar_->maximum())
        progressBar_->setValue(progressBar_->value() + 1);
    progressBar_->repaint();
}

void GuiPrompter::progressEnd() {
    if (!progressBar_)
        return;
    // Hidden and reset, so the next progressBegin starts from a clean bar.
    progressBar_->hide();
    progressBar_->reset();
}

// Nested calls share one override cursor. Only the outermost begin sets it, and the matching last
// end restores it. For example, begin, begin, end leaves the depth at 1 and the wait cursor still
// on.
void GuiPrompter::beginWait() {
    if (waitDepth_++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void GuiPrompter::endWait() {
    // An unmatched end is ignored, so the depth never goes below zero.
    if (waitDepth_ == 0)
        return;
    if (--waitDepth_ == 0)
        QApplication::restoreOverrideCursor();
}

// Keyed by text id; registering the same id again replaces the earlier dialog.
void GuiPrompter::setQuestionDialog(int id, QuestionDialog dialog) {
    questionDialogs()[id] = std::move(dialog);
}

void GuiPrompter::setNextAnswer(cf::Answer answer) {
    hooks().answers.push_back(answer);
}
void GuiPrompter::clearNextAnswers() {
    hooks().answers.clear();
}
void GuiPrompter::setNonInteractive(bool on) {
    hooks().nonInteractive = on;
}
bool GuiPrompter::nonInteractive() {
    return hooks().nonInteractive;
}
void GuiPrompter::setObserver(Observer* observer) {
    hooks().observer = observer;
}
