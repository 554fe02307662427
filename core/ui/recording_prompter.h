#pragma once
// A Prompter for tests and scripted runs: records every message id, status
// text and progress step, and answers questions from a queue.

#include "core/ui/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace cf {

class RecordingPrompter : public Prompter {
public:
    struct Shown {
        int id;
        std::string text;
    };

    Lang lang = Lang::English;
    std::vector<Shown> messages;        // message boxes, in order
    std::vector<Shown> questions;       // questions asked, in order
    std::vector<std::string> statuses;  // every status text set, notices included
    std::vector<std::string> notices;   // the notices alone
    std::deque<Answer> answers;         // next answers to questions
    Answer defaultAnswer = Answer::Yes; // when the queue is empty
    int progressMin = 0, progressMax = 0, progressSteps = 0;
    int progressBegins = 0, progressEnds = 0;
    int waitDepth = 0, maxWaitDepth = 0;
    std::vector<std::string> progressLabels; // every label set, empty ones included

    Lang language() const override { return lang; }
    void message(int id, std::string_view text, Icon) override {
        messages.push_back({id, std::string(text)});
    }
    Answer ask(int id, std::string_view text, Buttons, Icon) override {
        questions.push_back({id, std::string(text)});
        if (answers.empty())
            return defaultAnswer;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void status(std::string_view text) override { statuses.emplace_back(text); }
    void notice(std::string_view text) override {
        notices.emplace_back(text);
        statuses.emplace_back(text);
    }
    void progressBegin(int minimum, int maximum) override {
        progressMin = minimum;
        progressMax = maximum;
        progressSteps = 0;
        ++progressBegins;
    }
    void progressStep() override { ++progressSteps; }
    void progressEnd() override { ++progressEnds; }
    void progressLabel(std::string_view text) override { progressLabels.emplace_back(text); }
    void beginWait() override {
        ++waitDepth;
        if (waitDepth > maxWaitDepth)
            maxWaitDepth = waitDepth;
    }
    void endWait() override { --waitDepth; }

    // Ids of the messages shown, in order.
    std::vector<int> messageIds() const {
        std::vector<int> ids;
        for (const auto& m : messages)
            ids.push_back(m.id);
        return ids;
    }
    std::string lastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }
};

} // namespace cf
