#include "core/swupdate/software_update.h"

#include "core/base/strings.h"
#include "core/link/box_exchange.h"
#include "core/link/pauses.h"
#include "core/settings/settings_texts.h"
#include "core/swupdate/clean_box_text.h"
#include "core/text/message_ids.h"

#include <array>
#include <chrono>
#include <thread>

namespace cf {

namespace {

constexpr std::size_t kReceiveBytes = 1024;
// A quiet port answers at once; this keeps the relay loop from taking a
// whole core while the box thinks.
constexpr auto kQuietPortPause = std::chrono::milliseconds(5);

constexpr std::string_view kWritingMarker = "005 ";
constexpr std::string_view kDoneMarker = "998";

std::string catalogueLatin1(Lang lang, int id) {
    return utf8ToLatin1(text(lang, id));
}

SendResult sendSoftwareFile(BoxJobContext& ctx, const std::vector<std::uint8_t>& file,
                            UpdateSink& sink, Lang lang) {
    BoxPort& port = ctx.link.port;
    const std::size_t size = file.size();
    sink.progressRange(updateProgressMaximum(size));
    ctx.link.timing.pause(pauses::kBeforeBlocks);
    port.purgeBoxPort();
    std::size_t at = 0;
    while (at < size) {
        if (ctx.cancelled()) {
            sink.appendText(catalogueLatin1(lang, settings_text::kUpdateCancelled));
            return SendResult::Cancelled;
        }
        const std::size_t piece = std::min(kUpdatePieceBytes, size - at);
        if (port.writeBox(file.data() + at, piece) != static_cast<int>(piece)) {
            if (ctx.cancelled()) {
                sink.appendText(catalogueLatin1(lang, settings_text::kUpdateCancelled));
                return SendResult::Cancelled;
            }
            sink.transferError();
            sink.appendText(catalogueLatin1(lang, settings_text::kUpdateFailed));
            return SendResult::WriteFailed;
        }
        at += piece;
        sink.progressStep();
    }
    // Only the box's "998" says that the update is in place.
    sink.appendText(catalogueLatin1(lang, settings_text::kFileSentAwaiting));
    return SendResult::Sent;
}

} // namespace

std::vector<LoaderTextScanner::Marker> LoaderTextScanner::feed(std::string_view text) {
    std::vector<Marker> found;
    // A marker counts when it ends in the new text: one that ended in the
    // kept tail was found before.
    std::string joined = tail_;
    joined.append(text);
    const auto endsInNew = [this](std::size_t at, std::string_view marker) {
        return at + marker.size() > tail_.size();
    };
    for (std::size_t i = 0; i < joined.size(); ++i) {
        const std::string_view rest = std::string_view(joined).substr(i);
        if (rest.substr(0, kWritingMarker.size()) == kWritingMarker && endsInNew(i, kWritingMarker))
            found.push_back(Marker::Writing);
        else if (rest.substr(0, kDoneMarker.size()) == kDoneMarker && endsInNew(i, kDoneMarker))
            found.push_back(Marker::Done);
    }
    const std::size_t keep = kWritingMarker.size() - 1;
    tail_ = joined.size() > keep ? joined.substr(joined.size() - keep) : joined;
    return found;
}

int updateProgressMaximum(std::size_t size) {
    return static_cast<int>((size / kUpdatePieceBytes) & 0xFFFFu);
}

Outcome runSoftwareUpdate(BoxJobContext& ctx, const BoxConnection& connection,
                          const std::vector<std::uint8_t>& file, UpdateSink& sink,
                          const UpdateRun& run, UpdateResult& result) {
    using Clock = std::chrono::steady_clock;
    result = {};
    BoxLink& link = ctx.link;
    BoxPort& port = link.port;
    const Lang lang = ctx.prompter.language();
    if (port.connectBox(connection.portName, true, connection.boxType) != 0) {
        reportPortFailure(ctx.prompter, port);
        return Outcome::Failed;
    }

    (void)enterSoftwareLoader(link); // the greeting is not shown either way
    sink.progressVisible(true);
    sink.appendText(catalogueLatin1(lang, msg::LoadingUpdate));
    result.sent = sendSoftwareFile(ctx, file, sink, lang);
    if (!ctx.cancelled())
        sink.progressVisible(false);
    if (result.sent == SendResult::WriteFailed)
        report(ctx.prompter, msg::TransferError);

    // Relay what the loader says until called off, or on the command line
    // until the box is done, silent, or the file did not go out.
    LoaderTextScanner scanner;
    std::array<std::uint8_t, kReceiveBytes + 1> buffer{};
    auto lastText = Clock::now();
    const auto quietLimit = link.timing.scaled(pauses::kLoaderQuietLimit);
    bool ended = run.endWhenDone && result.sent != SendResult::Sent;
    while (!ended && !ctx.cancelled()) {
        const int n = port.readBox(buffer.data(), kReceiveBytes);
        if (n < 0)
            break;
        if (n == 0) {
            if (result.sent == SendResult::Sent && !result.boxDone && !result.boxSilent &&
                Clock::now() - lastText > quietLimit) {
                result.boxSilent = true;
                sink.appendText(catalogueLatin1(lang, settings_text::kBoxSilentText));
                sink.boxSilent();
                ended = run.endWhenDone;
            }
            std::this_thread::sleep_for(kQuietPortPause);
            continue;
        }
        lastText = Clock::now();
        const std::string_view received(reinterpret_cast<const char*>(buffer.data()),
                                        static_cast<std::size_t>(n));
        bool doneNow = false;
        for (const auto marker : scanner.feed(received)) {
            if (marker == LoaderTextScanner::Marker::Writing) {
                sink.cancelLocked();
            } else if (!result.boxDone) {
                result.boxDone = true;
                doneNow = true;
            }
        }
        sink.appendText(cleanBoxText(received));
        if (doneNow) {
            sink.appendText(catalogueLatin1(lang, msg::TransferOk) + "\r\n");
            sink.cancelBecomesClose();
            ended = run.endWhenDone;
        }
    }

    // The ending is the same for Cancel, Close and the command line, and it
    // runs whole even when called off: the loader must hear "030".
    const bool cancelled = ctx.takeCancel();
    if (result.sent != SendResult::NotSent)
        (void)leaveSoftwareLoader(link); // the loader sends no answer to act on
    link.timing.pause(pauses::kLoaderLeave);
    link.timing.pause(pauses::kLoaderBeforeClose);
    port.closeBoxPort();
    if (cancelled && !result.boxDone)
        return Outcome::Failed;
    return result.boxDone && result.sent == SendResult::Sent ? Outcome::Done : Outcome::Failed;
}

} // namespace cf
