#pragma once
// cf::Prompter for the desktop: message boxes with the catalogue's texts and
// icons, status pane 0, the progress bar in pane 1 and the wait cursor.
//
// Tests queue the answer of the next question (and the outcome of the next
// file dialog, see file_dialogs.h) and switch off interactive boxes, so a
// whole save/close/overwrite flow runs offscreen. Every message and question
// is recorded.

#include "core/ui/prompter.h"

#include <QPointer>

#include <deque>
#include <string>
#include <vector>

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
    void idle() override;

    int waitDepth() const { return waitDepth_; }

    // --- Test hooks -----------------------------------------------------
    struct Shown {
        int id;
        std::string text;
        bool question;
        cf::Answer answer;
    };
    // The next question returns this answer without showing a box.
    static void setNextAnswer(cf::Answer answer);
    static void clearNextAnswers();
    // Non-interactive: no box is ever shown; messages are only recorded and
    // a question without a queued answer returns Cancel.
    static void setNonInteractive(bool on);
    static bool nonInteractive();
    static std::vector<Shown>& history();
    static std::vector<int> historyIds();

private:
    cf::Lang lang_;
    QPointer<QWidget> window_;
    QPointer<QStatusBar> statusBar_;
    QPointer<QProgressBar> progressBar_;
    int waitDepth_ = 0;
};
