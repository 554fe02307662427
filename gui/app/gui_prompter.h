#pragma once
// cf::Prompter for the desktop: message boxes with the catalogue's texts and
// icons, status pane 0, the progress bar in pane 1 and the wait cursor.
//
// Tests queue the answer of the next question (and the outcome of the next
// file dialog, see file_dialogs.h) and switch off interactive boxes, so a
// whole save/close/overwrite flow runs offscreen. A test that wants to see
// the messages and questions installs an observer; the program installs
// none, so it keeps no history.

#include "core/ui/prompter.h"

#include <QPointer>

#include <functional>

#include <string>

class QProgressBar;
class QStatusBar;
class QWidget;

class GuiPrompter : public cf::Prompter {
public:
    explicit GuiPrompter(cf::Lang lang) : lang_(lang) {}

    // Where the boxes, status texts and progress bar go; any may be null.
    void attach(QWidget* window, QStatusBar* statusBar, QProgressBar* progressBar);

    cf::Lang language() const override { return lang_; }
    void message(int id, std::string_view text, cf::Icon icon = cf::Icon::Warning) override;
    cf::Answer ask(int id, std::string_view text, cf::Buttons buttons, cf::Icon icon) override;
    void status(std::string_view text) override;
    void progressBegin(int minimum, int maximum) override;
    void progressStep() override;
    void progressEnd() override;
    void beginWait() override;
    void endWait() override;

    int waitDepth() const { return waitDepth_; }

    // A question that has a dialog of its own (its text id names it) is
    // shown by that dialog instead of a plain message box.
    using QuestionDialog = std::function<cf::Answer(QWidget* parent, std::string_view text)>;
    static void setQuestionDialog(int id, QuestionDialog dialog);

    // --- Test hooks -----------------------------------------------------
    struct Shown {
        int id;
        std::string text;
        bool question;
        cf::Answer answer;
    };
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void shown(const Shown& s) = 0;
    };
    // Told of every message and question from now on; nullptr for none.
    static void setObserver(Observer* observer);
    // The next question returns this answer without showing a box.
    static void setNextAnswer(cf::Answer answer);
    static void clearNextAnswers();
    // Non-interactive: no box is ever shown; messages are only recorded and
    // a question without a queued answer returns Cancel.
    static void setNonInteractive(bool on);
    static bool nonInteractive();

private:
    cf::Lang lang_;
    QPointer<QWidget> window_;
    QPointer<QStatusBar> statusBar_;
    QPointer<QProgressBar> progressBar_;
    int waitDepth_ = 0;
};
