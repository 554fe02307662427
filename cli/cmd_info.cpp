// info FILE: what a channel list file holds, in a few lines.

#include "cli/verbs.h"
#include "core/model/text_helpers.h"

#include <ostream>

namespace cf::cli {

namespace {

// Writes eight "key: value" lines to inv.out; channelSlots is the sum of the TV and radio slot
// counts, e.g. 500 TV and 300 radio slots print channelSlots: 800.
int printInfo(Invocation& inv, const ListFileContents& list) {
    // The list's text is converted from Latin-1 to UTF-8 before it is printed.
    inv.out << "format: " << (list.newFormat ? "new" : "old") << '\n'
            << "channelSlots: " << (list.tvSlotCount + list.radioSlotCount) << '\n'
            << "tvSlots: " << list.tvSlotCount << '\n'
            << "radioSlots: " << list.radioSlotCount << '\n'
            << "transponders: " << list.transponderCount << '\n'
            << "satellites: " << list.satelliteCount << '\n'
            << "favouritesWords: " << list.favouritesWordCount << '\n'
            << "text: " << latin1ToUtf8(list.text) << '\n';
    // Nothing here can fail, so kExitOk is returned unconditionally.
    return kExitOk;
}

} // namespace

// Takes exactly one argument, the list file, and hands printInfo to showListFile as the printer of
// what that file holds.
extern const Command infoCommand{
    .name = "info",
    .synopsis = "FILE",
    .summary = "format (new/old), the five counts, favourites words and text of a list",
    .minArgs = 1,
    .maxArgs = 1,
    .run = [](Invocation& inv) { return showListFile(inv, printInfo); },
};

} // namespace cf::cli
