#include "core/swupdate/software_update.h"

#include "core/model/text_helpers.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/clean_box_text.h"

#include <array>
#include <chrono>

namespace cf {

namespace {

constexpr int kLoadingUpdate = 157;
constexpr int kTransferOk = 158;
constexpr std::size_t kReceiveBytes = 1024;

std::string catalogueLatin1(Lang lang, int id) {
    return utf8ToLatin1(text(lang, id));
}

} // namespace

int updateProgressMaximum(std::size_t size) {
    return static_cast<int>((size / kUpdatePieceBytes) & 0xFFFFu);
}

SoftwareUpdate::SoftwareUpdate(BoxLink& link, std::vector<std::uint8_t> file, UpdateSink& sink,
                               Lang lang)
    : link_(link), file_(std::move(file)), sink_(sink), lang_(lang) {}

SoftwareUpdate::~SoftwareUpdate() {
    cancelRequested_ = true;
    if (worker_.joinable())
        worker_.join();
}

bool SoftwareUpdate::start() {
    if (started_)
        return false;
    started_ = true;
    fileSent_ = false;
    worker_ = std::thread([this] { updateWorker(); });
    return true;
}

SendResult SoftwareUpdate::cancel() {
    cancelRequested_ = true;
    // The worker owns the port until it has ended; only then may this
    // thread talk to the box or the caller close the port.
    if (worker_.joinable())
        worker_.join();
    if (fileSent_)
        (void)leaveSoftwareLoader(link_); // the loader sends no answer to act on
    return sendResult_;
}

void SoftwareUpdate::updateWorker() {
    if (cancelRequested_) {
        cancelRequested_ = false;
        return;
    }
    workerRunning_ = true;
    std::array<std::uint8_t, kReceiveBytes + 1> buffer{};
    for (;;) {
        int n = 0;
        if (!fileSent_) {
            (void)enterSoftwareLoader(link_); // the greeting is not shown either way
            sink_.progressVisible(true);
            sink_.appendText(catalogueLatin1(lang_, kLoadingUpdate));
            sendResult_.store(sendSoftwareFile());
            if (!cancelRequested_)
                sink_.progressVisible(false);
            fileSent_ = true;
        } else {
            n = link_.port.readBox(buffer.data(), kReceiveBytes);
        }
        if (cancelRequested_)
            break;
        if (n <= 0) {
            // A quiet port answers at once; a short pause keeps the loop
            // from taking a whole core while the box thinks.
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollPauseMs));
            continue;
        }
        const std::string_view received(reinterpret_cast<const char*>(buffer.data()),
                                        static_cast<std::size_t>(n));
        if (received.find("005 ") != std::string_view::npos)
            sink_.cancelLocked();
        else if (received.find("998") != std::string_view::npos)
            sink_.cancelBecomesClose();
        sink_.appendText(cleanBoxText(received));
        if (cancelRequested_)
            break;
    }
    workerRunning_ = false;
}

SendResult SoftwareUpdate::sendSoftwareFile() {
    const std::size_t size = file_.size();
    sink_.progressRange(updateProgressMaximum(size));
    link_.timing.pause(1000);
    link_.port.purgeBoxPort();
    std::size_t at = 0;
    while (size - at >= kUpdatePieceBytes) {
        if (link_.port.writeBox(file_.data() + at, kUpdatePieceBytes) !=
            static_cast<int>(kUpdatePieceBytes)) {
            sink_.transferError();
            sink_.appendText(catalogueLatin1(lang_, settings_text::kUpdateFailed));
            return SendResult::WriteFailed;
        }
        at += kUpdatePieceBytes;
        if (cancelRequested_) {
            sink_.appendText(catalogueLatin1(lang_, settings_text::kUpdateCancelled));
            return SendResult::Cancelled;
        }
        sink_.progressStep();
    }
    const std::size_t rest = size - at;
    if (rest > 0) {
        if (link_.port.writeBox(file_.data() + at, rest) != static_cast<int>(rest)) {
            sink_.transferError();
            sink_.appendText(catalogueLatin1(lang_, settings_text::kUpdateFailed));
            return SendResult::WriteFailed;
        }
        sink_.progressStep();
    }
    sink_.appendText(catalogueLatin1(lang_, kTransferOk) + "\r\n");
    return SendResult::Sent;
}

} // namespace cf
