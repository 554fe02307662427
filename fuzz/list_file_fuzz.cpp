// Feeds arbitrary bytes to the .cxf parser. Whatever parses must load, be
// shown (names, references) without reading outside any table, and survive
// a write and a second read unchanged.

#include "core/model/channel_store.h"
#include "core/model/list_file.h"
#include "core/model/text_helpers.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::ListFileContents contents;
    if (cf::parseListFile(data, size, contents) != cf::ParseResult::Ok)
        return 0;
    cf::ChannelStore store;
    cf::loadIntoStore(store, std::move(contents));
    const cf::ListTables& list = *store.mainList;

    std::size_t shown = 0;
    for (const auto& ch : list.channels) {
        shown += cf::showsChannel(store, list, ch) ? 1 : 0;
        shown += cf::decodeName(ch.name(), cf::kNameUnits, store.newListFormat).size();
    }
    for (const auto& sat : list.satellites)
        shown += cf::decodeName(sat.name(), cf::kNameUnits, store.newListFormat).size();
    (void)shown;

    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mday = 1;
    const std::vector<std::uint8_t> bytes = cf::serializeListFile(store, tm);
    cf::ListFileContents again;
    if (cf::parseListFile(bytes.data(), bytes.size(), again) != cf::ParseResult::Ok)
        std::abort();
    if (!(again.tables == list) || again.newFormat != store.newListFormat ||
        again.favouritesWordCount != store.favouritesWordCount ||
        again.tvSlotCount != store.tvSlotCount || again.radioSlotCount != store.radioSlotCount)
        std::abort();
    if (store.favourites && again.favourites != *store.favourites)
        std::abort();
    return 0;
}
