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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Each read takes one length byte from the script, then up to that many
// bytes (255: as many as asked) of the following data.
class ScriptedDevice : public cf::SerialDevice {
public:
    ScriptedDevice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool open(const std::string&) override { return open_ = true; }
    bool configure(const cf::LineSettings&) override { return true; }
    void setTimeouts(const cf::ReadTimeouts&) override {}
    void purge() override {}
    int read(std::uint8_t* buffer, std::size_t n) override {
        if (pos_ >= size_)
            return 0;
        const std::uint8_t len = data_[pos_++];
        if (len == 0)
            return -1;
        std::size_t take = len == 255 ? n : std::min<std::size_t>(n, len);
        take = std::min(take, size_ - pos_);
        std::memcpy(buffer, data_ + pos_, take);
        pos_ += take;
        return static_cast<int>(take);
    }
    int write(const std::uint8_t*, std::size_t n) override { return static_cast<int>(n); }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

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
        cf::BoxPort port(std::make_unique<ScriptedDevice>(data, size));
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
