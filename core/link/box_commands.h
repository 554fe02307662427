#pragma once
// The small box operations: software version, tuning the channel of a list
// row, key presses and the event text. Each opens the port, runs its one
// exchange and closes the port again; none of them changes the store.

#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// The box software version text: Done with text filled, Failed when the
// port cannot be opened (108), the box does not answer the
// resynchronisation (131) or sends no version text ("No reply from Box on
// DEVICE."; the question is asked once).
Outcome readBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       std::string& text);
// "&Box Software Version...": reads it and shows it (as Latin-1 text) in an
// information box.
Outcome showBoxVersion(BoxLink& link, Prompter& prompter, const BoxConnection& connection);

// The box slot of channel number (from 1) of the TV or radio sub-list: radio
// slots follow the TV slots. -1 for a number below 1.
[[nodiscard]] int channelSlotFor(int number, bool radio, int tvSlotCount);

// The channel number "&Switch to this channel" and Ctrl+Enter use for a row:
// the row's number label while the numbers are unsorted (nothing when the
// row has no label, i.e. below 1), else the row position + 1.
[[nodiscard]] std::optional<int> switchNumberForRow(bool numbersUnsorted, int currentRow,
                                                    int rowLabel);

// Tunes the box to channel number of the sub-list: Done when the line was sent,
// Failed when the port cannot be opened (108) or the number is below 1. The box
// sends no reply.
Outcome switchToChannel(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                        int number, bool radio, int tvSlotCount);

// True for the remote control key numbers the box knows.
[[nodiscard]] bool isRemoteKey(int key);
// Presses the keys in order: Done when sent, Failed when the port cannot be opened (108).
Outcome pressKeys(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                  const std::vector<int>& keys);

// The event text of the tuned channel (the box's answer to the OK key), at
// most 4095 bytes, possibly empty: Done, or Failed when the port cannot be opened (108).
Outcome fetchEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection,
                       std::string& text);
// The event-info tool: fetches the text and shows it (as Latin-1 text) in a
// message box when the box sent any. Done unless the port cannot be opened.
Outcome readEventInfo(BoxLink& link, Prompter& prompter, const BoxConnection& connection);

} // namespace cf
