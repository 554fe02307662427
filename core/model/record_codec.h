#pragma once
// The byte layouts of the three records, shared by the list files, the box
// transfer and the stand-in box. Packed: the 32-byte channel and the 40-byte
// satellite of new-format files and format-1 boxes, whose name units keep
// only their low byte. Unpacked: every word as it is in memory (52-byte
// channel, 60-byte satellite), as old-format files and format-0 boxes hold
// them. A transponder is the same 10 bytes in both.

#include "core/base/byte_codec.h"
#include "core/model/records.h"

#include <cstddef>

namespace cf {

enum class RecordLayout { Packed, Unpacked };

[[nodiscard]] std::size_t channelBytes(RecordLayout layout);
[[nodiscard]] std::size_t satelliteBytes(RecordLayout layout);

// Each write puts exactly the record's bytes; each read takes them from the
// reader's position (a short reader leaves zeros and fails, see ByteReader).
void writeChannel(ByteWriter& out, const ChannelRecord& ch, RecordLayout layout);
[[nodiscard]] ChannelRecord readChannel(ByteReader& in, RecordLayout layout);
void writeSatellite(ByteWriter& out, const SatelliteRecord& sat, RecordLayout layout);
[[nodiscard]] SatelliteRecord readSatellite(ByteReader& in, RecordLayout layout);
void writeTransponder(ByteWriter& out, const TransponderRecord& tp);
[[nodiscard]] TransponderRecord readTransponder(ByteReader& in);

} // namespace cf
