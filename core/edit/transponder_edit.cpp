/*
 * Builds the transponder edit dialog's contents from a transponder record, reads its number fields
 * back and writes them into the record. openTransponderEdit picks the shown controls and the
 * choice list by delivery system. readTransponderForm converts the four number texts in a fixed
 * order and stops at the first that fails. applyTransponderForm then writes by the record's own
 * delivery system. The form's choice value links the steps: a QAM code for cable, a satellite
 * index otherwise.
 */
#include "core/edit/transponder_edit.h"

#include "core/model/text_helpers.h"

#include <algorithm>

namespace cf {

std::optional<TransponderEditSetup> openTransponderEdit(const ChannelStore& store,
                                                        const ListTables& list, int i) {
    // The index must lie within both the store's transponder count and the table's size.
    const std::size_t limit =
        std::min<std::size_t>(store.transponderCount, list.transponders.size());
    if (i < 0 || static_cast<std::size_t>(i) >= limit)
        return std::nullopt;
    const TransponderRecord& tp = list.transponders[static_cast<std::size_t>(i)];
    TransponderEditSetup s;
    s.number = i + 1;
    s.system = tp.deliverySystem();
    s.hidePolarisation = tp.isTerrestrialOrCable();
    if (s.system == DeliverySystem::Terrestrial) {
        s.hideSatellite = true;
        s.hideSymbolRate = true;
    } else if (s.system == DeliverySystem::Cable) {
        s.qamCaption = true;
        // Codes 1 to 5 are listed with the texts 16, 32, 64, 128 and 256; the code itself is the
        // value the entry carries.
        for (int code = 1; code <= 5; ++code)
            s.choices.push_back({code, formatString("%d", 16 << (code - 1))});
        const unsigned code = tp.modulationCode();
        // A stored code outside 1..5 leaves nothing selected.
        s.form.choice = code >= 1 && code <= 5 ? static_cast<int>(code) : -1;
    } else {
        const std::size_t sats =
            std::min<std::size_t>(store.satelliteCount, list.satellites.size());
        // Vacant satellites are left out while each entry keeps its table index as value, so the
        // values can have gaps.
        for (std::size_t j = 0; j < sats; ++j) {
            const SatelliteRecord& sat = list.satellites[j];
            if (!sat.isVacant())
                s.choices.push_back(
                    {static_cast<int>(j), decodeName(sat.name(), kNameUnits, store.newListFormat) +
                                              " " + formatPosition(sat.position())});
        }
        const int own = static_cast<int>(tp.satelliteIndex());
        const bool carried = std::any_of(s.choices.begin(), s.choices.end(),
                                         [own](const ListChoice& c) { return c.value == own; });
        // When the transponder's own satellite is not listed, the first listed one is preselected;
        // with no satellites at all, nothing is.
        s.form.choice = carried ? own : (s.choices.empty() ? -1 : s.choices.front().value);
    }
    // These are filled for every system, so hidden controls still hold the record's values.
    s.form.polarisation = static_cast<int>(tp.polarisation());
    s.form.frequency = formatString("%u", tp.frequency());
    s.form.symbolRate = formatString("%u", tp.symbolRate());
    s.form.networkId = formatString("%u", tp.networkId());
    s.form.transportStreamId = formatString("%u", tp.transportStreamId());
    return s;
}

TransponderRead readTransponderForm(const TransponderForm& form, Lang lang) {
    TransponderRead r;
    struct Step {
        TransponderField field;
        const std::string* text;
        long long maximum;
        unsigned* out;
    };
    // Read in this order, each bounded by 0..maximum; the first failure sets failed and message
    // and returns with ok false, keeping the values read before it.
    const Step steps[] = {
        {TransponderField::NetworkId, &form.networkId, 65535, &r.values.networkId},
        {TransponderField::TransportStreamId, &form.transportStreamId, 65535,
         &r.values.transportStreamId},
        {TransponderField::SymbolRate, &form.symbolRate, 65535, &r.values.symbolRate},
        {TransponderField::Frequency, &form.frequency, kFrequencyMaximum, &r.values.frequency},
    };
    for (const Step& s : steps) {
        IntegerRead read = readIntegerField(*s.text, 0, s.maximum, lang);
        if (!read.value) {
            r.failed = s.field;
            r.message = std::move(read.message);
            return r;
        }
        *s.out = static_cast<unsigned>(*read.value);
    }
    r.ok = true;
    return r;
}

void applyTransponderForm(TransponderRecord& record, const TransponderForm& form,
                          const TransponderValues& values) {
    // The record's own delivery system decides, not anything in the form.
    switch (record.deliverySystem()) {
    case DeliverySystem::Terrestrial:
        // Terrestrial records get fixed satellite and modulation values; symbol rate and
        // polarisation are not written.
        record.setSatelliteIndex(255);
        record.setModulationCode(7);
        break;
    case DeliverySystem::Cable:
        record.setSatelliteIndex(255);
        // No choice writes 7; otherwise only the low three bits are kept, e.g. choice 5 writes 5.
        // Polarisation is not written.
        record.setModulationCode(form.choice < 0 ? 7u : static_cast<unsigned>(form.choice) & 7);
        record.setSymbolRate(values.symbolRate);
        break;
    default:
        // No choice writes 255; otherwise the low eight bits of the index. Polarisation keeps its
        // low two bits.
        record.setSatelliteIndex(form.choice < 0 ? 255u
                                                 : static_cast<unsigned>(form.choice) & 0xFF);
        record.setModulationCode(7);
        record.setSymbolRate(values.symbolRate);
        record.setPolarisation(static_cast<unsigned>(form.polarisation) & 3);
        break;
    }
    // Frequency and the two ids are written for every delivery system.
    record.setFrequency(values.frequency);
    record.setNetworkId(values.networkId);
    record.setTransportStreamId(values.transportStreamId);
}

} // namespace cf
