#pragma once
// Loading the channel list from the box and sending it back: the format and
// size queries, the four list blocks, packing for boxes of the new list
// format. Everything is received or packed into temporaries; the store is
// only written after the whole transfer has succeeded.

#include "core/link/protocol.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/ui/prompter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cf {

// Where the box is and how the line is set up.
struct BoxConnection {
    std::string portName; // a device path, or COM1..COM4 (the port's device table)
    int boxType = 1;      // 2: 115200 8N1 and favourites, else 38400 8E1
};

struct TransferOptions {
    BoxConnection connection;
    bool transferAsk = true; // "TransferAsk": ask message 124 before an upload
};

// The sizes of one list as the box keeps it.
struct BoxListSizes {
    int format = 0; // 0 old fixed-size lists, 1 new packed lists
    int channelSlots = 0, tvSlots = 0, radioSlots = 0;
    int transponders = 0, satellites = 0, favouritesWords = 0;
};

// The progress bar range of a transfer: 0..125 for format 1, 0..109 for format 0.
int transferProgressMaximum(int format);

// ---- packing (pure, bounds-checked) ---------------------------------------
// Channel slots and satellites in the packed 32- and 40-byte layouts of a
// format-1 box, and every record in the 52/10/60-byte in-memory layout of a
// format-0 box; all words little-endian.
void packChannel(const ChannelRecord& ch, std::uint8_t* out32);
ChannelRecord unpackChannel(const std::uint8_t* in32);
void packSatellite(const SatelliteRecord& sat, std::uint8_t* out40);
SatelliteRecord unpackSatellite(const std::uint8_t* in40);
template <std::size_t N> void putWords(const std::array<std::uint16_t, N>& w, std::uint8_t* out) {
    for (std::size_t i = 0; i < N; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(w[i] & 0xFF);
        out[2 * i + 1] = static_cast<std::uint8_t>(w[i] >> 8);
    }
}
template <std::size_t N> void getWords(const std::uint8_t* in, std::array<std::uint16_t, N>& w) {
    for (std::size_t i = 0; i < N; ++i)
        w[i] = static_cast<std::uint16_t>(in[2 * i] | (in[2 * i + 1] << 8));
}

// The four send buffers of an upload, in the box's layout.
struct UploadBuffers {
    std::vector<std::uint8_t> channels, transponders, satellites, favourites;
    int channelRecords = 0, transponderRecords = 0, satelliteRecords = 0, favouritesWords = 0;
};

// Packs the main list for a box of the given sizes. Returns false, leaving
// the buffers empty, when the list does not fit the box's tables (more TV or
// radio slots, transponders, satellites or favourites words than the box
// holds) or, for a format-0 box, when the list is not of the fixed sizes.
bool packForBox(const ChannelStore& store, const BoxListSizes& box, UploadBuffers& out);

// ---- the two commands -------------------------------------------------------
// "&Load Settings from Box": 1 on success, 0 when aborted or failed (reported).
// Begins with prepareReplace (gestures, unsorted numbers, the save question).
// On any path but success the store, its counts, flags (listModified
// included) and the document state are as before (the save question may
// have saved the list, the renumber question renumbered the rows). On
// success the host hears that the list was replaced and the document changed.
int downloadList(ChannelStore& store, DocumentState& doc, BoxLink& link, Prompter& prompter,
                 const TransferOptions& options, ListHost& host = quietHost());

// "&Send Setings to Box": 1 on success, 0 when aborted or failed (reported).
// Never changes the store; ends the host's row gestures first.
int uploadList(const ChannelStore& store, BoxLink& link, Prompter& prompter,
               const TransferOptions& options, ListHost& host = quietHost());

} // namespace cf
