#pragma once
// Favourites follow their channels. The favourites lists name channels by
// their slot, and every edit that moves channels between slots (deleting a
// block, cut, paste, moving, swapping, sorting, renumbering, take-over ...)
// would otherwise leave them naming whatever now sits in the old slots.
//
// Around one edit step: begin() marks each used slot of the main list with
// its own position (the mark is part of the record, so it travels with every
// copy, move and swap of the record); finish() reads where each marked
// channel ended up and rewrites the entries: an entry follows its channel,
// an entry whose channel was deleted, freed or replaced by another channel
// leaves its list. The counts and the word count are packed again.
// Entries that named no channel when the step began (a free slot, a slot
// beyond the table) are kept as they are.

#include "core/model/channel_store.h"

#include <vector>

namespace cf {

class FavouritesFollower {
public:
    // Marks the used slots of the main list; does nothing when the list has
    // no favourites to follow.
    void begin(ChannelStore& store);
    // Rewrites the entries by the marks and clears them. Returns the number
    // of entries that left their lists.
    int finish(ChannelStore& store);
    // Clears the marks and leaves the favourites alone: the step replaced
    // the list with one that brings its own favourites (a load, undo, redo).
    void discard(ChannelStore& store);

    [[nodiscard]] bool active() const { return active_; }

private:
    bool active_ = false;
    // The marked records as they were, to tell copies of a marked record apart.
    std::vector<ChannelRecord> before_;
};

// True when the interpreted favourites lists hold at least one entry.
[[nodiscard]] bool hasFavouriteEntries(const ChannelStore& store);

// Empties the nine lists (the block keeps its nine counts, all 0); for an
// edit that replaces every channel, so no entry can follow. Returns true when
// an entry was removed.
bool emptyFavourites(ChannelStore& store);

} // namespace cf
