/*
 * Passes every Prompter call unchanged to the prompter given at construction. Only a reference is
 * kept, so that target must outlive this object. A subclass overrides just the calls it alters and
 * reaches the target through to().
 */
#pragma once
// A prompter that passes everything on to another one; a subclass overrides
// only what it changes (usually the messages).

#include "core/ui/prompter.h"

namespace cf {

class ForwardingPrompter : public Prompter {
public:
    explicit ForwardingPrompter(Prompter& to) : to_(to) {}
    Lang language() const override { return to_.language(); }
    void message(int id, std::string_view text, Icon icon) override { to_.message(id, text, icon); }
    Answer ask(int id, std::string_view text, Buttons buttons, Icon icon) override {
        return to_.ask(id, text, buttons, icon);
    }
    void status(std::string_view text) override { to_.status(text); }
    // Forwarded as a notice rather than through the base default, which calls status. A target
    // that shows notices apart from status texts still does so.
    void notice(std::string_view text) override { to_.notice(text); }
    void progressBegin(int minimum, int maximum) override { to_.progressBegin(minimum, maximum); }
    void progressStep() override { to_.progressStep(); }
    void progressEnd() override { to_.progressEnd(); }
    void progressLabel(std::string_view text) override { to_.progressLabel(text); }
    void beginWait() override { to_.beginWait(); }
    void endWait() override { to_.endWait(); }

protected:
    // Gives a subclass the target so that an overridden call can still pass on to it.
    Prompter& to() { return to_; }

private:
    Prompter& to_;
};

} // namespace cf
