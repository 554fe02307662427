// Feeds arbitrary bytes to the reply parser and, through a scripted serial
// device, to the receive paths of lists, the settings block and teletext
// pages. Buffers are sized exactly, so any read or write past them shows.

#include "core/base/byte_codec.h"
#include "core/link/protocol.h"
#include "fuzz/scripted_device.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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
    cf::BoxPort port(std::make_unique<fuzz::ScriptedDevice>(data, size));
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
