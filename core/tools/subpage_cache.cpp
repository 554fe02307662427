/*
 * Holds page records by subpage number in a heap array beside a flag array marking filled slots.
 * clear resets only the flags and the holds mark, so old records remain but record() hides them.
 * All queries go through available(), and barEntrySubpage checks it again because the cache can
 * change after a bar was built.
 */
#include "core/tools/subpage_cache.h"

#include <algorithm>
#include <vector>

namespace cf {

SubpageCache::SubpageCache()
    : slots_(std::make_unique<std::array<TeletextPageRecord, kMaxSubpage + 1>>()) {}

void SubpageCache::clear() {
    flags_.fill(false);
    holds_ = false;
}

void SubpageCache::store(int s, const TeletextPageRecord& record) {
    if (s < 1 || s > kMaxSubpage)
        return;
    holds_ = true;
    flags_[static_cast<std::size_t>(s)] = true;
    (*slots_)[static_cast<std::size_t>(s)] = record;
}

bool SubpageCache::available(int s) const {
    return s >= 1 && s <= kMaxSubpage && flags_[static_cast<std::size_t>(s)];
}

const TeletextPageRecord* SubpageCache::record(int s) const {
    return available(s) ? &(*slots_)[static_cast<std::size_t>(s)] : nullptr;
}

int SubpageCache::count() const {
    return static_cast<int>(std::count(flags_.begin(), flags_.end(), true));
}

// Example: current 79 with only 3 stored. The upward scan from 80 to 79 is empty, so the wrap scan
// over 1..79 returns 3. A current of 0 or less starts the first scan at 1.
int SubpageCache::nextSubpage(int current) const {
    for (int s = std::max(current + 1, 1); s <= kMaxSubpage; ++s)
        if (available(s))
            return s;
    for (int s = 1; s <= std::min(current, kMaxSubpage); ++s)
        if (available(s))
            return s;
    return -1;
}

int SubpageCache::previousSubpage(int current) const {
    if (current <= 1)
        return -1;
    for (int s = std::min(current - 1, kMaxSubpage); s >= 1; --s)
        if (available(s))
            return s;
    // Wrap-around: current 5 with only 7 stored finds nothing below, then this scan from 79 down
    // to 5 returns 7.
    for (int s = kMaxSubpage; s >= current; --s)
        if (available(s))
            return s;
    return -1;
}

SubpageBarEntries SubpageCache::barEntries(int current) const {
    SubpageBarEntries entries{};
    std::vector<int> subpages;
    for (int s = 1; s <= kMaxSubpage; ++s)
        if (available(s))
            subpages.push_back(s);
    const int l = static_cast<int>(subpages.size());
    if (l == 0)
        return entries;
    // k: how many lie below current. The window starts so that current sits
    // at entry min(k, 5), or further right when fewer than 6 follow it.
    const int k = static_cast<int>(std::lower_bound(subpages.begin(), subpages.end(), current) -
                                   subpages.begin());
    // Example: 20 stored and current the 11th (k 10) give start clamp(5, 0, 8) = 5, so current is
    // entry 5; as the 19th (k 18), start 8 puts it at entry 10. A current that is not stored marks
    // no entry.
    const int start = l <= kBarEntries ? 0 : std::clamp(k - 5, 0, l - kBarEntries);
    for (int i = 0; i < kBarEntries && start + i < l; ++i) {
        const int s = subpages[static_cast<std::size_t>(start + i)];
        entries[static_cast<std::size_t>(i)] = {s, s == current};
    }
    return entries;
}

int barEntrySubpage(const SubpageCache& cache, const SubpageBarEntries& entries, int index) {
    if (index < 0 || index >= kBarEntries)
        return -1;
    const SubpageBarEntry& e = entries[static_cast<std::size_t>(index)];
    if (e.current || e.subpage < 0 || !cache.available(e.subpage))
        return -1;
    return e.subpage;
}

} // namespace cf
