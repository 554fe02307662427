// Feeds arbitrary bytes to the clipboard block parser and pastes whatever it
// accepts into the sample list, both ways. An accepted block must hold every
// entry it announces and serialize back to its own bytes; a paste must keep
// every table at its size, leave the other sub-list alone and give every
// pasted channel a transponder inside the table.

#include "core/edit/block_ops.h"
#include "core/edit/clipboard_block.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/quiet_prompter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const cf::ChannelStore& sampleStore() {
    static const cf::ChannelStore store = [] {
        cf::ChannelStore s;
        cf::loadIntoStore(s, cf::makeSampleList());
        s.shown = cf::ShownList::Main;
        return s;
    }();
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto entries = cf::parseClipboardBlock(bytes);
    if (!entries)
        return 0;
    const std::size_t used = cf::kClipboardHeaderBytes + cf::kClipboardEntryBytes * entries->size();
    if (size < used || entries->size() != ((std::size_t{data[0]} << 8) | data[1]))
        std::abort();
    const std::vector<std::uint8_t> again = cf::serializeClipboardEntries(*entries);
    if (again.size() != used || !std::equal(again.begin(), again.end(), data))
        std::abort();

    cf::QuietPrompter prompter;
    for (const auto mode : {cf::PasteMode::Insert, cf::PasteMode::Direct}) {
        for (const bool radio : {false, true}) {
            cf::ChannelStore store = sampleStore();
            store.radioShown = radio;
            const cf::ListTables& before = *sampleStore().mainList;
            const int length = store.shownSubListLength();
            // A row from the data, so pastes land anywhere, the last row included.
            const int row = size > 2 ? static_cast<int>(data[size - 1] * 4) % length : 0;
            const cf::PasteResult r =
                cf::pasteChannels(store, {row}, bytes, mode, cf::quietHost(), prompter);
            const cf::ListTables& after = *store.mainList;
            if (after.channels.size() != before.channels.size() ||
                after.transponders.size() != before.transponders.size() ||
                after.satellites.size() != before.satellites.size())
                std::abort();
            const int other = store.subListStart(!radio);
            if (!std::equal(after.channels.begin() + other,
                            after.channels.begin() + other + store.subListLength(!radio),
                            before.channels.begin() + other))
                std::abort();
            if (!r.pasted)
                continue;
            if (r.firstRow < 0 || r.firstRow + r.count > length)
                std::abort();
            for (int k = 0; k < r.count; ++k) {
                const cf::ChannelRecord& ch =
                    after.channels[store.shownSubListStart() + r.firstRow + k];
                if (!ch.isFree() && ch.transponderIndex() >= store.transponderCount)
                    std::abort();
            }
        }
    }
    return 0;
}
