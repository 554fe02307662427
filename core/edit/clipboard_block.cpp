/*
 * Packs selected channels into the clipboard block and reads such blocks back. Each selected row
 * becomes an entry that pairs the channel with copies of its transponder and satellite records
 * from the same list. The entries are serialized as a two-byte count followed by fixed-size
 * records. Parsing checks that the whole announced length is present before reading any entry.
 */
#include "core/edit/clipboard_block.h"

#include "core/base/byte_codec.h"
#include "core/model/record_codec.h"

#include <algorithm>

namespace cf {

ClipboardEntry clipboardEntryFor(const ChannelStore& store, const ListTables& list,
                                 const ChannelRecord& channel) {
    ClipboardEntry e;
    e.channel = channel;
    // A free channel keeps the default transponder and satellite, as does a channel whose
    // transponder index is out of range below.
    if (channel.isFree())
        return e;
    const std::size_t tpCount =
        std::min<std::size_t>(store.transponderCount, list.transponders.size());
    const unsigned t = channel.transponderIndex();
    if (t >= tpCount)
        return e;
    e.transponder = list.transponders[t];
    const std::size_t satCount =
        std::min<std::size_t>(store.satelliteCount, list.satellites.size());
    const unsigned s = e.transponder.satelliteIndex();
    if (s < satCount)
        e.satellite = list.satellites[s];
    return e;
}

std::vector<std::uint8_t> buildClipboardBlock(const ChannelStore& store,
                                              const std::vector<int>& rows) {
    std::vector<std::uint8_t> out;
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return out;
    const int start = store.shownSubListStart();
    // The sub-list length is clipped to what the vector holds after start, so start + r below
    // stays in range.
    const int length = std::min<int>(store.shownSubListLength(),
                                     std::max(0, static_cast<int>(list->channels.size()) - start));
    std::vector<int> sorted;
    for (int r : rows) {
        if (r >= 0 && r < length)
            sorted.push_back(r);
    }
    // Sorting and removing duplicates puts the rows in ascending order, each only once: rows {5,
    // 2, 5, -1} with length 4 leave {2}.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty())
        return out;

    std::vector<ClipboardEntry> entries;
    entries.reserve(sorted.size());
    for (int r : sorted)
        entries.push_back(clipboardEntryFor(store, *list, list->channels[start + r]));
    return serializeClipboardEntries(entries);
}

std::vector<std::uint8_t> serializeClipboardEntries(const std::vector<ClipboardEntry>& entries) {
    std::vector<std::uint8_t> out;
    // The count has to fit in two bytes; a larger selection yields an empty block.
    if (entries.size() > 0xFFFF)
        return out;
    out.reserve(kClipboardHeaderBytes + kClipboardEntryBytes * entries.size());
    ByteWriter w = ByteWriter::append(out);
    const auto n = static_cast<unsigned>(entries.size());
    w.u8(n >> 8); // the count is big-endian, unlike every word after it
    w.u8(n & 0xFFu);
    for (const ClipboardEntry& e : entries) {
        writeChannel(w, e.channel, RecordLayout::Unpacked);
        writeTransponder(w, e.transponder);
        writeSatellite(w, e.satellite, RecordLayout::Unpacked);
    }
    return out;
}

std::optional<std::vector<ClipboardEntry>>
parseClipboardBlock(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    if (!in.holds(0, kClipboardHeaderBytes))
        return std::nullopt;
    const unsigned hi = in.u8();
    const unsigned lo = in.u8();
    const std::size_t n = (hi << 8) | lo;
    // Checked in 64-bit arithmetic before any entry is read: a count of 3 needs 2 + 3 * 122 bytes.
    if (!in.holds(kClipboardHeaderBytes, static_cast<std::uint64_t>(n) * kClipboardEntryBytes))
        return std::nullopt;
    std::vector<ClipboardEntry> entries(n);
    for (ClipboardEntry& e : entries) {
        e.channel = readChannel(in, RecordLayout::Unpacked);
        e.transponder = readTransponder(in);
        e.satellite = readSatellite(in, RecordLayout::Unpacked);
    }
    // A read failure anywhere in the entries rejects the whole block instead of returning a
    // partial list.
    if (!in.ok())
        return std::nullopt;
    return entries;
}

} // namespace cf
