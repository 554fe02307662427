/*
 * Every prompter call is written to the stream held as err_, and an empty text falls back to the
 * numeric id. ask chooses its answer from the buttons and answerYes_ alone, then echoes that
 * answer in the prompter's language.
 */
#include "cli/cli_prompter.h"

#include <ostream>

namespace cf::cli {

namespace {

// Ok breaks out to the shared "OK" return, which is the same in both languages; a value outside
// the listed cases also gets "OK".
const char* answerWord(Lang lang, Answer a) {
    const bool de = lang == Lang::German;
    switch (a) {
    case Answer::Yes:
        return de ? "Ja" : "Yes";
    case Answer::No:
        return de ? "Nein" : "No";
    case Answer::Cancel:
        return de ? "Abbrechen" : "Cancel";
    case Answer::Ok:
        break;
    }
    return "OK";
}

} // namespace

void CliPrompter::message(int id, std::string_view text, Icon) {
    if (text.empty())
        err_ << "message " << id << '\n';
    else
        err_ << text << '\n';
}

Answer CliPrompter::ask(int id, std::string_view text, Buttons buttons, Icon) {
    Answer a = Answer::Ok;
    // Example: YesNoCancel without answerYes_ yields Cancel, and any other set except Ok yields
    // No; with Buttons::Ok the answer stays Ok whatever answerYes_ is.
    if (buttons != Buttons::Ok)
        a = answerYes_ ? Answer::Yes
                       : (buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No);
    if (text.empty())
        err_ << "question " << id;
    else
        err_ << text;
    err_ << " -> " << answerWord(lang_, a) << '\n';
    return a;
}

void CliPrompter::status(std::string_view text) {
    if (verbose_)
        notice(text);
}

// An empty text prints nothing, not even a newline, so status stays silent for it too.
void CliPrompter::notice(std::string_view text) {
    if (!text.empty())
        err_ << text << '\n';
}

} // namespace cf::cli
