/*
 * Settings are addressed by a section and a name. SettingsStore declares typed reads that yield
 * nothing when a value is absent, typed writes, and removal of a section, and builds fallback
 * reads on top of them. MemorySettings keeps every value in one map keyed by the (section, name)
 * pair, holding either an int or a string.
 */
#pragma once
// The seam to persistent settings: values by (section, name). The GUI backs it
// with QSettings, tests and the CLI with MemorySettings.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace cf {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual std::optional<int> readInt(const std::string& section,
                                                     const std::string& name) const = 0;
    [[nodiscard]] virtual std::optional<std::string> readString(const std::string& section,
                                                                const std::string& name) const = 0;
    virtual void writeInt(const std::string& section, const std::string& name, int value) = 0;
    virtual void writeString(const std::string& section, const std::string& name,
                             const std::string& value) = 0;
    // Deletes a whole section with all its values.
    virtual void removeSection(const std::string& section) = 0;

    // Overloads the pure read by taking a fallback. value_or returns the fallback whenever the
    // pure read yields nothing, e.g. an absent name.
    [[nodiscard]] int readInt(const std::string& section, const std::string& name,
                              int fallback) const {
        return readInt(section, name).value_or(fallback);
    }
    std::string readString(const std::string& section, const std::string& name,
                           const std::string& fallback) const {
        return readString(section, name).value_or(fallback);
    }
};

// The using declarations at the end bring back the fallback overloads, which these overrides would
// otherwise hide.
class MemorySettings : public SettingsStore {
public:
    using Value = std::variant<int, std::string>;
    // Ordered by section and then by name, so the entries of one section sit next to each other.
    std::map<std::pair<std::string, std::string>, Value> values;

    std::optional<int> readInt(const std::string& s, const std::string& n) const override {
        auto it = values.find({s, n});
        if (it == values.end())
            return std::nullopt;
        // A value stored as a string reads as absent here and is not converted; readString treats
        // a stored int the same way.
        if (auto* i = std::get_if<int>(&it->second))
            return *i;
        return std::nullopt;
    }
    std::optional<std::string> readString(const std::string& s,
                                          const std::string& n) const override {
        auto it = values.find({s, n});
        if (it == values.end())
            return std::nullopt;
        if (auto* t = std::get_if<std::string>(&it->second))
            return *t;
        return std::nullopt;
    }
    void writeInt(const std::string& s, const std::string& n, int v) override {
        // Overwrites whatever the key held, even a value of the other type.
        values[{s, n}] = v;
    }
    void writeString(const std::string& s, const std::string& n, const std::string& v) override {
        values[{s, n}] = v;
    }
    // Walks the whole map. erase returns the following iterator, so the loop advances only when
    // nothing was erased. A section with no entries changes nothing.
    void removeSection(const std::string& s) override {
        for (auto it = values.begin(); it != values.end();) {
            if (it->first.first == s)
                it = values.erase(it);
            else
                ++it;
        }
    }
    using SettingsStore::readInt;
    using SettingsStore::readString;
};

} // namespace cf
