#pragma once
// The subpages of the shown page collected so far: one record per subpage
// number 1..79, the choice of the next and previous subpage, and the twelve
// entries of the bar above the page.

#include "core/tools/teletext_page.h"

#include <array>
#include <memory>

namespace cf {

class SubpageCache {
public:
    SubpageCache();

    // Forgets every subpage and the holds-subpages mark.
    void clear();
    // Keeps record as subpage s (1..79) and marks the cache as holding
    // subpages; other numbers are ignored.
    void store(int s, const TeletextPageRecord& record);

    [[nodiscard]] bool holdsSubpages() const { return holds_; }
    [[nodiscard]] bool available(int s) const;
    // The record of an available subpage; nullptr otherwise.
    [[nodiscard]] const TeletextPageRecord* record(int s) const;
    [[nodiscard]] int count() const;

    // The lowest available subpage above current, else the lowest from 1 up
    // to and including current (wrap-around); -1 when none is available.
    [[nodiscard]] int nextSubpage(int current) const;
    // Nothing (-1) when current is 1 or less. Otherwise the highest available
    // below current, else the highest from 79 down to and including current.
    [[nodiscard]] int previousSubpage(int current) const;

    // The bar: every available subpage when there are at most 12, else a
    // window of 12 around current with normally up to 5 before it.
    [[nodiscard]] SubpageBarEntries barEntries(int current) const;

private:
    std::array<bool, kMaxSubpage + 1> flags_{}; // indexed by subpage number; 0 unused
    // 79 records are 80 KB: kept off the stack of whoever owns the cache.
    std::unique_ptr<std::array<TeletextPageRecord, kMaxSubpage + 1>> slots_;
    bool holds_ = false;
};

// The subpage a bar entry shows, -1 when the entry cannot be chosen: index
// outside 0..11, the current entry, an empty one, or a subpage no longer
// available.
[[nodiscard]] int barEntrySubpage(const SubpageCache& cache, const SubpageBarEntries& entries,
                                  int index);

} // namespace cf
