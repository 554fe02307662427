// The .cxf format of both generations: parser, serializer and the load rules.

#include "core/model/list_file.h"

#include "core/base/byte_codec.h"
#include "core/model/record_codec.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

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
} // namespace of

constexpr std::size_t kTextBytes = 32; // 31 characters and one 0xFF
constexpr std::uint32_t kTextLengthWritten = 31;

// One table's place in the file. Offsets and lengths come from the file and
// are held in 64 bits, so no sum of them wraps.
struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;
    std::uint64_t end() const { return offset + bytes; }
};

// Where a file's tables may lie. A table that runs past the end of the file
// makes a cut-off file: wrong size. A table that starts inside the header
// (or the extension block) or shares bytes with another table describes no
// file of the format: wrong version. An empty table holds no bytes, so its
// offset is not looked at.
ParseResult placeTables(const ByteReader& buf, std::uint64_t firstDataByte,
                        std::initializer_list<Extent> tables) {
    for (const Extent& t : tables)
        if (t.bytes != 0 && !buf.holds(t.offset, t.bytes))
            return ParseResult::WrongSize;
    for (const Extent& t : tables) {
        if (t.bytes == 0)
            continue;
        if (t.offset < firstDataByte)
            return ParseResult::WrongVersion;
        for (const Extent& u : tables)
            if (&u != &t && u.bytes != 0 && t.offset < u.end() && u.offset < t.end())
                return ParseResult::WrongVersion;
    }
    return ParseResult::Ok;
}

// Where the first non-empty table begins, or the end of the file.
std::uint64_t firstTableStart(const ByteReader& buf, std::initializer_list<Extent> tables) {
    std::uint64_t first = buf.size();
    for (const Extent& t : tables)
        if (t.bytes != 0)
            first = std::min(first, t.offset);
    return first;
}

// The file text from offset on: length bytes as the header says, but never
// past the first table and never past the first NUL.
std::string textAt(ByteReader buf, std::uint64_t offset, std::uint32_t length, std::uint64_t end) {
    if (offset >= end)
        return {};
    const std::uint64_t avail = std::min<std::uint64_t>(length, end - offset);
    const auto bytes = buf.seek(offset).bytes(avail);
    std::string text(bytes.begin(), bytes.end());
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

// A count of the header as the store keeps it: 16 bits. Anything larger is
// not a list of this format.
bool count16(std::uint32_t v, std::uint16_t& out) {
    if (v > 0xFFFF)
        return false;
    out = static_cast<std::uint16_t>(v);
    return true;
}

ParseResult parseNewFormat(const ByteReader& buf, ListFileContents& out) {
    if (!buf.holds(0, nf::kHeaderBytes))
        return ParseResult::WrongSize;
    const std::uint64_t satOffset = buf.u32At(nf::kSatelliteOffset);
    const std::uint64_t tpOffset = buf.u32At(nf::kTransponderOffset);
    const std::uint64_t chOffset = buf.u32At(nf::kChannelOffset);
    std::uint16_t satCount = 0, tpCount = 0, tvCount = 0, radioCount = 0;
    if (!count16(buf.u32At(nf::kSatelliteCount), satCount) ||
        !count16(buf.u32At(nf::kTransponderCount), tpCount) ||
        !count16(buf.u32At(nf::kTvCount), tvCount) ||
        !count16(buf.u32At(nf::kRadioCount), radioCount))
        return ParseResult::WrongVersion;
    const std::uint32_t textLength = buf.u32At(nf::kTextLength);

    // The store counts channel slots in 16 bits; a larger list is not one of ours.
    const std::uint32_t slotCount = std::uint32_t{tvCount} + radioCount;
    if (slotCount > 0xFFFF)
        return ParseResult::WrongVersion;

    const Extent satellites{satOffset, std::uint64_t{SatelliteRecord::kPackedBytes} * satCount};
    const Extent transponders{tpOffset, std::uint64_t{TransponderRecord::kBytes} * tpCount};
    const Extent channels{chOffset, std::uint64_t{ChannelRecord::kPackedBytes} * slotCount};
    if (const ParseResult r =
            placeTables(buf, nf::kHeaderBytes, {satellites, transponders, channels});
        r != ParseResult::Ok)
        return r;
    const std::uint64_t tablesStart = firstTableStart(buf, {satellites, transponders, channels});

    // The extension block follows the text and its end byte, before any
    // table: a magic inside a table is table data.
    Extent favourites;
    const std::uint64_t extOffset = nf::kHeaderBytes + std::uint64_t{textLength} + 1;
    if (extOffset + 4 <= tablesStart && buf.u32At(extOffset) == nf::kExtensionMagic) {
        if (!buf.holds(extOffset, nf::kExtensionBytes))
            return ParseResult::WrongSize;
        const std::uint64_t extEnd = extOffset + nf::kExtensionBytes;
        std::uint16_t favWords = 0;
        if (extEnd > tablesStart ||
            !count16(buf.u32At(extOffset + nf::kExtFavouritesWords), favWords))
            return ParseResult::WrongVersion;
        favourites = {buf.u32At(extOffset + nf::kExtFavouritesOffset), std::uint64_t{2} * favWords};
        if (const ParseResult r =
                placeTables(buf, extEnd, {satellites, transponders, channels, favourites});
            r != ParseResult::Ok)
            return r;
    }

    out = ListFileContents{};
    out.newFormat = true;
    out.tvSlotCount = tvCount;
    out.radioSlotCount = radioCount;
    out.transponderCount = tpCount;
    out.satelliteCount = satCount;
    out.favouritesWordCount = static_cast<std::uint16_t>(favourites.bytes / 2);
    out.textLength = textLength;
    out.text = textAt(buf, nf::kHeaderBytes, textLength, tablesStart);

    ByteReader in = buf;
    in.seek(satellites.offset);
    out.tables.satellites.resize(satCount);
    for (auto& sat : out.tables.satellites)
        sat = readSatellite(in, RecordLayout::Packed);
    in.seek(transponders.offset);
    out.tables.transponders.resize(tpCount);
    for (auto& tp : out.tables.transponders)
        tp = readTransponder(in);
    in.seek(channels.offset);
    out.tables.channels.resize(slotCount);
    for (auto& ch : out.tables.channels)
        ch = readChannel(in, RecordLayout::Packed);
    in.seek(favourites.offset);
    out.favourites.resize(out.favouritesWordCount);
    for (auto& word : out.favourites)
        word = in.u16();
    return ParseResult::Ok;
}

ParseResult parseOldFormat(const ByteReader& buf, ListFileContents& out) {
    using Old = OldListSizes;
    // The second magic and the counts decide the version: a file that does
    // not even hold them does not carry the counts of an old list. One that
    // does but ends inside the header is a cut-off file.
    if (!buf.holds(0, of::kSlotsPerSubList + 4))
        return ParseResult::WrongVersion;
    if (buf.u32At(of::kMagic2At) != of::kMagic2 ||
        buf.u32At(of::kSatelliteCount) != Old::kSatellites ||
        buf.u32At(of::kTransponderCount) != Old::kTransponders ||
        buf.u32At(of::kChannelCount) != Old::kChannelSlots ||
        buf.u32At(of::kSlotsPerSubList) != Old::kSlotsPerSubList)
        return ParseResult::WrongVersion;
    if (!buf.holds(0, of::kHeaderBytes))
        return ParseResult::WrongSize;
    const Extent satellites{buf.u32At(of::kSatelliteOffset),
                            std::uint64_t{SatelliteRecord::kBytes} * Old::kSatellites};
    const Extent transponders{buf.u32At(of::kTransponderOffset),
                              std::uint64_t{TransponderRecord::kBytes} * Old::kTransponders};
    const Extent channels{buf.u32At(of::kChannelOffset),
                          std::uint64_t{ChannelRecord::kBytes} * Old::kChannelSlots};
    if (const ParseResult r =
            placeTables(buf, of::kHeaderBytes, {satellites, transponders, channels});
        r != ParseResult::Ok)
        return r;

    const std::uint32_t textLength = buf.u32At(of::kTextLength);
    out = ListFileContents{};
    out.newFormat = false;
    out.tvSlotCount = Old::kSlotsPerSubList;
    out.radioSlotCount = Old::kChannelSlots - Old::kSlotsPerSubList;
    out.transponderCount = Old::kTransponders;
    out.satelliteCount = Old::kSatellites;
    out.favouritesWordCount = 0;
    out.textLength = textLength;
    out.text = textAt(buf, of::kHeaderBytes, textLength,
                      firstTableStart(buf, {satellites, transponders, channels}));

    ByteReader in = buf;
    in.seek(satellites.offset);
    out.tables.satellites.resize(Old::kSatellites);
    for (auto& sat : out.tables.satellites)
        sat = readSatellite(in, RecordLayout::Unpacked);
    in.seek(transponders.offset);
    out.tables.transponders.resize(Old::kTransponders);
    for (auto& tp : out.tables.transponders)
        tp = readTransponder(in);
    in.seek(channels.offset);
    out.tables.channels.resize(Old::kChannelSlots);
    for (auto& ch : out.tables.channels)
        ch = readChannel(in, RecordLayout::Unpacked);
    return ParseResult::Ok;
}

void putText(ByteWriter& w, const std::tm& localTime) {
    std::string t = listFileText(localTime);
    t.resize(kTextBytes - 1, ' ');
    for (char c : t)
        w.u8(static_cast<unsigned char>(c));
    w.u8(0xFF);
}

// The record at index i, or the pattern of an unused record when the table
// is shorter than its count.
template <typename Record> Record recordAt(const std::vector<Record>* table, std::size_t i) {
    if (table != nullptr && i < table->size())
        return (*table)[i];
    Record r;
    r.w.fill(0xFFFF);
    return r;
}

// Both writers size the buffer up front from the counts: every part's size
// is known before the first byte is written, and nothing is written past it.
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

    bytes.assign(std::size_t{favOffset} + 2u * favWords, 0);
    ByteWriter w = ByteWriter::into(bytes);
    w.u32(nf::kMagic);
    w.u32(satOffset);
    w.u32(tpOffset);
    w.u32(chOffset);
    w.u32(store.satelliteCount);
    w.u32(store.transponderCount);
    w.u32(store.tvSlotCount);
    w.u32(store.radioSlotCount);
    w.u32(kTextLengthWritten);
    putText(w, localTime);
    if (extensionBlock) {
        w.u32(nf::kExtensionMagic);
        w.u32(favOffset);
        w.u32(favWords);
        w.fill(nf::kExtensionFiller, 0xFF);
    }
    for (std::size_t i = 0; i < store.satelliteCount; ++i)
        writeSatellite(w, recordAt(list ? &list->satellites : nullptr, i), RecordLayout::Packed);
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        writeTransponder(w, recordAt(list ? &list->transponders : nullptr, i));
    for (std::size_t i = 0; i < channelSlots; ++i)
        writeChannel(w, recordAt(list ? &list->channels : nullptr, i), RecordLayout::Packed);
    for (std::size_t i = 0; i < favWords; ++i) {
        const bool have = store.favourites && i < store.favourites->size();
        w.u16(have ? (*store.favourites)[i] : 0);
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

    bytes.assign(std::size_t{chOffset} + ChannelRecord::kBytes * channelSlots, 0);
    ByteWriter w = ByteWriter::into(bytes);
    w.u32(of::kMagic1);
    w.u32(satOffset);
    w.u32(tpOffset);
    w.u32(chOffset);
    w.u32(of::kMagic2);
    w.u32(of::kUnnamed1Value);
    w.u32(store.satelliteCount);
    w.u32(store.transponderCount);
    w.u32(channelSlots);
    w.u32(channelSlots / 2);
    w.u32(kTextLengthWritten);
    w.u32(0);
    putText(w, localTime);
    for (std::size_t i = 0; i < store.satelliteCount; ++i)
        writeSatellite(w, recordAt(list ? &list->satellites : nullptr, i), RecordLayout::Unpacked);
    for (std::size_t i = 0; i < store.transponderCount; ++i)
        writeTransponder(w, recordAt(list ? &list->transponders : nullptr, i));
    for (std::size_t i = 0; i < channelSlots; ++i)
        writeChannel(w, recordAt(list ? &list->channels : nullptr, i), RecordLayout::Unpacked);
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
    const ByteReader buf(data, size);
    if (data == nullptr || !buf.holds(0, 4))
        return ParseResult::WrongVersion;
    const std::uint32_t magic = buf.u32At(0);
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
            ByteReader(bytes.data(), bytes.size()).u32At(at) == nf::kExtensionMagic) {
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
