// Plays the box from arbitrary bytes for every command that reads a reply:
// loading the lists, sending them (the replies to each block and the store),
// fetching a teletext page, the version and event texts, writing the
// settings block, and the software loader's messages as the update window
// shows them, with the markers found in it however the reads split it.
// Whatever the box sends, a received list must be one the
// program can save and read back, and every text stays within its bounds.

#include "core/link/box_commands.h"
#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/settings/settings_block.h"
#include "core/swupdate/clean_box_text.h"
#include "core/swupdate/software_update.h"
#include "core/tools/teletext_fetch.h"
#include "core/ui/quiet_prompter.h"
#include "fuzz/scripted_device.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

const cf::ChannelStore& sampleStore() {
    static const cf::ChannelStore store = [] {
        cf::ChannelStore s;
        cf::loadIntoStore(s, cf::makeSampleList());
        return s;
    }();
    return store;
}

// A list the box delivered is saved like any other: it must serialize and
// parse back to the same tables.
void checkSaveable(cf::ListFileContents&& received) {
    cf::ChannelStore store;
    cf::loadIntoStore(store, std::move(received));
    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mday = 1;
    const std::vector<std::uint8_t> bytes = cf::serializeListFile(store, tm);
    cf::ListFileContents again;
    check(cf::parseListFile(bytes.data(), bytes.size(), again) == cf::ParseResult::Ok);
    check(again.tables == *store.mainList);
}

// The loader's text keeps its length and leaves only whole line ends (a
// line feed may open the text) among the control bytes.
void checkLoaderText(std::string_view received) {
    const std::string shown = cf::cleanBoxText(received);
    check(shown.size() == received.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c == '\r')
            check(i + 1 < shown.size() && shown[i + 1] == '\n');
        else if (c == '\n')
            check(i == 0 || shown[i - 1] == '\r');
        else
            check(c >= 0x20);
    }
}

// The loader's markers are found in its text as a stream: however the reads
// split it, the same markers in the same order.
void checkLoaderMarkers(std::string_view received, std::size_t cutA, std::size_t cutB) {
    cf::LoaderTextScanner whole;
    const auto expected = whole.feed(received);
    const std::size_t first = std::min(cutA, cutB) % (received.size() + 1);
    const std::size_t second = std::max(cutA, cutB) % (received.size() + 1);
    cf::LoaderTextScanner split;
    auto found = split.feed(received.substr(0, first));
    for (const auto m : split.feed(received.substr(first, second > first ? second - first : 0)))
        found.push_back(m);
    for (const auto m : split.feed(received.substr(std::max(first, second))))
        found.push_back(m);
    check(found == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::uint8_t mode = data[0];
    const std::uint8_t a = data[1];
    const std::uint8_t b = data[2];
    data += 3;
    size -= 3;

    cf::Timing timing(0.0);
    cf::BoxPort port(std::make_unique<fuzz::ScriptedDevice>(data, size));
    port.setTiming(&timing);
    cf::BoxLink link{port, timing, {}};
    cf::QuietPrompter prompter;
    const cf::BoxConnection connection{"/fuzz", (b & 1) ? 2 : 1};

    switch (mode % 6) {
    case 0: {
        cf::ListFileContents received;
        bool favouritesUnanswered = false;
        if (cf::done(
                cf::receiveBoxList(link, prompter, connection, received, favouritesUnanswered)))
            checkSaveable(std::move(received));
        break;
    }
    case 1: {
        const cf::TransferOptions options{connection, false};
        (void)cf::uploadList(sampleStore(), link, prompter, options, cf::quietHost());
        break;
    }
    case 2: {
        cf::TeletextPageRecord record{};
        (void)cf::fetchOneTeletextPage(link, prompter, connection, 100 + (a * 4 + b) % 800, record);
        break;
    }
    case 3: {
        std::string text;
        (void)cf::readBoxVersion(link, prompter, connection, text);
        text.clear();
        if (cf::done(cf::fetchEventInfo(link, prompter, connection, text)))
            check(text.size() <= 4095);
        break;
    }
    case 4: {
        cf::SettingsBlock block;
        for (std::size_t i = 0; i < block.bytes.size(); ++i)
            block.bytes[i] = static_cast<std::uint8_t>(i * 7 + a);
        block.settingsLength = ((a << 8) | b) % (cf::kSettingsBlockBytes + 1);
        (void)cf::writeSettingsToBox(block, link, prompter, connection);
        break;
    }
    default:
        // The loader's messages arrive as whatever the port holds.
        checkLoaderText(std::string_view(reinterpret_cast<const char*>(data), size));
        checkLoaderMarkers(std::string_view(reinterpret_cast<const char*>(data), size), a, b);
        break;
    }
    return 0;
}
