// swupdate FILE: send box software to the box's loader, printing what the
// loader says, until it reports the end of the update.

#include "cli/verbs.h"
#include "core/model/text_helpers.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/software_file.h"
#include "core/swupdate/software_update.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>

namespace cf::cli {

namespace {

// How long the loader may stay quiet after the file before the run gives up.
constexpr auto kQuietLimit = std::chrono::seconds(30);

// Prints the loader's text as it comes (the worker's thread writes it).
class PrintingSink : public UpdateSink {
public:
    explicit PrintingSink(std::ostream& out) : out_(out) {}
    void appendText(std::string text) override {
        std::string lines;
        for (char c : text)
            if (c != '\r')
                lines.push_back(c);
        std::lock_guard lock(m_);
        out_ << latin1ToUtf8(lines) << std::flush;
        last_ = std::chrono::steady_clock::now();
    }
    void progressRange(int) override {}
    void progressStep() override {}
    void progressVisible(bool) override {}
    void cancelLocked() override {}
    void cancelBecomesClose() override { finished = true; }
    void transferError() override { writeFailed = true; }

    std::chrono::steady_clock::time_point lastText() {
        std::lock_guard lock(m_);
        return last_;
    }

    std::atomic<bool> finished{false}, writeFailed{false};

private:
    std::ostream& out_;
    std::mutex m_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int runSwupdate(Invocation& inv) {
    std::vector<std::uint8_t> file;
    if (failed(readSoftwareFile(inv.args[0], inv.prompter, file)))
        return kExitFailure;
    return onBox(inv, [&](BoxRun& box) {
        if (box.port.connectBox(box.connection.portName, true, box.connection.boxType) != 0) {
            report(inv.prompter, 108);
            return Outcome::Failed;
        }
        PrintingSink sink(inv.out);
        SendResult result = SendResult::NotSent;
        {
            SoftwareUpdate update(box.link, std::move(file), sink, inv.global.lang);
            (void)update.start(); // a fresh update always starts
            while (!sink.finished && !sink.writeFailed) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (update.fileSent() &&
                    std::chrono::steady_clock::now() - sink.lastText() > kQuietLimit)
                    break;
            }
            result = update.cancel();
        }
        box.timing.pause(200);
        box.port.closeBoxPort();
        if (sink.writeFailed || result != SendResult::Sent) {
            report(inv.prompter, 122);
            return Outcome::Failed;
        }
        // Only the box's own end text says the update is in place.
        if (!sink.finished) {
            report(inv.prompter, settings_text::kBoxSilent);
            return Outcome::Failed;
        }
        return Outcome::Done;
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
