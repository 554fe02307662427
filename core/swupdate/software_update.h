#pragma once
// Sending a box software file (.app) to the box's loader and relaying what
// the loader says. updateWorker runs on its own thread and owns the port
// while it runs; everything it has to show goes to an UpdateSink, which a
// window forwards to its own thread (queued calls).

#include "core/link/protocol.h"
#include "core/text/catalogue.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace cf {

// What the worker shows. Called on the worker's thread.
class UpdateSink {
public:
    virtual ~UpdateSink() = default;
    // Windows-1252 text for the read-only text box.
    virtual void appendText(std::string text) = 0;
    virtual void progressRange(int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressVisible(bool visible) = 0;
    // The box said "005 ": it is writing and must not be interrupted.
    virtual void cancelLocked() = 0;
    // The box said "998": the update is over, Cancel becomes "Close".
    virtual void cancelBecomesClose() = 0;
    // A piece of the file did not go out whole (message 122).
    virtual void transferError() = 0;
};

// How sending the file ended.
enum class [[nodiscard]] SendResult{NotSent, Sent, WriteFailed, Cancelled};

// The pieces of a file of size bytes: whole 2048-byte pieces, then the rest.
inline constexpr std::size_t kUpdatePieceBytes = 2048;
// The progress bar's upper end: the number of whole pieces, low 16 bits.
[[nodiscard]] int updateProgressMaximum(std::size_t size);

class SoftwareUpdate {
public:
    // link's port must be open (polling time-outs) before start().
    SoftwareUpdate(BoxLink& link, std::vector<std::uint8_t> file, UpdateSink& sink, Lang lang);
    // Cancels and waits for the worker.
    ~SoftwareUpdate();
    SoftwareUpdate(const SoftwareUpdate&) = delete;
    SoftwareUpdate& operator=(const SoftwareUpdate&) = delete;

    // Starts updateWorker; false when it already ran.
    bool start();
    // Cancel (also "Close"): asks the worker to stop and waits for its end,
    // then tells the loader to quit ("030") when the file was sent. Returns
    // how sending ended.
    SendResult cancel();

    bool cancelRequested() const { return cancelRequested_.load(); }
    bool workerRunning() const { return workerRunning_.load(); }
    bool fileSent() const { return fileSent_.load(); }
    SendResult sendResult() const { return sendResult_.load(); }

private:
    void updateWorker();
    SendResult sendSoftwareFile();
    // Milliseconds between two polls of a quiet port.
    static constexpr long kPollPauseMs = 5;

    BoxLink& link_;
    std::vector<std::uint8_t> file_;
    UpdateSink& sink_;
    Lang lang_;
    std::atomic<bool> cancelRequested_{false};
    std::atomic<bool> workerRunning_{false};
    std::atomic<bool> fileSent_{false};
    std::atomic<SendResult> sendResult_{SendResult::NotSent};
    std::thread worker_;
    bool started_ = false;
};

} // namespace cf
