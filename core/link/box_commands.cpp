/*
 * Carries out the one-shot box commands on top of BoxExchange, which opens the port when
 * constructed and closes it in end() or its destructor. Each command checks ok() first, sends its
 * request through the request helpers, pauses before the port closes and reports through the
 * prompter. The read-and-show pairs fetch into a string first and display it only after the
 * fetching function has returned and its exchange has closed. Row and channel numbers become box
 * slots through channelSlotFor, with radio slots placed after all TV slots.
 */
#include "core/link/box_commands.h"

#include "core/link/box_exchange.h"
#include "core/link/pauses.h"
#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"

#include <algorithm>
#include <array>

namespace cf {

Outcome readBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       std::string& versionText) {
    versionText.clear();
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    prompter.beginWait();
    link.port.purgeBoxPort();
    // A box that does not resynchronise is never asked for its version; the exchange is ended
    // before the message so the message outlasts the wait status.
    if (!resyncBox(link)) {
        exchange.end();
        prompter.endWait();
        report(prompter, msg::NoReply);
        return Outcome::Failed;
    }
    versionText = queryVersion(link);
    prompter.endWait();
    link.timing.pause(pauses::kBeforeClose);
    // The version pause has already run at this point, so it comes before the port closes whether
    // or not any text arrived.
    if (versionText.empty()) {
        // An empty box would tell the user nothing; it is one question, not retried.
        exchange.end();
        prompter.message(msg::NoReplyOn,
                         noReplyText(prompter.language(), link.port, connection.portName));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

Outcome showBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection) {
    std::string versionText;
    if (failed(readBoxVersion(link, prompter, connection, versionText)))
        return Outcome::Failed;
    // The box's bytes are Latin-1; the prompter takes UTF-8.
    prompter.message(0, latin1ToUtf8(versionText), Icon::Information);
    return Outcome::Done;
}

int channelSlotFor(int number, bool radio, int tvSlotCount) {
    if (number < 1)
        return -1;
    // Example: number 3 of the radio list with 1000 TV slots gives slot 1002; of the TV list it
    // gives slot 2.
    return number - 1 + (radio ? tvSlotCount : 0);
}

std::optional<int> switchNumberForRow(bool numbersUnsorted, int currentRow, int rowLabel) {
    if (!numbersUnsorted)
        return currentRow + 1;
    // Example: with unsorted numbers a row labelled 0 yields nothing, so no channel is switched;
    // with sorted numbers row 4 yields 5 whatever its label.
    if (rowLabel < 1)
        return std::nullopt;
    return rowLabel;
}

Outcome switchToChannel(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                        int number, bool radio, int tvSlotCount) {
    // Checked before the port is opened, so a number below 1 never touches the port and reports no
    // port failure.
    const int slot = channelSlotFor(number, radio, tvSlotCount);
    if (slot < 0)
        return Outcome::Failed;
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    link.port.purgeBoxPort();
    // The box answers no tuning line, so a line that went out is all there is to know.
    (void)tuneChannelSlot(link, slot);
    link.timing.pause(pauses::kBeforeClose);
    return Outcome::Done;
}

bool isRemoteKey(int key) {
    static constexpr std::array<int, 30> kKeys = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                  12, 13, 14, 16, 17, 32, 33, 34, 37, 42,
                                                  44, 45, 50, 54, 56, 60, 68, 69, 82, 87};
    // A linear search of the fixed table; any key not listed, negative keys included, gives false.
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

Outcome pressKeys(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                  const std::vector<int>& keys) {
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    // One key at a time with the pause a hand on the remote would leave.
    for (int key : keys) {
        (void)sendKey(link, key); // as with tuning: the box answers no key
        link.timing.pause(pauses::kBetweenKeys);
    }
    return Outcome::Done;
}

Outcome fetchEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       std::string& eventText) {
    eventText.clear();
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return Outcome::Failed;
    prompter.beginWait();
    eventText = fetchEventText(link);
    prompter.endWait();
    // The event text uses its own pause before closing, not the one the version and tuning
    // commands use.
    link.timing.pause(pauses::kEventBeforeClose);
    return Outcome::Done;
}

Outcome readEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection) {
    std::string eventText;
    if (failed(fetchEventInfo(link, prompter, connection, eventText)))
        return Outcome::Failed;
    // An empty event text shows no message, yet the result stays Done.
    if (!eventText.empty())
        prompter.message(0, latin1ToUtf8(eventText), Icon::None);
    return Outcome::Done;
}

} // namespace cf
