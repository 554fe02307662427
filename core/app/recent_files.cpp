#include "core/app/recent_files.h"

#include "core/text/catalogue.h"
#include "core/ui/settings_store.h"

#include <algorithm>

namespace cf {

namespace {
constexpr const char* kSection = "Recent File List";
}

void RecentFileList::load(const SettingsStore& store) {
    entries_.clear();
    for (std::size_t i = 0; i < kSize; ++i) {
        std::string path = store.readString(kSection, formatString("File%zu", i + 1), "");
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

void RecentFileList::save(SettingsStore& store) const {
    store.removeSection(kSection);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        store.writeString(kSection, formatString("File%zu", i + 1), entries_[i]);
}

void RecentFileList::add(const std::string& path) {
    if (path.empty())
        return;
    remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kSize)
        entries_.resize(kSize);
}

void RecentFileList::remove(const std::string& path) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

} // namespace cf
