// Feeds arbitrary bytes to the reply parser and, through a scripted serial
// device, to the receive paths of lists, the settings block and teletext
// pages. Buffers are sized exactly, so any read or write past them shows.

#include "core/link/protocol.h"
#include "core/model/byte_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint8_t mode = data[0];
    const unsigned a = cf::ByteReader(data, size).u16At(1);
    const std::uint8_t b = data[3];
    data += 4;
    size -= 4;

    // Only the bounds of every read matter here, so each result is dropped.
    std::array<std::int32_t, 10> values{};
    (void)cf::parseReplyValues(std::string_view(reinterpret_cast<const char*>(data), size), values);

    cf::Timing timing(0.0);
    cf::BoxPort port(std::make_unique<ScriptedDevice>(data, size));
    if (port.openBoxPort("/fuzz", false, 1) != 0)
        return 0;
    cf::BoxLink link{port, timing, {}};

    switch (mode % 6) {
    case 0: { // a list block of up to 4096 records
        static const std::size_t recordBytes[] = {32, 10, 40, 2, 52, 60};
        const std::size_t rec = recordBytes[b % 6];
        const int records = static_cast<int>(a % 4096);
        std::vector<std::uint8_t> buf(static_cast<std::size_t>(records) * rec);
        int steps = 0;
        (void)cf::receiveList(link, static_cast<cf::BoxList>(b % 4), records, buf.data(), rec,
                              [&] { ++steps; });
        break;
    }
    case 1: { // the settings block, of any size the box reports
        const int reported = cf::querySettingsSize(link);
        std::vector<std::uint8_t> buf(cf::kSettingsMaxBytes);
        if (reported > 0)
            (void)cf::receiveSettings(link, 1, buf.data(), static_cast<std::size_t>(reported));
        break;
    }
    case 2: { // a teletext page
        std::vector<std::uint8_t> page(cf::kTeletextPageBytes);
        (void)cf::fetchTeletextPage(link, 100 + static_cast<int>(a % 800),
                                    static_cast<int>(b % 6) - 1, page.data());
        break;
    }
    case 3: { // the queries
        int count = 0, tv = 0, radio = 0;
        (void)cf::queryListFormat(link);
        (void)cf::queryListSize(link, static_cast<cf::BoxList>(b % 4), count);
        (void)cf::queryTvRadioSplit(link, tv, radio);
        (void)cf::queryTeletextMode(link);
        (void)cf::pollTeletextPage(link);
        break;
    }
    case 4: { // a list send, its replies and the failure path
        std::vector<std::uint8_t> out(static_cast<std::size_t>(a % 3000) + 1, 0x5A);
        (void)cf::sendList(link, static_cast<cf::BoxList>(b % 4), static_cast<int>(out.size()),
                           out.data(), 1, nullptr);
        (void)cf::finishListTransfer(link, 0, (b & 0x10) != 0, (b & 0x20) != 0);
        break;
    }
    default: { // the texts read as they come
        (void)cf::queryVersion(link);
        (void)cf::fetchEventText(link);
        (void)cf::resyncBox(link);
        break;
    }
    }
    return 0;
}
