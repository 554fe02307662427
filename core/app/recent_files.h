#pragma once
// The recent-file list of the File menu: four entries, newest first, kept in
// the settings under the declarations setting::RecentFile.

#include <string>
#include <vector>

namespace cf {

class SettingsStore;

class RecentFileList {
public:
    static constexpr std::size_t kSize = 4;

    void load(const SettingsStore& store);
    void save(SettingsStore& store) const;

    // Puts the path first; an equal entry further down is removed.
    void add(const std::string& path);
    void remove(const std::string& path);

    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

} // namespace cf
