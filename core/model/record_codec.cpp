/*
 * Converts the three box records between their word arrays and the byte layouts of files and
 * boxes. Unpacked moves every word; packed moves the name as one byte per unit and every other
 * word whole. Each reader takes fields in the same order its writer puts them, so a record read
 * back with the layout it was written in comes out as it went in.
 */
#include "core/model/record_codec.h"

namespace cf {

namespace {
// The satellite words behind the name: position and flags, the reserved
// word and the reserved block.
constexpr std::size_t kSatelliteWordsAfterName = layout::satelliteNameWord + kNameUnits;
} // namespace

// 52 or 32 bytes, matching what writeChannel puts for that layout.
std::size_t channelBytes(RecordLayout l) {
    return l == RecordLayout::Packed ? ChannelRecord::kPackedBytes : ChannelRecord::kBytes;
}

std::size_t satelliteBytes(RecordLayout l) {
    return l == RecordLayout::Packed ? SatelliteRecord::kPackedBytes : SatelliteRecord::kBytes;
}

void writeChannel(ByteWriter& out, const ChannelRecord& ch, RecordLayout l) {
    if (l == RecordLayout::Unpacked) {
        out.words(ch.w);
        return;
    }
    // The name is the channel's tail: 6 words as 12 bytes, then 20 name bytes, giving the 32
    // packed bytes.
    out.words(ch.w, 0, layout::channelNameWord);
    out.byteUnits(ch.w, layout::channelNameWord, kNameUnits);
}

ChannelRecord readChannel(ByteReader& in, RecordLayout l) {
    ChannelRecord ch;
    if (l == RecordLayout::Unpacked) {
        in.words(ch.w);
        return ch;
    }
    // Same order as writeChannel; reading the name before the PIDs would shift every field.
    in.words(ch.w, 0, layout::channelNameWord);
    in.byteUnits(ch.w, layout::channelNameWord, kNameUnits);
    return ch;
}

void writeSatellite(ByteWriter& out, const SatelliteRecord& sat, RecordLayout l) {
    if (l == RecordLayout::Unpacked) {
        out.words(sat.w);
        return;
    }
    // The satellite name comes first: 20 name bytes, then words 20 to 29 as 20 bytes, giving the
    // 40 packed bytes.
    out.byteUnits(sat.w, layout::satelliteNameWord, kNameUnits);
    out.words(sat.w, kSatelliteWordsAfterName, SatelliteRecord::kWords);
}

SatelliteRecord readSatellite(ByteReader& in, RecordLayout l) {
    SatelliteRecord sat;
    if (l == RecordLayout::Unpacked) {
        in.words(sat.w);
        return sat;
    }
    in.byteUnits(sat.w, layout::satelliteNameWord, kNameUnits);
    in.words(sat.w, kSatelliteWordsAfterName, SatelliteRecord::kWords);
    return sat;
}

// Takes no layout: a transponder's 10 bytes are the same in both layouts.
void writeTransponder(ByteWriter& out, const TransponderRecord& tp) {
    out.words(tp.w);
}

TransponderRecord readTransponder(ByteReader& in) {
    TransponderRecord tp;
    in.words(tp.w);
    return tp;
}

} // namespace cf
