/*
 * Turns a .dvb file into channels of the main list. importDvbFile reads the file and checks the
 * first record's magic, and only then calls importDvbRecords. That function resets every channel
 * slot and walks the 64-byte records in order, decoding each with decodeDvbRecord. Group headers
 * may ask whether their group is imported. TV and radio records fill the TV and radio slots in
 * file order, and each channel is given a transponder through mergeTransponder with the record
 * from dvbTransponder. Afterwards the document's path and title are cleared and the host is told
 * the list was replaced.
 */
#include "core/io/dvb_import.h"

#include "core/base/file_read.h"

#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"

#include <algorithm>
#include <vector>

namespace cf {

namespace {

// Big-endian: the bytes 0x12 0x34 at offset at give 0x1234.
unsigned be16(DvbRecordBytes b, std::size_t at) {
    return (static_cast<unsigned>(b[at]) << 8) | b[at + 1];
}

// Keeps the low 13 bits of the 16-bit value: the bytes 0xE1 0xFF give 0x01FF.
unsigned pid13(DvbRecordBytes b, std::size_t at) {
    return be16(b, at) & 0x1FFFu;
}

bool beginsWithMagic(std::span<const std::uint8_t> b) {
    return b.size() >= dvb::kMagic.size() &&
           std::equal(dvb::kMagic.begin(), dvb::kMagic.end(), b.begin());
}

// Clears the status line before the report, so the "reading" status set by importDvbFile does not
// remain.
Outcome fail(Prompter& prompter, int id) {
    prompter.status({});
    report(prompter, id);
    return Outcome::Failed;
}

} // namespace

DvbRecord decodeDvbRecord(DvbRecordBytes b) {
    DvbRecord r;
    // The magic is only recorded here; importDvbRecords stops at the first record without it.
    r.magic = beginsWithMagic(b);
    r.serviceId = be16(b, dvb::kServiceId);
    r.frequency = be16(b, dvb::kFrequency);
    r.symbolRate = be16(b, dvb::kSymbolRate);
    r.polarisation = b[dvb::kPolarisation] & 1u;
    r.satellite = b[dvb::kSatellite] & 3u;
    r.videoPid = pid13(b, dvb::kVideoPid);
    r.audioPid = pid13(b, dvb::kAudioPid);
    r.pcrPid = pid13(b, dvb::kPcrPid);
    r.serviceType = b[dvb::kServiceType];
    r.teletextPid = pid13(b, dvb::kTeletextPid);
    r.transportStreamId = be16(b, dvb::kTransportStreamId);
    r.networkId = be16(b, dvb::kNetworkId);
    // Emphasis codes are dropped, so the name can be shorter than 24 bytes; every other byte, NUL
    // included, is kept as it is.
    for (std::size_t i = 0; i < dvb::kNameBytes; ++i) {
        const std::uint8_t c = b[dvb::kName + i];
        if (c != dvb::kEmphasisOn && c != dvb::kEmphasisOff)
            r.name.push_back(static_cast<char>(c));
    }
    return r;
}

ChannelRecord dvbChannel(const DvbRecord& r, bool radio) {
    // Starting from an all-ones record leaves every field these setters do not touch at all ones.
    ChannelRecord ch = ChannelRecord::allOnes();
    ch.setFree(false);
    // Radio channels get video PID 0, whatever the record holds.
    ch.setVideoPid(radio ? 0 : r.videoPid);
    ch.setAudioPid(r.audioPid);
    ch.setPcrPid(r.pcrPid);
    // The record's 0x1FFF for no teletext becomes 0 in the channel.
    ch.setTeletextPid(r.teletextPid == dvb::kNoTeletext ? 0 : r.teletextPid);
    ch.setServiceId(r.serviceId);
    // Names longer than kNameUnits are cut; a shorter one gets a 0 right after its last byte.
    const std::size_t n = std::min(r.name.size(), kNameUnits);
    for (std::size_t i = 0; i < n; ++i)
        ch.name()[i] = static_cast<unsigned char>(r.name[i]);
    if (n < kNameUnits)
        ch.name()[n] = 0;
    return ch;
}

TransponderRecord dvbTransponder(const DvbRecord& r) {
    TransponderRecord tp;
    tp.setFrequency(r.frequency);
    tp.setPolarisation(r.polarisation);
    tp.setSymbolRate(r.symbolRate);
    tp.w[2] = static_cast<std::uint16_t>(0xF800u + r.satellite);
    tp.setNetworkId(r.networkId);
    tp.setTransportStreamId(r.transportStreamId);
    return tp;
}

std::string dvbGroupTitle(const DvbRecord& r) {
    const auto nul = r.name.find('\0');
    return latin1ToUtf8(r.name.substr(0, nul));
}

DvbImportResult importDvbRecords(ChannelStore& store, std::span<const std::uint8_t> data,
                                 DvbGroups groups, Prompter& prompter) {
    DvbImportResult result;
    // Without a main list nothing is changed and an empty result comes back.
    if (!store.mainList)
        return result;
    ListTables& main = *store.mainList;
    // Every slot is reset before the first record is read, so after a Cancel the list holds only
    // what was imported up to then, and listModified is already set.
    std::fill(main.channels.begin(), main.channels.end(), ChannelRecord::allOnes());
    store.listModified = true;

    // The sub-lists as the counts give them, never past the table.
    const int tableSize = static_cast<int>(main.channels.size());
    // TV slots start at slot 0 and radio slots follow right after them; e.g. with 1000 slots,
    // tvSlotCount 800 and radioSlotCount 300, radio gets 200 slots, 800..999.
    const int tvSlots = std::clamp<int>(store.tvSlotCount, 0, tableSize);
    const int radioSlots = std::clamp<int>(store.radioSlotCount, 0, tableSize - tvSlots);
    const std::size_t satCount =
        std::min<std::size_t>(store.satelliteCount, main.satellites.size());

    bool skipping = false;
    // Whole records only: 130 bytes give two records and the last 2 bytes are ignored.
    const std::size_t records = data.size() / dvb::kRecordBytes;
    for (std::size_t i = 0; i < records; ++i) {
        const DvbRecord r =
            decodeDvbRecord(DvbRecordBytes(data.data() + i * dvb::kRecordBytes, dvb::kRecordBytes));
        // The first record without magic ends the import; no record after it is read.
        if (!r.magic)
            break;
        // In All mode a header is passed over and its channels are imported; in Selected mode the
        // answer holds for every channel until the next header.
        if (r.frequency == 0) {
            if (groups == DvbGroups::All)
                continue;
            prompter.endWait();
            const Answer a =
                prompter.ask(0, dvbGroupTitle(r), Buttons::YesNoCancel, Icon::Question);
            prompter.beginWait();
            if (a == Answer::Cancel) {
                result.cancelled = true;
                return result;
            }
            skipping = a == Answer::No;
            continue;
        }
        if (skipping)
            continue;
        // Records of any other service type, and TV or radio records once their slots are full,
        // are skipped without being counted.
        const bool radio = r.serviceType == dvb::kTypeRadio;
        int slot = -1;
        // The import counts double as the next free index: the third radio record lands in slot
        // tvSlots + 2.
        if (radio && result.radioImported < radioSlots)
            slot = tvSlots + result.radioImported++;
        else if (r.serviceType == dvb::kTypeTv && result.tvImported < tvSlots)
            slot = result.tvImported++;
        if (slot < 0)
            continue;
        ChannelRecord& target = main.channels[static_cast<std::size_t>(slot)];
        target = dvbChannel(r, radio);
        // A satellite number the main table does not hold (or holds vacant)
        // has no position to find a transponder by.
        if (r.satellite >= satCount || main.satellites[r.satellite].isVacant()) {
            // The channel stays written but is marked free, and it is counted as not copied.
            target.setFree(true);
            ++result.counters.notCopied;
            continue;
        }
        mergeTransponder(store, main, target, dvbTransponder(r), main.satellites[r.satellite],
                         result.counters);
    }

    std::string summary;
    const Lang lang = prompter.language();
    // Both counts can appear in one message; its id is TranspondersAdded whenever any were added,
    // otherwise ChannelsNotCopied.
    if (result.counters.added > 0)
        summary += formatString(text(lang, msg::TranspondersAdded).data(), result.counters.added);
    if (result.counters.notCopied > 0)
        summary +=
            formatString(text(lang, msg::ChannelsNotCopied).data(), result.counters.notCopied);
    if (!summary.empty())
        prompter.message(result.counters.added > 0 ? msg::TranspondersAdded
                                                   : msg::ChannelsNotCopied,
                         summary, Icon::Information);
    return result;
}

Outcome importDvbFile(ChannelStore& store, DocumentState& document, const std::string& path,
                      DvbGroups groups, Prompter& prompter, ListHost& host,
                      DvbImportResult* result) {
    if (!store.mainList)
        return Outcome::Failed;
    // The wait cursor lasts for the whole call, including the group questions and the summary.
    WaitCursor wait(prompter);
    prompter.status(text(prompter.language(), msg::ReadingFile));
    std::vector<std::uint8_t> bytes;
    // A file over kMaxFileBytes is refused and reported the same way as a read error.
    switch (readRegularFile(path, dvb::kMaxFileBytes, OverLimit::Refuse, bytes)) {
    case FileReadResult::CannotOpen:
        return fail(prompter, msg::CannotOpenFile);
    case FileReadResult::ReadError:
    case FileReadResult::TooLarge:
        return fail(prompter, msg::ReadError);
    case FileReadResult::Ok:
        break;
    }
    // The magic is checked before anything is changed, so a file without it leaves the main list
    // as it was.
    if (!beginsWithMagic(bytes))
        return fail(prompter, msg::WrongFileVersion);
    // Gestures are cancelled before the slots are overwritten.
    host.cancelGestures();
    const DvbImportResult r = importDvbRecords(store, bytes, groups, prompter);
    if (result != nullptr)
        *result = r;
    // Cleared after a Cancel too, since the list has already been replaced by then.
    document.documentPath.clear();
    document.documentTitle.clear();
    host.listReplaced();
    host.documentChanged();
    prompter.status({});
    // Done is returned after a Cancel too; a caller tells the two apart by result->cancelled.
    return Outcome::Done;
}

} // namespace cf
