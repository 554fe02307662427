/*
 * Converts channel records to and from the channel edit dialog's text form. readChannelForm parses
 * the texts field by field and stops at the first failure, naming the field and message.
 * channelFormOf and openChannelForm render values back into text. showTransponder and
 * putTransponder fill the read-only transponder block, and applyChannelValues writes an accepted
 * reading into the record. After the dialog closes, finishChannelEdit either restores the saved
 * record or marks the list modified. The row/slot helpers map view rows to main-list slots.
 */
#include "core/edit/channel_edit.h"

#include "core/model/text_helpers.h"
#include "core/text/message_ids.h"
#include "core/ui/list_host.h"
#include "core/view/list_rows.h"

#include <algorithm>

namespace cf {
namespace {

// The smaller of the store's transponder count and the table's length, so an index below it is
// both counted and actually present in the vector.
std::size_t transponderLimit(const ChannelStore& store, const ListTables& list) {
    return std::min<std::size_t>(store.transponderCount, list.transponders.size());
}

std::string decimal(unsigned v) {
    return formatString("%u", v);
}

} // namespace

ChannelRead readChannelForm(const ChannelForm& form, const PidRules& rules, bool validating,
                            Lang lang) {
    ChannelRead r;
    ChannelValues& v = r.values;
    // Sets the failure fields and returns a copy of r, so each check can fail in one return
    // statement; values already read stay in r.values.
    const auto fail = [&r](ChannelField field, FieldMessage message) {
        r.ok = false;
        r.failed = field;
        r.message = std::move(message);
        return r;
    };
    // Writes out only when readPidField yields a value, so a failed field leaves the default 0 in
    // place; the result says whether it did.
    const auto pid = [&](const std::string& text, std::uint32_t maximum, std::uint32_t& out) {
        const auto value = readPidField(text, 0, maximum, rules, validating);
        if (value)
            out = *value;
        return value.has_value();
    };

    // Compares the byte count of the name, which is one byte per character for the ISO-8859-1 text
    // the form carries.
    if (form.name.size() > kNameUnits)
        return fail(ChannelField::Name, tooLongMessage(lang, static_cast<int>(kNameUnits)));
    v.name = form.name;
    struct PidStep {
        ChannelField field;
        const std::string* text;
        std::uint32_t maximum;
        std::uint32_t* out;
    };
    // The table follows the ChannelField order. If both the video and audio PIDs are bad, only
    // VideoPid is reported.
    const PidStep channelPids[] = {
        {ChannelField::PcrPid, &form.pcrPid, kPidMaximum, &v.pcrPid},
        {ChannelField::VideoPid, &form.videoPid, kPidMaximum, &v.videoPid},
        {ChannelField::AudioPid, &form.audioPid, kPidMaximum, &v.audioPid},
        {ChannelField::TeletextPid, &form.teletextPid, kPidMaximum, &v.teletextPid},
        {ChannelField::ServiceId, &form.serviceId, kIdMaximum, &v.serviceId},
    };
    for (const PidStep& s : channelPids) {
        if (!pid(*s.text, s.maximum, *s.out))
            return fail(s.field, pidRangeMessage(lang, rules.hex, 0, s.maximum));
    }
    // The transponder choice and the read-only satellite and polarisation texts are taken over
    // without any check.
    v.transponderChoice = form.transponderChoice;
    v.satellite = form.satellite;
    const auto frequency = parseUnsigned(form.frequency, false);
    // A bad frequency gets its own catalogue message, while a bad symbol rate gets the generic
    // integer message.
    if (!frequency)
        return fail(ChannelField::Frequency,
                    {msg::InvalidFrequency, std::string(text(lang, msg::InvalidFrequency))});
    v.frequency = *frequency;
    v.polarisation = form.polarisation;
    const auto symbolRate = parseUnsigned(form.symbolRate, false);
    if (!symbolRate)
        return fail(ChannelField::SymbolRate, notAnIntegerMessage(lang));
    v.symbolRate = *symbolRate;
    if (!pid(form.networkId, kIdMaximum, v.networkId))
        return fail(ChannelField::NetworkId, pidRangeMessage(lang, rules.hex, 0, kIdMaximum));
    if (!pid(form.transportStreamId, kIdMaximum, v.transportStreamId))
        return fail(ChannelField::TransportStreamId,
                    pidRangeMessage(lang, rules.hex, 0, kIdMaximum));
    r.ok = true;
    return r;
}

// Frequency and symbol rate are always rendered in decimal. PIDs and ids follow the hex setting
// through showPidField.
ChannelForm channelFormOf(const ChannelValues& v, bool hex) {
    ChannelForm f;
    f.name = v.name;
    f.pcrPid = showPidField(v.pcrPid, hex);
    f.videoPid = showPidField(v.videoPid, hex);
    f.audioPid = showPidField(v.audioPid, hex);
    f.teletextPid = showPidField(v.teletextPid, hex);
    f.serviceId = showPidField(v.serviceId, hex);
    f.transponderChoice = v.transponderChoice;
    f.satellite = v.satellite;
    f.frequency = decimal(v.frequency);
    f.polarisation = v.polarisation;
    f.symbolRate = decimal(v.symbolRate);
    f.networkId = showPidField(v.networkId, hex);
    f.transportStreamId = showPidField(v.transportStreamId, hex);
    return f;
}

TransponderShown showTransponder(const ChannelStore& store, const ListTables& list, int t,
                                 Lang lang) {
    TransponderShown s;
    // An out-of-range index yields a default block: empty texts, zero numbers and nothing hidden.
    if (t < 0 || static_cast<std::size_t>(t) >= transponderLimit(store, list))
        return s;
    const TransponderRecord& tp = list.transponders[static_cast<std::size_t>(t)];
    const DeliverySystem system = tp.deliverySystem();
    // Terrestrial and cable transponders hide polarisation. Others show the satellite's name and
    // position only when that satellite exists and is not vacant.
    if (tp.isTerrestrialOrCable()) {
        s.hidePolarisation = true;
    } else if (const SatelliteRecord* sat = satelliteOf(store, list, tp);
               sat != nullptr && !sat->isVacant()) {
        s.satellite = decodeName(sat->name(), kNameUnits, store.newListFormat) + " " +
                      formatPosition(sat->position());
    }
    if (system == DeliverySystem::Terrestrial) {
        s.hideSatellite = true;
        s.hideSymbolRate = true;
    } else if (system == DeliverySystem::Cable) {
        s.qamCaption = true;
        const unsigned code = tp.modulationCode();
        s.satellite = code == 0 ? std::string("0") : decimal(16u << (code - 1));
    }
    static const char* const kEnglishWords[] = {"horizontal", "vertical", "left", "right"};
    static const char* const kGermanWords[] = {"horizontal", "vertikal", "links", "rechts"};
    s.frequency = tp.frequency();
    // Masking with 3 keeps the index inside the four words: 0 horizontal, 1 vertical, 2 left, 3
    // right.
    s.polarisation = (lang == Lang::German ? kGermanWords : kEnglishWords)[tp.polarisation() & 3];
    s.symbolRate = tp.symbolRate();
    s.networkId = tp.networkId();
    s.transportStreamId = tp.transportStreamId();
    return s;
}

// Touches only the transponder block's texts; the name, PIDs and transponderChoice of the form are
// left as they were.
void putTransponder(ChannelForm& form, const TransponderShown& shown, bool hex) {
    form.satellite = shown.satellite;
    form.frequency = decimal(shown.frequency);
    form.polarisation = shown.polarisation;
    form.symbolRate = decimal(shown.symbolRate);
    form.networkId = showPidField(shown.networkId, hex);
    form.transportStreamId = showPidField(shown.transportStreamId, hex);
}

std::vector<TransponderChoice> transponderChoices(const ChannelStore& store,
                                                  const ListTables& list) {
    std::vector<TransponderChoice> out;
    const std::size_t n = transponderLimit(store, list);
    // Only non-vacant transponders become choices, and the text is one-based: index 4 shows as
    // "5".
    for (std::size_t i = 0; i < n; ++i) {
        if (!list.transponders[i].isVacant())
            out.push_back({static_cast<int>(i), decimal(static_cast<unsigned>(i + 1))});
    }
    return out;
}

ChannelForm openChannelForm(const ChannelStore& store, const ListTables& list,
                            const ChannelRecord& channel, bool hex, Lang lang) {
    ChannelForm f;
    f.name = trimRight(decodeName(channel.name(), kNameUnits, store.newListFormat));
    f.pcrPid = showPidField(channel.pcrPid(), hex);
    f.videoPid = showPidField(channel.videoPid(), hex);
    f.audioPid = showPidField(channel.audioPid(), hex);
    f.teletextPid = showPidField(channel.teletextPid(), hex);
    f.serviceId = showPidField(channel.serviceId(), hex);
    // The selection is set only when the channel's own index is among the choices and otherwise
    // stays -1. The block is still filled from that index, and is empty when it is out of range.
    const int own = static_cast<int>(channel.transponderIndex());
    for (const TransponderChoice& c : transponderChoices(store, list)) {
        if (c.index == own)
            f.transponderChoice = own;
    }
    putTransponder(f, showTransponder(store, list, own, lang), hex);
    return f;
}

// The masks keep the PIDs in 0..8191, the service id in 16 bits and the transponder index in 10
// bits. A choice of -1 becomes 0x3FF, that is 1023.
void applyChannelValues(ChannelRecord& channel, const ChannelValues& v, bool newListFormat) {
    encodeName(v.name, channel.name(), newListFormat);
    channel.setPcrPid(v.pcrPid & 0x1FFF);
    channel.setVideoPid(v.videoPid & 0x1FFF);
    channel.setAudioPid(v.audioPid & 0x1FFF);
    channel.setTeletextPid(v.teletextPid & 0x1FFF);
    channel.setServiceId(v.serviceId & 0xFFFF);
    channel.setTransponderIndex(static_cast<unsigned>(v.transponderChoice) & 0x3FF);
}

ChannelRecord defaultNewChannel(bool radio) {
    // Starting from all ones, every field not set below keeps all its bits set; only the name is
    // cleared to zero units.
    ChannelRecord r = ChannelRecord::allOnes();
    std::fill(r.name(), r.name() + kNameUnits, std::uint16_t{0});
    r.setFree(false);
    r.setVideoPid(radio ? 0 : 1);
    r.setAudioPid(1);
    r.setPcrPid(1);
    r.setTeletextPid(0);
    r.setServiceId(1);
    r.setTransponderIndex(0);
    return r;
}

int editSlotOfRow(const ChannelStore& store, const ListRows& rows, int row, bool evenFree) {
    if (!store.mainShown())
        return -1;
    const int slot = rows.slotOf(store, row);
    // Rejects slots that ListRows maps outside the main list's vector, including a negative slot
    // for an unmapped row.
    if (slot < 0 || static_cast<std::size_t>(slot) >= store.mainList->channels.size())
        return -1;
    if (!evenFree && store.mainList->channels[static_cast<std::size_t>(slot)].isFree())
        return -1;
    return slot;
}

int rowOfSlot(const ChannelStore& store, const ListRows& rows, int slot) {
    if (!store.mainShown())
        return -1;
    // Linear search over every row. The first row whose slot matches wins.
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.slotOf(store, row) == slot)
            return row;
    }
    return -1;
}

void markListModified(ChannelStore& store, ListHost& host) {
    store.listModified = true;
    host.documentChanged();
}

void refreshAllRows(ChannelStore& store, ListHost& host) {
    // Refills rows 0 through length - 1. For an empty sub-list the range passed is 0..-1.
    host.rowsChanged(0, static_cast<int>(store.shownSubListLength()) - 1);
}

void finishChannelEdit(ChannelStore& store, ListHost& host, int slot, int row,
                       const ChannelRecord& saved, bool accepted, bool transpondersEdited) {
    // With no main list or an invalid slot, nothing happens at all, not even the transponder
    // refresh below.
    if (!store.mainList || slot < 0 ||
        static_cast<std::size_t>(slot) >= store.mainList->channels.size())
        return;
    ChannelRecord& channel = store.mainList->channels[static_cast<std::size_t>(slot)];
    if (accepted) {
        if (row >= 0)
            host.rowsChanged(row, row);
        // OK without any real change leaves listModified untouched.
        if (!(channel == saved))
            markListModified(store, host);
    } else {
        // Cancel puts the saved record back and does not mark the list modified.
        channel = saved;
        if (row >= 0)
            host.rowsChanged(row, row);
    }
    // Transponder edits made from the dialog count whether it ended with OK or Cancel.
    if (transpondersEdited) {
        refreshAllRows(store, host);
        markListModified(store, host);
    }
}

} // namespace cf
