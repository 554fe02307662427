#pragma once
// Import of a DVB2000 channel list (.dvb): a sequence of 64-byte big-endian
// records, each beginning with "DVSO". Records without a frequency are group
// headers; the others are TV or radio channels that replace the channels of
// the main list, each given a transponder of the main table.

#include "core/edit/merge_transponder.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"
#include "core/ui/list_host.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cf {

namespace dvb {
inline constexpr std::size_t kRecordBytes = 64;
inline constexpr std::array<std::uint8_t, 4> kMagic{'D', 'V', 'S', 'O'};
// Byte offsets inside one record.
inline constexpr std::size_t kServiceId = 4;
inline constexpr std::size_t kFrequency = 8;
inline constexpr std::size_t kSymbolRate = 10;
inline constexpr std::size_t kPolarisation = 14;
inline constexpr std::size_t kSatellite = 15;
inline constexpr std::size_t kVideoPid = 16;
inline constexpr std::size_t kAudioPid = 18;
inline constexpr std::size_t kPcrPid = 20;
inline constexpr std::size_t kServiceType = 27;
inline constexpr std::size_t kTeletextPid = 28;
inline constexpr std::size_t kTransportStreamId = 30;
inline constexpr std::size_t kName = 32;
inline constexpr std::size_t kNameBytes = 24;
inline constexpr std::size_t kNetworkId = 62;

inline constexpr unsigned kTypeTv = 1;
inline constexpr unsigned kTypeRadio = 2;
inline constexpr unsigned kNoTeletext = 0x1FFF;
// Emphasis codes inside names; never shown.
inline constexpr std::uint8_t kEmphasisOn = 0x86;
inline constexpr std::uint8_t kEmphasisOff = 0x87;
// Far above any real list; a larger file is not read.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
} // namespace dvb

using DvbRecordBytes = std::span<const std::uint8_t, dvb::kRecordBytes>;

// One record as the import reads it.
struct DvbRecord {
    bool magic = false; // begins with "DVSO"
    unsigned serviceId = 0;
    unsigned frequency = 0; // 0: group header
    unsigned symbolRate = 0;
    unsigned polarisation = 0; // 0 horizontal, 1 vertical
    unsigned satellite = 0;    // 0..3
    unsigned videoPid = 0, audioPid = 0, pcrPid = 0, teletextPid = 0;
    unsigned serviceType = 0;
    unsigned transportStreamId = 0, networkId = 0;
    std::string
        name; // the name bytes without emphasis codes, at most 24 (ISO-8859-1, may hold NULs)
};

[[nodiscard]] DvbRecord decodeDvbRecord(DvbRecordBytes bytes);
// The channel record a TV or radio record fills a slot with (transponder
// index left at "none").
[[nodiscard]] ChannelRecord dvbChannel(const DvbRecord& r, bool radio);
// The transponder a record's channel needs (satellite index 0..3).
[[nodiscard]] TransponderRecord dvbTransponder(const DvbRecord& r);
// A group header's title for the question: up to the first NUL, as UTF-8.
[[nodiscard]] std::string dvbGroupTitle(const DvbRecord& r);

enum class DvbGroups { All, Selected };

struct DvbImportResult {
    MergeCounters counters;
    int tvImported = 0;
    int radioImported = 0;
    bool cancelled = false; // Cancel at a group header
};

// Replaces the channels of the main list with the records of data (a whole
// file that begins with "DVSO"; a trailing part record is ignored). Every
// slot is freed first; with Selected every group header asks Yes (import
// the group), No (skip it) or Cancel (stop here, no summary). Shows the
// summary of added transponders and channels not copied.
DvbImportResult importDvbRecords(ChannelStore& store, std::span<const std::uint8_t> data,
                                 DvbGroups groups, Prompter& prompter);

// The whole import of a file: reads it (102, 104, 105 leave the main list
// unchanged), imports it, and leaves the list without a file name so it
// is not saved over the file it came from. Reports the replaced list and
// the document change through host.
Outcome importDvbFile(ChannelStore& store, DocumentState& document, const std::string& path,
                      DvbGroups groups, Prompter& prompter, ListHost& host,
                      DvbImportResult* result = nullptr);

} // namespace cf
