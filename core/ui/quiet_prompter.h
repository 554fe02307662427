#pragma once
// A prompter that shows nothing and answers every question with OK, for
// callers that run core operations without a user (benchmarks, fuzzing).

#include "core/ui/prompter.h"

namespace cf {

class QuietPrompter : public Prompter {
public:
    Lang language() const override { return Lang::English; }
    void message(int, std::string_view, Icon) override {}
    Answer ask(int, std::string_view, Buttons, Icon) override { return Answer::Ok; }
    void status(std::string_view) override {}
    void progressBegin(int, int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    void beginWait() override {}
    void endWait() override {}
};

} // namespace cf
