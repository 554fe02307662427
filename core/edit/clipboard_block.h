#pragma once
// The channels on the clipboard: a big-endian entry count, then one 122-byte
// entry per channel carrying the channel record with its transponder and
// satellite, so that a list with other tables (the update list, another
// running instance) can take the channels over. Two instances exchange this
// layout byte for byte.

#include "core/model/channel_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cf {

inline constexpr const char* kClipboardFormatTv = "ChanforgeTV1";
inline constexpr const char* kClipboardFormatRadio = "ChanforgeRadio1";

inline constexpr std::size_t kClipboardHeaderBytes = 2;
inline constexpr std::size_t kClipboardEntryBytes =
    ChannelRecord::kBytes + TransponderRecord::kBytes + SatelliteRecord::kBytes; // 122

// One entry. A free slot, or a channel whose transponder index is out of
// range, carries a zero transponder; a zero transponder, or one whose
// satellite index is out of range (cable, terrestrial), a zero satellite.
struct ClipboardEntry {
    ChannelRecord channel;
    TransponderRecord transponder;
    SatelliteRecord satellite;
    bool operator==(const ClipboardEntry&) const = default;
};

// The format name of the sub-list shown.
inline const char* clipboardFormat(bool radio) {
    return radio ? kClipboardFormatRadio : kClipboardFormatTv;
}

// The entry for one slot of `list`, transponder and satellite taken from the
// same list's tables.
ClipboardEntry clipboardEntryFor(const ChannelStore& store, const ListTables& list,
                                 const ChannelRecord& channel);

// The block for the given rows of the shown sub-list of the shown list, in
// ascending row order; rows outside the sub-list are left out. Empty when
// no list is shown or no row is left.
std::vector<std::uint8_t> buildClipboardBlock(const ChannelStore& store,
                                              const std::vector<int>& rows);

// The block for these entries (at most 65535; nothing for more).
std::vector<std::uint8_t> serializeClipboardEntries(const std::vector<ClipboardEntry>& entries);

// The entries of a block. A block too short for its header or for the
// entries its count announces is refused (nullopt): its data is damaged and
// nothing of it is trusted. Bytes after the last entry are ignored (a
// clipboard may round a block up).
std::optional<std::vector<ClipboardEntry>> parseClipboardBlock(std::span<const std::uint8_t> bytes);

} // namespace cf
