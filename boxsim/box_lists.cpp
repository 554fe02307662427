#include "boxsim/box_lists.h"

#include "core/model/sample_list.h"

#include <algorithm>
#include <cstring>

namespace cf::boxsim {

namespace {

void putWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

void putDword(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template <std::size_t N>
void putWords(std::vector<std::uint8_t>& out, const std::array<std::uint16_t, N>& w,
              std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        putWord(out, w[i]);
}

template <std::size_t N>
void putNameBytes(std::vector<std::uint8_t>& out, const std::array<std::uint16_t, N>& w,
                  std::size_t from) {
    for (std::size_t i = 0; i < kNameUnits; ++i)
        out.push_back(static_cast<std::uint8_t>(w[from + i] & 0xFF));
}

void packChannel(std::vector<std::uint8_t>& out, const ChannelRecord& ch, int format) {
    if (format == 0) {
        putWords(out, ch.w, 0, ChannelRecord::kWords);
        return;
    }
    putWords(out, ch.w, 0, layout::channelNameWord);
    putNameBytes(out, ch.w, layout::channelNameWord);
}

void packSatellite(std::vector<std::uint8_t>& out, const SatelliteRecord& sat, int format) {
    if (format == 0) {
        putWords(out, sat.w, 0, SatelliteRecord::kWords);
        return;
    }
    putNameBytes(out, sat.w, layout::satelliteNameWord);
    putWords(out, sat.w, 20, SatelliteRecord::kWords);
}

void packTransponder(std::vector<std::uint8_t>& out, const TransponderRecord& tp) {
    putWords(out, tp.w, 0, TransponderRecord::kWords);
}

void fillWire(BoxLists& out, const ListTables& t, const FavouritesBlock* favourites,
              std::size_t favouriteWords) {
    for (auto& w : out.wire)
        w.clear();
    for (const auto& ch : t.channels)
        packChannel(out.wire[0], ch, out.format);
    for (const auto& tp : t.transponders)
        packTransponder(out.wire[1], tp);
    for (const auto& sat : t.satellites)
        packSatellite(out.wire[2], sat, out.format);
    if (favourites != nullptr)
        for (std::size_t i = 0; i < favouriteWords && i < favourites->size(); ++i)
            putWord(out.wire[3], (*favourites)[i]);
}

} // namespace

std::size_t wireRecordBytes(int format, int list) {
    switch (list) {
    case 0:
        return format == 0 ? ChannelRecord::kBytes : ChannelRecord::kPackedBytes;
    case 1:
        return TransponderRecord::kBytes;
    case 2:
        return format == 0 ? SatelliteRecord::kBytes : SatelliteRecord::kPackedBytes;
    case 3:
        return 2;
    default:
        return 0;
    }
}

int BoxLists::count(int list) const {
    if (list < 0 || list > 3)
        return 0;
    return static_cast<int>(wire[static_cast<std::size_t>(list)].size() /
                            wireRecordBytes(format, list));
}

bool boxListsFromFile(const ListFileContents& file, int format, int boxType, BoxLists& out,
                      std::string& error) {
    out = BoxLists{};
    out.format = format;
    out.text = file.text;
    const ListTables& t = file.tables;
    if (format == 0) {
        if (file.newFormat || t.channels.size() != kOldChannelSlots ||
            t.transponders.size() != kOldTransponders || t.satellites.size() != kOldSatellites) {
            error = "a format-0 box needs an old-format list (1998/300/50)";
            return false;
        }
        out.tvSlots = kOldTvSlots;
        out.radioSlots = kOldChannelSlots - kOldTvSlots;
        fillWire(out, t, nullptr, 0);
        return true;
    }
    const std::size_t slots = std::size_t{file.tvSlotCount} + file.radioSlotCount;
    if (t.channels.size() != slots || t.transponders.size() != file.transponderCount ||
        t.satellites.size() != file.satelliteCount) {
        error = "the list's tables do not match its counts";
        return false;
    }
    out.tvSlots = file.tvSlotCount;
    out.radioSlots = file.radioSlotCount;
    const bool favourites = boxType == 2 && file.newFormat;
    fillWire(out, t, favourites ? &file.favourites : nullptr,
             favourites ? file.favouritesWordCount : 0);
    return true;
}

BoxLists sampleBoxLists(int format, int boxType) {
    ListFileContents sample = makeSampleList();
    BoxLists out;
    std::string error;
    if (format != 0) {
        boxListsFromFile(sample, format, boxType, out, error);
        return out;
    }
    // A format-0 box holds fixed tables: the sample's TV and radio slots at
    // the start of the two halves, every other slot free.
    ListFileContents old;
    old.newFormat = false;
    old.text = sample.text;
    old.tables.channels.assign(kOldChannelSlots, ChannelRecord::allOnes());
    for (std::size_t i = 0; i < sample.tvSlotCount && i < kOldTvSlots; ++i)
        old.tables.channels[i] = sample.tables.channels[i];
    for (std::size_t i = 0; i < sample.radioSlotCount && i < kOldChannelSlots - kOldTvSlots; ++i)
        old.tables.channels[kOldTvSlots + i] = sample.tables.channels[sample.tvSlotCount + i];
    TransponderRecord vacantTp;
    vacantTp.w.fill(0xFFFF);
    old.tables.transponders.assign(kOldTransponders, vacantTp);
    std::copy_n(sample.tables.transponders.begin(),
                std::min<std::size_t>(sample.tables.transponders.size(), kOldTransponders),
                old.tables.transponders.begin());
    SatelliteRecord vacantSat;
    vacantSat.w.fill(0xFFFF);
    old.tables.satellites.assign(kOldSatellites, vacantSat);
    std::copy_n(sample.tables.satellites.begin(),
                std::min<std::size_t>(sample.tables.satellites.size(), kOldSatellites),
                old.tables.satellites.begin());
    boxListsFromFile(old, 0, boxType, out, error);
    return out;
}

std::vector<std::uint8_t> cxfFileBytes(const BoxLists& lists) {
    std::vector<std::uint8_t> out;
    const auto textLength = static_cast<std::uint32_t>(lists.text.size());
    auto putText = [&] {
        out.insert(out.end(), lists.text.begin(), lists.text.end());
        out.push_back(0xFF);
    };
    if (lists.format == 0) {
        const std::uint32_t satOffset = 48 + textLength + 1;
        const std::uint32_t tpOffset = satOffset + kOldSatellites * SatelliteRecord::kBytes;
        const std::uint32_t chOffset = tpOffset + kOldTransponders * TransponderRecord::kBytes;
        out.insert(out.end(), {'D', 'A', 'C', 'L'});
        putDword(out, satOffset);
        putDword(out, tpOffset);
        putDword(out, chOffset);
        out.insert(out.end(), {'C', 'L', 'H', '2'});
        putDword(out, 63);
        putDword(out, static_cast<std::uint32_t>(lists.count(2)));
        putDword(out, static_cast<std::uint32_t>(lists.count(1)));
        putDword(out, static_cast<std::uint32_t>(lists.count(0)));
        putDword(out, static_cast<std::uint32_t>(lists.count(0) / 2));
        putDword(out, textLength);
        putDword(out, 0);
        putText();
        for (int list : {2, 1, 0})
            out.insert(out.end(), lists.wire[static_cast<std::size_t>(list)].begin(),
                       lists.wire[static_cast<std::size_t>(list)].end());
        return out;
    }
    const auto favouriteWords = static_cast<std::uint32_t>(lists.count(3));
    const std::uint32_t extension = favouriteWords != 0 ? 60 : 0;
    const std::uint32_t satOffset = 36 + textLength + 1 + extension;
    const std::uint32_t tpOffset = satOffset + static_cast<std::uint32_t>(lists.wire[2].size());
    const std::uint32_t chOffset = tpOffset + static_cast<std::uint32_t>(lists.wire[1].size());
    out.insert(out.end(), {'C', 'X', 'F', '2'});
    putDword(out, satOffset);
    putDword(out, tpOffset);
    putDword(out, chOffset);
    putDword(out, static_cast<std::uint32_t>(lists.count(2)));
    putDword(out, static_cast<std::uint32_t>(lists.count(1)));
    putDword(out, static_cast<std::uint32_t>(lists.tvSlots));
    putDword(out, static_cast<std::uint32_t>(lists.radioSlots));
    putDword(out, textLength);
    putText();
    if (favouriteWords != 0) {
        out.insert(out.end(), {'E', 'X', 8, 1});
        putDword(out, chOffset + static_cast<std::uint32_t>(lists.wire[0].size()));
        putDword(out, favouriteWords);
        out.insert(out.end(), 48, 0xFF);
    }
    for (int list : {2, 1, 0, 3})
        out.insert(out.end(), lists.wire[static_cast<std::size_t>(list)].begin(),
                   lists.wire[static_cast<std::size_t>(list)].end());
    return out;
}

} // namespace cf::boxsim
