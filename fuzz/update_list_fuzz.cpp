// An update list is read by the list file reader (its own target covers the
// bytes); what is particular to it is the comparison of a file that fits the
// main list with the main list. Arbitrary bytes are read as the update list
// beside the sample list, and every slot the comparison reports must lie in
// its sub-list.

#include "core/compare/update_list.h"
#include "core/model/list_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkSlots(const std::vector<int>& slots, int length) {
    for (const int s : slots)
        check(s >= 0 && s < length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t mainBytes = std::min<std::size_t>((data[0] << 8) | data[1], size - 2);
    data += 2;
    size -= 2;
    cf::ListFileContents main;
    if (cf::parseListFile(data, mainBytes, main) != cf::ParseResult::Ok)
        return 0;
    cf::ListFileContents contents;
    if (cf::parseListFile(data + mainBytes, size - mainBytes, contents) != cf::ParseResult::Ok)
        return 0;
    cf::ChannelStore store;
    cf::loadIntoStore(store, std::move(main));
    store.shown = cf::ShownList::Main;
    if (cf::updateFileMismatch(store, contents) != 0)
        return 0;
    cf::takeUpdateTables(store, std::move(contents.tables));

    for (const bool radio : {false, true}) {
        const int length = store.subListLength(radio);
        for (const bool ignoreNames : {false, true})
            checkSlots(cf::differingUpdateSlots(store, radio, ignoreNames), length);
        checkSlots(cf::missingMainSlots(store, radio), length);
    }
    for (int slot = 0; slot < store.tvSlotCount + store.radioSlotCount; ++slot)
        (void)cf::isMissingFromUpdate(store, slot);
    store.shown = cf::ShownList::Update;
    cf::markUpdateDifferences(store, nullptr, size % 2 == 0, cf::quietHost());
    return 0;
}
