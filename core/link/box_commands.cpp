#include "core/link/box_commands.h"

#include "core/link/box_exchange.h"
#include "core/model/text_helpers.h"

#include <algorithm>
#include <array>

namespace cf {

int readBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                   std::string& versionText) {
    versionText.clear();
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return 0;
    prompter.beginWait();
    link.port.purgeBoxPort();
    if (!resyncBox(link)) {
        exchange.end();
        prompter.endWait();
        report(prompter, 131);
        return 0;
    }
    versionText = queryVersion(link);
    prompter.endWait();
    link.timing.pause(100);
    return 1;
}

int showBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection) {
    std::string versionText;
    if (!readBoxVersion(link, prompter, connection, versionText))
        return 0;
    // The box's bytes are Latin-1; the prompter takes UTF-8.
    prompter.message(0, latin1ToUtf8(versionText), Icon::Information);
    return 1;
}

int channelSlotFor(int number, bool radio, int tvSlotCount) {
    if (number < 1)
        return -1;
    return number - 1 + (radio ? tvSlotCount : 0);
}

std::optional<int> switchNumberForRow(bool numbersUnsorted, int currentRow, int rowLabel) {
    if (!numbersUnsorted)
        return currentRow + 1;
    if (rowLabel < 1)
        return std::nullopt;
    return rowLabel;
}

int switchToChannel(BoxLink& link, Prompter& prompter, const BoxConnection& connection, int number,
                    bool radio, int tvSlotCount) {
    const int slot = channelSlotFor(number, radio, tvSlotCount);
    if (slot < 0)
        return 0;
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return 0;
    link.port.purgeBoxPort();
    tuneChannelSlot(link, slot);
    link.timing.pause(100);
    return 1;
}

bool isRemoteKey(int key) {
    static constexpr std::array<int, 30> kKeys = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                  12, 13, 14, 16, 17, 32, 33, 34, 37, 42,
                                                  44, 45, 50, 54, 56, 60, 68, 69, 82, 87};
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

int pressKeys(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
              const std::vector<int>& keys) {
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return 0;
    // One key at a time with the pause a hand on the remote would leave.
    for (int key : keys) {
        sendKey(link, key);
        link.timing.pause(100);
    }
    return 1;
}

int fetchEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                   std::string& eventText) {
    eventText.clear();
    BoxExchange exchange(link, prompter, connection);
    if (!exchange.ok())
        return 0;
    prompter.beginWait();
    eventText = fetchEventText(link);
    prompter.endWait();
    link.timing.pause(200);
    return 1;
}

int readEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection) {
    std::string eventText;
    if (!fetchEventInfo(link, prompter, connection, eventText))
        return 0;
    if (!eventText.empty())
        prompter.message(0, latin1ToUtf8(eventText), Icon::None);
    return 1;
}

} // namespace cf
