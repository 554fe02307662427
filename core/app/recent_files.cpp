/*
 * Keeps up to four recent paths in memory, newest first, and reads and writes them through the
 * settings store under the RecentFile declarations.
 */
#include "core/app/recent_files.h"

#include "core/app/setting_declarations.h"
#include "core/ui/settings_store.h"

#include <algorithm>

namespace cf {

static_assert(setting::RecentFile.size() == RecentFileList::kSize);

void RecentFileList::load(const SettingsStore& store) {
    entries_.clear();
    for (const TextSetting& entry : setting::RecentFile) {
        std::string path = readSetting(store, entry);
        // Empty and repeated entries are skipped, so a hand-edited section loads as a shorter list
        // without duplicates.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

void RecentFileList::save(SettingsStore& store) const {
    // The whole section goes first, so no slot past the current entries keeps an old path.
    store.removeSection(std::string(setting::RecentFiles));
    for (std::size_t i = 0; i < entries_.size() && i < kSize; ++i)
        writeSetting(store, setting::RecentFile[i], entries_[i]);
}

void RecentFileList::add(const std::string& path) {
    if (path.empty())
        return;
    // Example: [a, b, c, d] with add(c) becomes [c, a, b, d]; add(e) then gives [e, c, a, b] once
    // the fifth entry is cut.
    remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kSize)
        entries_.resize(kSize);
}

void RecentFileList::remove(const std::string& path) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

} // namespace cf
