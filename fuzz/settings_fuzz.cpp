// Feeds arbitrary bytes to the settings block's outside inputs: the box's
// replies to a settings read (through a scripted serial device), the
// contents of a .dss file, and the pages reading and storing whatever block
// arrived. Blocks are fixed arrays, so any index past them shows.

#include "core/link/protocol.h"
#include "core/model/channel_store.h"
#include "core/settings/satellite_choices.h"
#include "core/settings/settings_block.h"
#include "core/settings/settings_map.h"
#include "core/ui/quiet_prompter.h"
#include "fuzz/scripted_device.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Every page reads the block and stores it back, as leaving each page does.
void walkPages(cf::SettingsBlock& block, int satelliteCount) {
    cf::ChannelStore store;
    store.satelliteCount = static_cast<std::uint16_t>(satelliteCount);
    block.beginEdit();
    const auto activated = cf::activatedSatellites(block.work, satelliteCount);
    std::vector<int> values;
    for (const auto& c : cf::receptionChoices(store, activated, cf::Lang::English))
        values.push_back(c.value);
    for (int p = 0; p < cf::kSettingsPageCount; ++p) {
        const auto page = static_cast<cf::SettingsPageId>(p);
        const auto shown = cf::readPage(page, block.work, values);
        (void)cf::storePage(page, shown, block.work, values); // a failed check stores nothing
    }
    cf::storeActivated(block.work, activated, satelliteCount);
    block.acceptEdit();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t mode = data[0];
    const int satelliteCount = data[1];
    data += 2;
    size -= 2;

    cf::SettingsBlock block;
    if (mode % 2 == 0) {
        (void)cf::takeSettingsBytes(block, std::span<const std::uint8_t>(data, size));
    } else {
        cf::Timing timing(0.0);
        cf::BoxPort port(std::make_unique<fuzz::ScriptedDevice>(data, size));
        port.setTiming(&timing);
        cf::BoxLink link{port, timing, {}};
        cf::QuietPrompter prompter;
        (void)cf::readSettingsFromBox(block, link, prompter, cf::BoxConnection{"/fuzz", 1});
    }
    if (block.settingsLength < 0 || block.settingsLength > 512)
        __builtin_trap();
    walkPages(block, satelliteCount);
    return 0;
}
