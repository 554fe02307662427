#pragma once
// The command line's Prompter: messages and questions go to stderr. Nobody
// is there to answer, so a question takes a fixed answer: Yes with --yes,
// otherwise the cautious one (No for Yes/No, Cancel for Yes/No/Cancel). The
// question and the answer taken are printed. Status texts are shown only
// with --verbose, notices always.

#include "core/ui/prompter.h"

#include <iosfwd>

namespace cf::cli {

class CliPrompter : public Prompter {
public:
    CliPrompter(std::ostream& err, Lang lang, bool answerYes, bool verbose)
        : err_(err), lang_(lang), answerYes_(answerYes), verbose_(verbose) {}

    Lang language() const override { return lang_; }
    void message(int id, std::string_view text, Icon icon) override;
    Answer ask(int id, std::string_view text, Buttons buttons, Icon icon) override;
    void status(std::string_view text) override;
    void notice(std::string_view text) override;
    void progressBegin(int, int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void beginWait() override {}
    void endWait() override {}

private:
    std::ostream& err_;
    Lang lang_;
    bool answerYes_;
    bool verbose_;
};

} // namespace cf::cli
