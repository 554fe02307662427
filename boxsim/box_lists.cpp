#include "boxsim/box_lists.h"

#include "core/base/byte_codec.h"
#include "core/model/record_codec.h"
#include "core/model/sample_list.h"

#include <algorithm>
#include <initializer_list>

namespace cf::boxsim {

namespace {

using Old = OldListSizes;

// Format 0 selects the unpacked layout and any other format number the packed one, so
// wireRecordBytes and fillWire agree on record sizes for every format value.
RecordLayout wireLayout(int format) {
    return format == 0 ? RecordLayout::Unpacked : RecordLayout::Packed;
}

// Rebuilds all four tables from empty, so a second call never appends to old bytes. Favourites are
// written only when a block is given, and then at most min(favouriteWords, favourites->size())
// words, so a count larger than the block cannot read past it.
void fillWire(BoxLists& out, const ListTables& t, const FavouritesBlock* favourites,
              std::size_t favouriteWords) {
    for (auto& w : out.wire)
        w.clear();
    const RecordLayout layout = wireLayout(out.format);
    ByteWriter channels = ByteWriter::append(out.wire[0]);
    for (const auto& ch : t.channels)
        writeChannel(channels, ch, layout);
    ByteWriter transponders = ByteWriter::append(out.wire[1]);
    for (const auto& tp : t.transponders)
        writeTransponder(transponders, tp);
    ByteWriter satellites = ByteWriter::append(out.wire[2]);
    for (const auto& sat : t.satellites)
        writeSatellite(satellites, sat, layout);
    ByteWriter words = ByteWriter::append(out.wire[3]);
    if (favourites != nullptr)
        for (std::size_t i = 0; i < favouriteWords && i < favourites->size(); ++i)
            words.u16((*favourites)[i]);
}

} // namespace

// List 3 holds 16-bit favourite words, hence two bytes. A list number outside 0..3 gives 0, which
// count never divides by because it rejects such numbers first.
std::size_t wireRecordBytes(int format, int list) {
    switch (list) {
    case 0:
        return channelBytes(wireLayout(format));
    case 1:
        return TransponderRecord::kBytes;
    case 2:
        return satelliteBytes(wireLayout(format));
    case 3:
        return 2;
    default:
        return 0;
    }
}

// Divides the table's byte size by one record's size. For example, 10 records of R bytes make 10*R
// bytes and give 10; a trailing partial record is dropped by the integer division.
int BoxLists::count(int list) const {
    if (list < 0 || list > 3)
        return 0;
    return static_cast<int>(wire[static_cast<std::size_t>(list)].size() /
                            wireRecordBytes(format, list));
}

bool boxListsFromFile(const ListFileContents& file, int format, int boxType, BoxLists& out,
                      std::string& error) {
    // Resetting out first means a rejected file leaves no tables from an earlier call, only the
    // format and text set just below.
    out = BoxLists{};
    out.format = format;
    out.text = file.text;
    const ListTables& t = file.tables;
    // A format-0 box accepts only an old-format file whose three tables have exactly the fixed old
    // sizes; anything else is refused, with the expected counts in the message.
    if (format == 0) {
        if (file.newFormat || t.channels.size() != Old::kChannelSlots ||
            t.transponders.size() != Old::kTransponders ||
            t.satellites.size() != Old::kSatellites) {
            error = "a format-0 box needs an old-format list (" +
                    std::to_string(Old::kChannelSlots) + "/" + std::to_string(Old::kTransponders) +
                    "/" + std::to_string(Old::kSatellites) + ")";
            return false;
        }
        // Old-format slots split into a fixed TV half of kSlotsPerSubList and the radio rest;
        // favourites are never kept for format 0.
        out.tvSlots = Old::kSlotsPerSubList;
        out.radioSlots = Old::kChannelSlots - Old::kSlotsPerSubList;
        fillWire(out, t, nullptr, 0);
        return true;
    }
    // The channel table must hold exactly one record per TV and radio slot, and the other two
    // tables must match the file's own counts.
    const std::size_t slots = std::size_t{file.tvSlotCount} + file.radioSlotCount;
    if (t.channels.size() != slots || t.transponders.size() != file.transponderCount ||
        t.satellites.size() != file.satelliteCount) {
        error = "the list's tables do not match its counts";
        return false;
    }
    out.tvSlots = file.tvSlotCount;
    out.radioSlots = file.radioSlotCount;
    // Favourites are kept only for box type 2 reading a new-format file; any other combination
    // leaves list 3 empty, so count(3) is 0.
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
    constexpr std::size_t kTv = Old::kSlotsPerSubList, kRadio = Old::kChannelSlots - kTv;
    // Unused entries stay vacant: channels start as all-ones records, transponders and satellites
    // as all-0xFFFF words, and the sample's records then overwrite the front of each table.
    old.tables.channels.assign(Old::kChannelSlots, ChannelRecord::allOnes());
    for (std::size_t i = 0; i < sample.tvSlotCount && i < kTv; ++i)
        old.tables.channels[i] = sample.tables.channels[i];
    // Radio records follow the sample's TV records in its channel table and land at kTv onward;
    // with 3 TV and 2 radio slots, sample entries 3 and 4 go to slots kTv and kTv+1.
    for (std::size_t i = 0; i < sample.radioSlotCount && i < kRadio; ++i)
        old.tables.channels[kTv + i] = sample.tables.channels[sample.tvSlotCount + i];
    TransponderRecord vacantTp;
    vacantTp.w.fill(0xFFFF);
    old.tables.transponders.assign(Old::kTransponders, vacantTp);
    // copy_n takes the smaller of the two sizes, so a sample with more transponders than the old
    // table holds is cut off at the fixed size.
    std::copy_n(sample.tables.transponders.begin(),
                std::min<std::size_t>(sample.tables.transponders.size(), Old::kTransponders),
                old.tables.transponders.begin());
    SatelliteRecord vacantSat;
    vacantSat.w.fill(0xFFFF);
    old.tables.satellites.assign(Old::kSatellites, vacantSat);
    std::copy_n(sample.tables.satellites.begin(),
                std::min<std::size_t>(sample.tables.satellites.size(), Old::kSatellites),
                old.tables.satellites.begin());
    // The three tables now have exactly the old sizes, so the format-0 check in boxListsFromFile
    // passes.
    boxListsFromFile(old, 0, boxType, out, error);
    return out;
}

std::vector<std::uint8_t> cxfFileBytes(const BoxLists& lists) {
    std::vector<std::uint8_t> out;
    ByteWriter w = ByteWriter::append(out);
    const auto textLength = static_cast<std::uint32_t>(lists.text.size());
    // Writes the raw text followed by one 0xFF byte, which is the +1 in each satOffset below.
    auto putText = [&] {
        w.bytes({reinterpret_cast<const std::uint8_t*>(lists.text.data()), lists.text.size()});
        w.u8(0xFF);
    };
    auto putTables = [&](std::initializer_list<int> order) {
        for (int list : order)
            w.bytes(lists.wire[static_cast<std::size_t>(list)]);
    };
    if (lists.format == 0) {
        // 48 is the size of the header written next: two 4-byte tags and ten 32-bit words. A
        // 10-byte text gives satOffset 59. The later offsets use the fixed old table sizes, and
        // the tables follow in satellite, transponder, channel order to match them.
        const std::uint32_t satOffset = 48 + textLength + 1;
        const std::uint32_t tpOffset = satOffset + Old::kSatellites * SatelliteRecord::kBytes;
        const std::uint32_t chOffset = tpOffset + Old::kTransponders * TransponderRecord::kBytes;
        w.bytes(std::array<std::uint8_t, 4>{'D', 'A', 'C', 'L'});
        w.u32(satOffset);
        w.u32(tpOffset);
        w.u32(chOffset);
        w.bytes(std::array<std::uint8_t, 4>{'C', 'L', 'H', '2'});
        w.u32(63);
        w.u32(static_cast<std::uint32_t>(lists.count(2)));
        w.u32(static_cast<std::uint32_t>(lists.count(1)));
        w.u32(static_cast<std::uint32_t>(lists.count(0)));
        w.u32(static_cast<std::uint32_t>(lists.count(0) / 2));
        w.u32(textLength);
        w.u32(0);
        putText();
        putTables({2, 1, 0});
        return out;
    }
    const auto favouriteWords = static_cast<std::uint32_t>(lists.count(3));
    // The 36-byte header is a 4-byte tag and eight 32-bit words. When favourites exist, a 60-byte
    // extension (tag, two words, 48 fill bytes) sits between the text and the satellite table.
    const std::uint32_t extension = favouriteWords != 0 ? 60 : 0;
    const std::uint32_t satOffset = 36 + textLength + 1 + extension;
    // Unlike format 0, these offsets follow the actual table sizes; a 10-byte text with no
    // favourites gives satOffset 47.
    const std::uint32_t tpOffset = satOffset + static_cast<std::uint32_t>(lists.wire[2].size());
    const std::uint32_t chOffset = tpOffset + static_cast<std::uint32_t>(lists.wire[1].size());
    w.bytes(std::array<std::uint8_t, 4>{'C', 'X', 'F', '2'});
    w.u32(satOffset);
    w.u32(tpOffset);
    w.u32(chOffset);
    w.u32(static_cast<std::uint32_t>(lists.count(2)));
    w.u32(static_cast<std::uint32_t>(lists.count(1)));
    w.u32(static_cast<std::uint32_t>(lists.tvSlots));
    w.u32(static_cast<std::uint32_t>(lists.radioSlots));
    w.u32(textLength);
    putText();
    if (favouriteWords != 0) {
        w.bytes(std::array<std::uint8_t, 4>{'E', 'X', 8, 1});
        // Points at the favourites table, which putTables writes last, straight after the channel
        // table.
        w.u32(chOffset + static_cast<std::uint32_t>(lists.wire[0].size()));
        w.u32(favouriteWords);
        w.fill(48, 0xFF);
    }
    putTables({2, 1, 0, 3});
    return out;
}

} // namespace cf::boxsim
