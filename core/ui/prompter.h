#pragma once
// The seam through which core talks to the user: messages, questions, the
// status pane, the progress bar of transfers and the wait cursor. The GUI
// implements it with message boxes and the status bar, the CLI with stderr,
// tests with a recorder (core/ui/recording_prompter.h).

#include "core/text/catalogue.h"

#include <string>
#include <string_view>

namespace cf {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Error };
enum class Answer { Ok, Yes, No, Cancel };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Language of the texts core formats for this front end.
    virtual Lang language() const = 0;

    // A message box with an OK button. id is the string id (0 for texts that
    // have none, such as a box reply); text is the finished, formatted text.
    virtual void message(int id, std::string_view text, Icon icon = Icon::Warning) = 0;

    // A question; returns the button chosen.
    virtual Answer ask(int id, std::string_view text, Buttons buttons, Icon icon) = 0;

    // Status pane 0; an empty text clears it. Shown at once (the pane is repainted).
    virtual void status(std::string_view text) = 0;

    // A status text the user must not miss although nothing failed (the box
    // left something out). Front ends that hide ordinary status texts show
    // this one anyway.
    virtual void notice(std::string_view text) { status(text); }

    // The progress bar of a transfer in status pane 1.
    virtual void progressBegin(int minimum, int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;

    // Wait cursor; nested calls are counted.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// The wait cursor for the lifetime of a scope.
class WaitCursor {
public:
    explicit WaitCursor(Prompter& p) : p_(p) { p_.beginWait(); }
    ~WaitCursor() { p_.endWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Prompter& p_;
};

// Shows string id in the prompter's language as a plain message.
void report(Prompter& p, int id, Icon icon = Icon::Warning);

} // namespace cf
