#pragma once
// Shared helpers of the model tests: random lists that use every bit, file
// helpers and a whole-store comparison.

#include "core/model/list_file.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "core/base/platform.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace cf::test {

// A store whose tables hold random words in every field, reserved bits
// included. Name units of new-format lists keep bits 8-15 zero, since the
// packed format has only their low byte.
inline ChannelStore randomStore(bool newFormat, std::uint16_t tv, std::uint16_t radio,
                                std::uint16_t transponders, std::uint16_t satellites,
                                std::uint16_t favouritesWords, unsigned seed = 1) {
    std::mt19937 rng(seed);
    auto word = [&] { return static_cast<std::uint16_t>(rng()); };
    std::vector<ChannelRecord> channels(static_cast<std::size_t>(tv + radio));
    for (auto& c : channels) {
        for (std::size_t i = 0; i < ChannelRecord::kWords; ++i) {
            const bool name = i >= layout::channelNameWord;
            c.w[i] = name && newFormat ? word() & 0xFF : word();
        }
    }
    std::vector<TransponderRecord> transponderTable(transponders);
    for (auto& r : transponderTable)
        for (auto& w : r.w)
            w = word();
    std::vector<SatelliteRecord> satelliteTable(satellites);
    for (auto& r : satelliteTable) {
        for (std::size_t i = 0; i < SatelliteRecord::kWords; ++i) {
            const bool name = i < kNameUnits;
            r.w[i] = name && newFormat ? word() & 0xFF : word();
        }
    }
    const auto radioStart = channels.begin() + tv;
    ChannelStore s = loadedStore({.tv = {channels.begin(), radioStart},
                                  .radio = {radioStart, channels.end()},
                                  .transponders = std::move(transponderTable),
                                  .satellites = std::move(satelliteTable),
                                  .newFormat = newFormat});
    if (newFormat && favouritesWords != 0) {
        s.favouritesWordCount = favouritesWords;
        s.favourites = FavouritesBlock(favouritesWords);
        for (auto& w : *s.favourites)
            w = word();
    }
    return s;
}

inline std::tm fixedTime() {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 7;
    tm.tm_min = 9;
    return tm;
}

inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}

inline void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Paths are UTF-8, as everywhere in the program (a narrow path would be
// taken in the ANSI code page on Windows).
inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(path), ec));
}

// A fresh directory without dots in its own name (backup names cut at the
// last dot of the whole path), removed with everything in it at the end.
class TempDir {
public:
    TempDir() : path_(makeTempFolder("cfmodel")) {
        if (path_.empty())
            ADD_FAILURE() << "no temporary folder";
    }
    ~TempDir() { removeFolder(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Every field of the store, tables included.
inline void expectSameStore(const ChannelStore& a, const ChannelStore& b) {
    EXPECT_EQ(a.channelSlotCount, b.channelSlotCount);
    EXPECT_EQ(a.tvSlotCount, b.tvSlotCount);
    EXPECT_EQ(a.radioSlotCount, b.radioSlotCount);
    EXPECT_EQ(a.transponderCount, b.transponderCount);
    EXPECT_EQ(a.satelliteCount, b.satelliteCount);
    EXPECT_TRUE(a.mainList == b.mainList);
    EXPECT_TRUE(a.updateList == b.updateList);
    EXPECT_EQ(a.shown, b.shown);
    EXPECT_EQ(a.favouritesWordCount, b.favouritesWordCount);
    EXPECT_TRUE(a.favourites == b.favourites);
    EXPECT_EQ(a.newListFormat, b.newListFormat);
    EXPECT_EQ(a.listLoaded, b.listLoaded);
    EXPECT_EQ(a.radioShown, b.radioShown);
    EXPECT_EQ(a.listModified, b.listModified);
    EXPECT_EQ(a.numbersUnsorted, b.numbersUnsorted);
    EXPECT_EQ(a.dominantSystem, b.dominantSystem);
}

} // namespace cf::test
