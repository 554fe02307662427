// swupdate FILE: send box software to the box's loader, printing what the
// loader says, until it reports the end of the update.

#include "cli/verbs.h"
#include "core/base/strings.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/software_file.h"
#include "core/swupdate/software_update.h"

#include <ostream>

namespace cf::cli {

namespace {

// Prints the loader's text as it comes (on the box session's worker; the
// main thread only waits).
class PrintingSink : public UpdateSink {
public:
    explicit PrintingSink(std::ostream& out) : out_(out) {}
    void appendText(std::string text) override {
        std::string lines;
        for (char c : text)
            if (c != '\r')
                lines.push_back(c);
        out_ << latin1ToUtf8(lines) << std::flush;
    }
    void progressRange(int) override {}
    void progressStep() override {}
    void progressVisible(bool) override {}
    void cancelLocked() override {}
    void cancelBecomesClose() override {}
    void transferError() override {}

private:
    std::ostream& out_;
};

int runSwupdate(Invocation& inv) {
    std::vector<std::uint8_t> file;
    if (failed(readSoftwareFile(inv.args[0], inv.prompter, file)))
        return kExitFailure;
    return onBox(inv, [&](BoxRun& box) {
        PrintingSink sink(inv.out);
        UpdateResult result;
        const Outcome outcome = runSoftwareUpdate(box.context, box.connection, file, sink,
                                                  UpdateRun{.endWhenDone = true}, result);
        // A failed write and a port that did not open were reported where
        // they happened; only the box's own end text says the update is in place.
        if (failed(outcome) && result.sent == SendResult::Sent && !result.boxDone)
            report(box.prompter, settings_text::kBoxSilent);
        return outcome;
    });
}

} // namespace

extern const Command swupdateCommand{
    .name = "swupdate",
    .synopsis = "FILE.app",
    .summary = "send box software FILE.app to the box's loader, printing the box's text",
    .minArgs = 1,
    .maxArgs = 1,
    .run = runSwupdate,
};

} // namespace cf::cli
