#include "boxsim/box_lists.h"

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

void setName(std::uint16_t* units, const char* text) {
    std::size_t i = 0;
    for (; i < kNameUnits && text[i] != '\0'; ++i)
        units[i] = static_cast<unsigned char>(text[i]);
    for (; i < kNameUnits; ++i)
        units[i] = 0;
}

struct SampleTables {
    ListTables tables;
    FavouritesBlock favourites;
    int tv = 0, radio = 0;
};

SampleTables makeSample(int channels, int tv, int transponders, int satellites) {
    SampleTables s;
    s.tv = tv;
    s.radio = channels - tv;
    s.tables.channels.assign(static_cast<std::size_t>(channels), ChannelRecord::allOnes());
    TransponderRecord vacantTp;
    vacantTp.w.fill(0xFFFF);
    s.tables.transponders.assign(static_cast<std::size_t>(transponders), vacantTp);
    SatelliteRecord vacantSat;
    vacantSat.w.fill(0xFFFF);
    s.tables.satellites.assign(static_cast<std::size_t>(satellites), vacantSat);

    const struct {
        const char* name;
        unsigned position;
    } sats[] = {{"Astra 19.2E", 192}, {"Hotbird 13.0E", 130}, {"Thor 0.8W", 3592}};
    for (std::size_t i = 0; i < std::size(sats) && i < s.tables.satellites.size(); ++i) {
        SatelliteRecord r;
        setName(r.name(), sats[i].name);
        r.setPosition(sats[i].position);
        r.setVacant(false);
        s.tables.satellites[i] = r;
    }
    const struct {
        unsigned frequency, polarisation, symbolRate, satellite;
    } tps[] = {{11362, 0, 22000, 0}, {11494, 0, 22000, 0}, {12188, 0, 27500, 0},
               {10971, 0, 29700, 1}, {11054, 0, 27500, 1}, {10872, 1, 25000, 2}};
    for (std::size_t i = 0; i < std::size(tps) && i < s.tables.transponders.size(); ++i) {
        TransponderRecord r;
        r.setFrequency(tps[i].frequency);
        r.setPolarisation(tps[i].polarisation);
        r.setSymbolRate(tps[i].symbolRate);
        r.setSatelliteIndex(tps[i].satellite);
        r.setVacant(false);
        r.setDeliverySystem(DeliverySystem::Satellite);
        r.setNetworkId(1);
        r.setTransportStreamId(static_cast<unsigned>(1000 + i));
        s.tables.transponders[i] = r;
    }
    // "Sch\xF6ne Welt" carries a name byte above 127.
    const char* tvNames[] = {"Channel One", "News 24",        "Sport Live", "Movie Max",
                             "Kids World",  nullptr,          "Music Hits", "Docu Plus",
                             "Weather",     "Sch\xF6ne Welt", "Regional",   "Shopping"};
    const char* radioNames[] = {"Radio Classic", "Jazz FM", "News Radio", "Pop Hits", "Talk Radio"};
    auto fill = [&](std::size_t slot, const char* name, unsigned n, bool radio) {
        if (slot >= s.tables.channels.size())
            return;
        ChannelRecord ch;
        ch.setVideoPid(radio ? 0x1FFF : 0x100 + n);
        ch.setFree(false);
        ch.setAudioPid(0x200 + n);
        ch.setPcrPid(radio ? 0x200 + n : 0x100 + n);
        ch.setTeletextPid(radio ? 0x1FFF : 0x300 + n);
        ch.setServiceId(10000 + n);
        ch.setTransponderIndex(n % static_cast<unsigned>(std::size(tps)));
        setName(ch.name(), name);
        s.tables.channels[slot] = ch;
    };
    for (std::size_t i = 0; i < std::size(tvNames); ++i)
        if (tvNames[i] != nullptr)
            fill(i, tvNames[i], static_cast<unsigned>(i), false);
    for (std::size_t i = 0; i < std::size(radioNames); ++i)
        fill(static_cast<std::size_t>(tv) + i, radioNames[i], static_cast<unsigned>(50 + i), true);

    // Nine favourites lists: the first holds three TV slots, the second two
    // radio slots; the block is padded to 64 words.
    s.favourites = {9, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    s.favourites.push_back(static_cast<std::uint16_t>(tv));
    s.favourites.push_back(static_cast<std::uint16_t>(tv + 1));
    s.favourites.resize(64, 0xFFFF);
    return s;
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
    BoxLists out;
    out.format = format;
    out.text = "Chanforge box stand-in list";
    if (format == 0) {
        const SampleTables s =
            makeSample(kOldChannelSlots, kOldTvSlots, kOldTransponders, kOldSatellites);
        out.tvSlots = s.tv;
        out.radioSlots = s.radio;
        fillWire(out, s.tables, nullptr, 0);
        return out;
    }
    const SampleTables s = makeSample(150, 100, 20, 5);
    out.tvSlots = s.tv;
    out.radioSlots = s.radio;
    fillWire(out, s.tables, boxType == 2 ? &s.favourites : nullptr,
             boxType == 2 ? s.favourites.size() : 0);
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
