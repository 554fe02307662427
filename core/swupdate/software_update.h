#pragma once
// Sending a box software file (.app) to the box's loader and relaying what
// the loader says. The update is one job of the box session: it opens the
// port with the polling time-outs, enters the loader, sends the file and
// relays the loader's text until it is called off (Cancel, or Close once the
// box is done) or, on the command line, until the box reports the end; then
// it leaves the loader and closes the port the same way for every front
// end. Everything it shows goes to an UpdateSink, on the session's worker.

#include "core/link/box_session.h"
#include "core/link/list_transfer.h"
#include "core/text/catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// What the update shows. Called on the session's worker.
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
    // The box stayed silent after the file: the update failed; Cancel may
    // be used again.
    virtual void boxSilent() {}
    // A piece of the file did not go out whole (message 122).
    virtual void transferError() = 0;
};

// Finds the loader's two markers in its text as one stream: "005 " (writing)
// and "998" (done), wherever the reads split them and whatever text comes
// before them.
class LoaderTextScanner {
public:
    enum class Marker { Writing, Done };
    // The markers this text completes, in the order they occur.
    [[nodiscard]] std::vector<Marker> feed(std::string_view text);

private:
    std::string tail_; // the end of the text so far, as long as a marker minus one
};

// How sending the file ended.
enum class [[nodiscard]] SendResult{NotSent, Sent, WriteFailed, Cancelled};

// How the whole update ended.
struct UpdateResult {
    SendResult sent = SendResult::NotSent;
    bool boxDone = false;   // the box said "998"
    bool boxSilent = false; // it said nothing for the quiet limit after the file
};

struct UpdateRun {
    // The command line ends at the box's "998" (or its silence, or a failed
    // write); the window relays until the user presses Close.
    bool endWhenDone = false;
};

// The pieces of a file of size bytes: whole 2048-byte pieces, then the rest.
inline constexpr std::size_t kUpdatePieceBytes = 2048;
// The progress bar's upper end: the number of whole pieces, low 16 bits.
[[nodiscard]] int updateProgressMaximum(std::size_t size);

// The update job. Failed when the port cannot be opened (108, the window
// stays), the file did not go out whole (122), or the box did not report
// the end of the update; Done once the box said "998". Called off, it stops
// sending, and ends as Close does: "030" when the sending had begun, the
// pauses, the port closed.
Outcome runSoftwareUpdate(BoxJobContext& ctx, const BoxConnection& connection,
                          const std::vector<std::uint8_t>& file, UpdateSink& sink,
                          const UpdateRun& run, UpdateResult& result);

} // namespace cf
