/*
 * Keeps favourite entries on their channels across one edit step. begin() stamps each used slot of
 * the main list with slot + 1 in followMark and saves the marked table in before_. The edit then
 * moves records, and their marks go with them. finish() maps each old slot to where its mark now
 * is, rewrites or drops the entries, and writes the block back only when it changed. discard() and
 * every way out of finish() clear the marks.
 */
#include "core/edit/favourites_follow.h"

#include "core/model/favourites_block.h"

#include <algorithm>

namespace cf {

namespace {

void clearMarks(ChannelStore& store) {
    if (!store.mainList)
        return;
    for (ChannelRecord& ch : store.mainList->channels)
        ch.followMark = 0;
}

} // namespace

bool hasFavouriteEntries(const ChannelStore& store) {
    const std::optional<FavouritesContent> content = readFavourites(store);
    return content && std::any_of(content->lists.begin(), content->lists.end(),
                                  [](const auto& list) { return !list.empty(); });
}

void FavouritesFollower::begin(ChannelStore& store) {
    before_.clear();
    active_ = store.mainList && hasFavouriteEntries(store);
    if (!active_)
        return;
    auto& channels = store.mainList->channels;
    // A mark holds slot + 1 in 16 bits; tables never hold more slots than
    // the 16-bit counts allow.
    const std::size_t marked = std::min<std::size_t>(channels.size(), 0xFFFF);
    // Free slots and slots from 0xFFFF on get mark 0, so finish() treats entries naming them as
    // naming no channel and keeps them unchanged.
    for (std::size_t slot = 0; slot < channels.size(); ++slot) {
        ChannelRecord& ch = channels[slot];
        ch.followMark = slot < marked && !ch.isFree() ? static_cast<std::uint16_t>(slot + 1) : 0;
    }
    // The copy is taken after marking, so each saved record carries its mark and compares equal to
    // an unchanged copy of itself in finish().
    before_ = channels;
}

void FavouritesFollower::discard(ChannelStore& store) {
    clearMarks(store);
    before_.clear();
    active_ = false;
}

int FavouritesFollower::finish(ChannelStore& store) {
    if (!active_) {
        clearMarks(store);
        return 0;
    }
    active_ = false;
    std::optional<FavouritesContent> content = readFavourites(store);
    if (!store.mainList || !content) {
        clearMarks(store);
        before_.clear();
        return 0;
    }
    const auto& channels = store.mainList->channels;
    constexpr int kGone = -1;
    // Where each marked slot's channel is now. A record copied within the
    // step carries the mark twice: the copy that still holds the channel's
    // words wins, else the first.
    std::vector<int> now(before_.size(), kGone);
    std::vector<bool> exact(before_.size(), false);
    for (std::size_t slot = 0; slot < channels.size(); ++slot) {
        const ChannelRecord& ch = channels[slot];
        if (ch.followMark == 0 || ch.isFree())
            continue;
        const std::size_t from = ch.followMark - 1u;
        if (from >= before_.size())
            continue;
        const bool same = ch == before_[from];
        // Slots are scanned in ascending order. Example: the record of old slot 3 (mark 4) sits
        // edited in slot 1 and unchanged in slot 7. Slot 1 is taken first; slot 7 then replaces it
        // as an exact copy, so now[3] is 7.
        if (now[from] == kGone || (same && !exact[from])) {
            now[from] = static_cast<int>(slot);
            exact[from] = same;
        }
    }
    int removed = 0;
    for (auto& list : content->lists) {
        std::vector<std::uint16_t> kept;
        kept.reserve(list.size());
        for (const std::uint16_t entry : list) {
            // before_ holds the marks, so an entry beyond the old table, or at a slot that was
            // free or unmarked, keeps its value.
            const bool namedChannel = entry < before_.size() && before_[entry].followMark != 0;
            if (!namedChannel) {
                kept.push_back(entry);
            } else if (now[entry] != kGone) {
                kept.push_back(static_cast<std::uint16_t>(now[entry]));
            } else {
                ++removed;
            }
        }
        list = std::move(kept);
    }
    clearMarks(store);
    before_.clear();
    // The lists are read again only after the marks are cleared. The block is written only when
    // the rewritten lists differ from it, and the write's result does not change the count
    // returned.
    const std::optional<FavouritesContent> old = readFavourites(store);
    if (old != content)
        (void)writeFavourites(store, *content);
    return removed;
}

bool emptyFavourites(ChannelStore& store) {
    std::optional<FavouritesContent> content = readFavourites(store);
    if (!content || !hasFavouriteEntries(store))
        return false;
    for (auto& list : content->lists)
        list.clear();
    return writeFavourites(store, *content);
}

} // namespace cf
