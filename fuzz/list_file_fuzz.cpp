// Feeds arbitrary bytes to the .cxf parser. Whatever parses must have its
// tables behind the header and apart from each other, a text that stops at
// the first table, load, be shown (names, references) without reading
// outside any table, and survive a write and a second read unchanged.

#include "core/edit/favourites.h"
#include "core/edit/favourites_follow.h"
#include "core/model/channel_store.h"
#include "core/model/favourites_block.h"
#include "core/model/list_file.h"
#include "core/model/text_helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

std::uint64_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint64_t>(p[3]) << 24);
}

// The tables as the header of an accepted file places them, checked here on
// their own: each behind the header, none sharing a byte with another, and
// the text not reaching into the first one.
void checkPlacement(const std::uint8_t* data, const cf::ListFileContents& c) {
    struct Extent {
        std::uint64_t offset, bytes;
    };
    const bool nf = c.newFormat;
    const std::uint64_t header = nf ? 36 : 48;
    const std::vector<Extent> tables{
        {le32(data + 4), (nf ? 40u : 60u) * std::uint64_t{c.satelliteCount}},
        {le32(data + 8), 10u * std::uint64_t{c.transponderCount}},
        {le32(data + 12), (nf ? 32u : 52u) * (std::uint64_t{c.tvSlotCount} + c.radioSlotCount)}};
    std::uint64_t first = UINT64_MAX;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].bytes == 0)
            continue;
        first = std::min(first, tables[i].offset);
        if (tables[i].offset < header)
            std::abort();
        for (std::size_t k = i + 1; k < tables.size(); ++k)
            if (tables[k].bytes != 0 && tables[i].offset < tables[k].offset + tables[k].bytes &&
                tables[k].offset < tables[i].offset + tables[i].bytes)
                std::abort();
    }
    if (first != UINT64_MAX && header + c.text.size() > first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::ListFileContents contents;
    if (cf::parseListFile(data, size, contents) != cf::ParseResult::Ok)
        return 0;
    checkPlacement(data, contents);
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

    // The favourites as the editor reads and shows them, and followed through
    // an edit that moves every channel: the block stays consistent.
    if (const auto content = cf::readFavourites(store)) {
        for (int k = 0; k < cf::kFavouriteListCount; ++k)
            for (const bool radio : {false, true})
                shown += cf::favouriteLines(store, *content, k, radio).size();
        cf::FavouritesFollower follow;
        follow.begin(store);
        std::reverse(store.mainList->channels.begin(), store.mainList->channels.end());
        (void)follow.finish(store);
        if (!store.favourites || store.favouritesWordCount != store.favourites->size() ||
            !cf::readFavourites(store))
            std::abort();
        for (const auto& ch : list.channels)
            if (ch.followMark != 0)
                std::abort();
    }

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
