// The .cxf format of both generations: parser, serializer and the load rules.

#include "core/model/list_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cf {

namespace {

// New-format header, 36 bytes.
namespace nf {
constexpr std::uint32_t kMagic = 0x32465843; // "CXF2"
constexpr std::size_t kSatelliteOffset = 4;
constexpr std::size_t kTransponderOffset = 8;
constexpr std::size_t kChannelOffset = 12;
constexpr std::size_t kSatelliteCount = 16;
constexpr std::size_t kTransponderCount = 20;
constexpr std::size_t kTvCount = 24;
constexpr std::size_t kRadioCount = 28;
constexpr std::size_t kTextLength = 32;
constexpr std::size_t kHeaderBytes = 36;

// Extension block directly after the text and the byte that follows it.
constexpr std::uint32_t kExtensionMagic = 0x01085845; // "EX", 8, 1
constexpr std::size_t kExtFavouritesOffset = 4;
constexpr std::size_t kExtFavouritesWords = 8;
constexpr std::size_t kExtensionBytes = 12;
constexpr std::size_t kExtensionFiller = 48;

// Packed records.
constexpr std::size_t kChannelWordBytes = 12; // words 0-5, then 20 name bytes
constexpr std::size_t kSatellitePositionByte = 20;
constexpr std::size_t kSatelliteReservedWordByte = 22;
constexpr std::size_t kSatelliteReservedBlockByte = 24;
constexpr std::size_t kSatelliteReservedBlockWords = 8;
} // namespace nf

// Old-format header, 48 bytes.
namespace of {
constexpr std::uint32_t kMagic1 = 0x4C434144; // "DACL"
constexpr std::uint32_t kMagic2 = 0x32484C43; // "CLH2"
constexpr std::size_t kSatelliteOffset = 4;
constexpr std::size_t kTransponderOffset = 8;
constexpr std::size_t kChannelOffset = 12;
constexpr std::size_t kMagic2At = 16;
// 20: unnamed, 63 written, not read
constexpr std::size_t kSatelliteCount = 24;
constexpr std::size_t kTransponderCount = 28;
constexpr std::size_t kChannelCount = 32;
constexpr std::size_t kSlotsPerSubList = 36;
constexpr std::size_t kTextLength = 40;
// 44: unnamed, 0 written, not read
constexpr std::size_t kHeaderBytes = 48;
constexpr std::uint32_t kUnnamed1Value = 63;
// The only table sizes an old-format file can have.
constexpr std::uint32_t kSatellites = 50;
constexpr std::uint32_t kTransponders = 300;
constexpr std::uint32_t kChannels = 1998;
constexpr std::uint32_t kPerSubList = 999;
} // namespace of

constexpr std::size_t kTextBytes = 32; // 31 characters and one 0xFF
constexpr std::uint32_t kTextLengthWritten = 31;

std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Every offset and length of a file is untrusted: ranges are checked in 64
// bits against the buffer before anything is read.
struct Buffer {
    const std::uint8_t* data;
    std::size_t size;

    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size && length <= size - offset;
    }
    const std::uint8_t* at(std::uint64_t offset) const { return data + offset; }
};

std::string textAt(const Buffer& buf, std::uint64_t offset, std::uint32_t length) {
    if (offset >= buf.size)
        return {};
    const std::size_t avail = std::min<std::uint64_t>(length, buf.size - offset);
    const char* p = reinterpret_cast<const char*>(buf.at(offset));
    return std::string(p, strnlen(p, avail));
}

template <std::size_t N> void getWords(std::array<std::uint16_t, N>& w, const std::uint8_t* p) {
    for (std::size_t i = 0; i < N; ++i)
        w[i] = get16(p + 2 * i);
}

ParseResult parseNewFormat(const Buffer& buf, ListFileContents& out) {
    if (!buf.holds(0, nf::kHeaderBytes))
        return ParseResult::WrongSize;
    const std::uint64_t satOffset = get32(buf.at(nf::kSatelliteOffset));
    const std::uint64_t tpOffset = get32(buf.at(nf::kTransponderOffset));
    const std::uint64_t chOffset = get32(buf.at(nf::kChannelOffset));
    const std::uint16_t satCount = get16(buf.at(nf::kSatelliteCount));
    const std::uint16_t tpCount = get16(buf.at(nf::kTransponderCount));
    const std::uint16_t tvCount = get16(buf.at(nf::kTvCount));
    const std::uint16_t radioCount = get16(buf.at(nf::kRadioCount));
    const std::uint32_t textLength = get32(buf.at(nf::kTextLength));

    // The store counts channel slots in 16 bits; a larger list is not one of ours.
    const std::uint32_t slotCount = std::uint32_t{tvCount} + radioCount;
    if (slotCount > 0xFFFF)
        return ParseResult::WrongVersion;

    if (!buf.holds(chOffset, std::uint64_t{ChannelRecord::kPackedBytes} * slotCount) ||
        !buf.holds(satOffset, std::uint64_t{SatelliteRecord::kPackedBytes} * satCount) ||
        !buf.holds(tpOffset, std::uint64_t{TransponderRecord::kBytes} * tpCount))
        return ParseResult::WrongSize;

    std::uint64_t favOffset = 0;
    std::uint16_t favWords = 0;
    const std::uint64_t extOffset = nf::kHeaderBytes + std::uint64_t{textLength} + 1;
    if (buf.holds(extOffset, 4) && get32(buf.at(extOffset)) == nf::kExtensionMagic) {
        if (!buf.holds(extOffset, nf::kExtFavouritesWords + 2))
            return ParseResult::WrongSize;
        favOffset = get32(buf.at(extOffset + nf::kExtFavouritesOffset));
        favWords = get16(buf.at(extOffset + nf::kExtFavouritesWords));
        if (!buf.holds(favOffset, std::uint64_t{2} * favWords))
            return ParseResult::WrongSize;
    }

    out = ListFileContents{};
    out.newFormat = true;
    out.tvSlotCount = tvCount;
    out.radioSlotCount = radioCount;
    out.transponderCount = tpCount;
    out.satelliteCount = satCount;
    out.favouritesWordCount = favWords;
    out.textLength = textLength;
    out.text = textAt(buf, nf::kHeaderBytes, textLength);

    out.tables.satellites.resize(satCount);
    for (std::size_t i = 0; i < satCount; ++i) {
        const std::uint8_t* p = buf.at(satOffset + i * SatelliteRecord::kPackedBytes);
        auto& w = out.tables.satellites[i].w;
        for (std::size_t k = 0; k < kNameUnits; ++k)
            w[layout::satelliteNameWord + k] = p[k];
        w[layout::position.word] = get16(p + nf::kSatellitePositionByte);
        w[layout::satelliteReservedWord] = get16(p + nf::kSatelliteReservedWordByte);
        for (std::size_t k = 0; k < nf::kSatelliteReservedBlockWords; ++k)
            w[layout::satelliteReservedBlockWord + k] =
                get16(p + nf::kSatelliteReservedBlockByte + 2 * k);
    }
    out.tables.transponders.resize(tpCount);
    for (std::size_t i = 0; i < tpCount; ++i)
        getWords(out.tables.transponders[i].w, buf.at(tpOffset + i * TransponderRecord::kBytes));
    out.tables.channels.resize(slotCount);
    for (std::size_t i = 0; i < slotCount; ++i) {
        const std::uint8_t* p = buf.at(chOffset + i * ChannelRecord::kPackedBytes);
        auto& w = out.tables.channels[i].w;
        for (std::size_t k = 0; k < layout::channelNameWord; ++k)
            w[k] = get16(p + 2 * k);
        for (std::size_t k = 0; k < kNameUnits; ++k)
            w[layout::channelNameWord + k] = p[nf::kChannelWordBytes + k];
    }
    out.favourites.resize(favWords);
    for (std::size_t i = 0; i < favWords; ++i)
        out.favourites[i] = get16(buf.at(favOffset + 2 * i));
    return ParseResult::Ok;
}

ParseResult parseOldFormat(const Buffer& buf, ListFileContents& out) {
    // The second magic and the counts decide the version: a file that does
    // not even hold them does not carry the counts of an old list. One that
    // does but ends inside the header is a cut-off file.
    if (!buf.holds(0, of::kSlotsPerSubList + 4))
        return ParseResult::WrongVersion;
    if (get32(buf.at(of::kMagic2At)) != of::kMagic2 ||
        get32(buf.at(of::kSatelliteCount)) != of::kSatellites ||
        get32(buf.at(of::kTransponderCount)) != of::kTransponders ||
        get32(buf.at(of::kChannelCount)) != of::kChannels ||
        get32(buf.at(of::kSlotsPerSubList)) != of::kPerSubList)
        return ParseResult::WrongVersion;
    if (!buf.holds(0, of::kHeaderBytes))
        return ParseResult::WrongSize;
    const std::uint64_t satOffset = get32(buf.at(of::kSatelliteOffset));
    const std::uint64_t tpOffset = get32(buf.at(of::kTransponderOffset));
    const std::uint64_t chOffset = get32(buf.at(of::kChannelOffset));
    if (!buf.holds(chOffset, std::uint64_t{ChannelRecord::kBytes} * of::kChannels) ||
        !buf.holds(satOffset, std::uint64_t{SatelliteRecord::kBytes} * of::kSatellites) ||
        !buf.holds(tpOffset, std::uint64_t{TransponderRecord::kBytes} * of::kTransponders))
        return ParseResult::WrongSize;

    const std::uint32_t textLength = get32(buf.at(of::kTextLength));
    out = ListFileContents{};
    out.newFormat = false;
    out.tvSlotCount = of::kPerSubList;
    out.radioSlotCount = of::kPerSubList;
    out.transponderCount = of::kTransponders;
    out.satelliteCount = of::kSatellites;
    out.favouritesWordCount = 0;
    out.textLength = textLength;
    out.text = textAt(buf, of::kHeaderBytes, textLength);

    out.tables.satellites.resize(of::kSatellites);
    for (std::size_t i = 0; i < of::kSatellites; ++i)
        getWords(out.tables.satellites[i].w, buf.at(satOffset + i * SatelliteRecord::kBytes));
    out.tables.transponders.resize(of::kTransponders);
    for (std::size_t i = 0; i < of::kTransponders; ++i)
        getWords(out.tables.transponders[i].w, buf.at(tpOffset + i * TransponderRecord::kBytes));
    out.tables.channels.resize(of::kChannels);
    for (std::size_t i = 0; i < of::kChannels; ++i)
        getWords(out.tables.channels[i].w, buf.at(chOffset + i * ChannelRecord::kBytes));
    return ParseResult::Ok;
}

// Little-endian output into a buffer sized up front: the sizes of every
// part are known before the first byte is written.
class Writer {
public:
    Writer(std::vector<std::uint8_t>& out, std::size_t total) {
        out.assign(total, 0);
        p_ = out.data();
        end_ = p_ + total;
    }
    void put16(std::uint16_t v) {
        if (end_ - p_ < 2)
            return;
        p_[0] = static_cast<std::uint8_t>(v);
        p_[1] = static_cast<std::uint8_t>(v >> 8);
        p_ += 2;
    }
    void put32(std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v));
        put16(static_cast<std::uint16_t>(v >> 16));
    }
    void putByte(unsigned v) {
        if (p_ != end_)
            *p_++ = static_cast<std::uint8_t>(v);
    }
    void fill(std::size_t n, std::uint8_t v) {
        for (std::size_t i = 0; i < n; ++i)
            putByte(v);
    }
    void putText(const std::tm& localTime) {
        std::string t = listFileText(localTime);
        t.resize(kTextBytes - 1, ' ');
        for (char c : t)
            putByte(static_cast<unsigned char>(c));
        putByte(0xFF);
    }
    template <std::size_t N> void putWords(const std::array<std::uint16_t, N>& w) {
        for (auto v : w)
            put16(v);
    }

private:
    std::uint8_t* p_ = nullptr;
    std::uint8_t* end_ = nullptr;
};

// The record at index i, or the pattern of an unused record when the table
// is shorter than its count.
template <typename Record> Record recordAt(const std::vector<Record>* table, std::size_t i) {
    if (table != nullptr && i < table->size())
        return (*table)[i];
    Record r;
    r.w.fill(0xFFFF);
    return r;
}

void serializeNewFormat(const ChannelStore& store, const std::tm& localTime,
                        std::vector<std::uint8_t>& bytes, bool extensionBlock) {
    const ListTables* list = store.mainList ? &*store.mainList : nullptr;
    const std::uint16_t favWords = extensionBlock ? store.favouritesWordCount : 0;
    const std::uint32_t channelSlots = std::uint32_t{store.tvSlotCount} + store.radioSlotCount;
    const std::uint32_t satOffset =
        nf::kHeaderBytes + kTextBytes +
        (extensionBlock ? nf::kExtensionBytes + nf::kExtensionFiller : 0);
    const std::uint32_t tpOffset = satOffset + SatelliteRecord::kPackedBytes * store.satelliteCount;
    const std::uint32_t chOffset = tpOffset + TransponderRecord::kBytes * store.transponderCount;
    const std::uint32_t favOffset = chOffset + ChannelRecord::kPackedBytes * channelSlots;

    Writer w(bytes, std::size_t{favOffset} + 2u * favWords);
    w.put32(nf::kMagic);
    w.put32(satOffset);
    w.put32(tpOffset);
    w.put32(chOffset);
    w.put32(store.satelliteCount);
    w.put32(store.transponderCount);
    w.put32(store.tvSlotCount);
    w.put32(store.radioSlotCount);
    w.put32(kTextLengthWritten);
    w.putText(localTime);
    if (extensionBlock) {
        w.put32(nf::kExtensionMagic);
        w.put32(favOffset);
        w.put32(favWords);
        w.fill(nf::kExtensionFiller, 0xFF);
    }
    for (std::size_t i = 0; i < store.satelliteCount; ++i) {
        const SatelliteRecord s = recordAt(list ? &list->satellites : nullptr, i);
        for (std::size_t k = 0; k < kNameUnits; ++k)
            w.putByte(s.w[layout::satelliteNameWord + k] & 0xFF);
        w.put16(s.w[layout::position.word]);
        w.put16(s.w[layout::satelliteReservedWord]);
        for (std::size_t k = 0; k < nf::kSatelliteReservedBlockWords; ++k)
            w.put16(s.w[layout::satelliteReservedBlockWord + k]);
    }
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        w.putWords(recordAt(list ? &list->transponders : nullptr, i).w);
    for (std::size_t i = 0; i < channelSlots; ++i) {
        const ChannelRecord c = recordAt(list ? &list->channels : nullptr, i);
        for (std::size_t k = 0; k < layout::channelNameWord; ++k)
            w.put16(c.w[k]);
        for (std::size_t k = 0; k < kNameUnits; ++k)
            w.putByte(c.w[layout::channelNameWord + k] & 0xFF);
    }
    for (std::size_t i = 0; i < favWords; ++i) {
        const bool have = store.favourites && i < store.favourites->size();
        w.put16(have ? (*store.favourites)[i] : 0);
    }
}

void serializeOldFormat(const ChannelStore& store, const std::tm& localTime,
                        std::vector<std::uint8_t>& bytes) {
    const ListTables* list = store.mainList ? &*store.mainList : nullptr;
    const std::uint32_t channelSlots = std::uint32_t{store.tvSlotCount} + store.radioSlotCount;
    // 80, 3080 and 6080 for the only sizes an old-format list has.
    const std::uint32_t satOffset = of::kHeaderBytes + kTextBytes;
    const std::uint32_t tpOffset = satOffset + SatelliteRecord::kBytes * store.satelliteCount;
    const std::uint32_t chOffset = tpOffset + TransponderRecord::kBytes * store.transponderCount;

    Writer w(bytes, std::size_t{chOffset} + ChannelRecord::kBytes * channelSlots);
    w.put32(of::kMagic1);
    w.put32(satOffset);
    w.put32(tpOffset);
    w.put32(chOffset);
    w.put32(of::kMagic2);
    w.put32(of::kUnnamed1Value);
    w.put32(store.satelliteCount);
    w.put32(store.transponderCount);
    w.put32(channelSlots);
    w.put32(channelSlots / 2);
    w.put32(kTextLengthWritten);
    w.put32(0);
    w.putText(localTime);
    for (std::size_t i = 0; i < store.satelliteCount; ++i)
        w.putWords(recordAt(list ? &list->satellites : nullptr, i).w);
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        w.putWords(recordAt(list ? &list->transponders : nullptr, i).w);
    for (std::size_t i = 0; i < channelSlots; ++i)
        w.putWords(recordAt(list ? &list->channels : nullptr, i).w);
}

} // namespace

std::string listFileText(const std::tm& localTime) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Chanforge %d.%d  %04d-%02d-%02d %02d:%02d", 2, 1,
                  localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday,
                  localTime.tm_hour, localTime.tm_min);
    return std::string(buf).substr(0, kTextLengthWritten);
}

ParseResult parseListFile(const std::uint8_t* data, std::size_t size, ListFileContents& out) {
    const Buffer buf{data, size};
    if (data == nullptr || !buf.holds(0, 4))
        return ParseResult::WrongVersion;
    const std::uint32_t magic = get32(buf.at(0));
    if (magic == nf::kMagic)
        return parseNewFormat(buf, out);
    if (magic == of::kMagic1)
        return parseOldFormat(buf, out);
    return ParseResult::WrongVersion;
}

std::vector<std::uint8_t> serializeListFile(const ChannelStore& store, const std::tm& localTime) {
    std::vector<std::uint8_t> bytes;
    if (store.newListFormat) {
        serializeNewFormat(store, localTime, bytes, store.favouritesWordCount != 0);
        // Without favourites the first table starts where a reader looks for
        // the extension block. Should its first bytes read as the block's
        // magic, an empty block is written, so the file reads back as written.
        const std::size_t at = nf::kHeaderBytes + kTextBytes;
        if (store.favouritesWordCount == 0 && bytes.size() >= at + 4 &&
            get32(bytes.data() + at) == nf::kExtensionMagic) {
            bytes.clear();
            serializeNewFormat(store, localTime, bytes, true);
        }
    } else
        serializeOldFormat(store, localTime, bytes);
    return bytes;
}

void loadIntoStore(ChannelStore& store, ListFileContents&& contents) {
    const std::uint16_t channelSlots =
        static_cast<std::uint16_t>(contents.tvSlotCount + contents.radioSlotCount);
    // The update list shares the counts; a new split alone leaves it usable.
    if (channelSlots != store.channelSlotCount ||
        contents.transponderCount != store.transponderCount ||
        contents.satelliteCount != store.satelliteCount)
        store.updateList.reset();

    store.channelSlotCount = channelSlots;
    store.tvSlotCount = contents.tvSlotCount;
    store.radioSlotCount = contents.radioSlotCount;
    store.transponderCount = contents.transponderCount;
    store.satelliteCount = contents.satelliteCount;
    store.newListFormat = contents.newFormat;
    store.mainList = std::move(contents.tables);

    store.favouritesWordCount = contents.newFormat ? contents.favouritesWordCount : 0;
    if (store.favouritesWordCount != 0)
        store.favourites = std::move(contents.favourites);
    else
        store.favourites.reset();

    store.shown = ShownList::Main;
    store.listLoaded = true;
    store.numbersUnsorted = false;
    store.dominantSystem = computeDominantSystem(store);
}

} // namespace cf
