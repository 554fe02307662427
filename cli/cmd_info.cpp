// info FILE: what a channel list file holds, in a few lines.

#include "cli/commands.h"
#include "core/model/list_file.h"
#include "core/model/text_helpers.h"

#include <ostream>

namespace cf::cli {

namespace {

int runInfo(Invocation& inv) {
    ListFileContents list;
    if (!readListFileContents(inv.args[0], inv.prompter, list))
        return kExitFailure;
    inv.out << "format: " << (list.newFormat ? "new" : "old") << '\n'
            << "channelSlots: " << (list.tvSlotCount + list.radioSlotCount) << '\n'
            << "tvSlots: " << list.tvSlotCount << '\n'
            << "radioSlots: " << list.radioSlotCount << '\n'
            << "transponders: " << list.transponderCount << '\n'
            << "satellites: " << list.satelliteCount << '\n'
            << "favouritesWords: " << list.favouritesWordCount << '\n'
            << "text: " << latin1ToUtf8(list.text) << '\n';
    return kExitOk;
}

} // namespace

extern const Command infoCommand{
    "info", "FILE", "format (new/old), the five counts, favourites words and text of a list", {}, 1,
    1,      runInfo};

} // namespace cf::cli
