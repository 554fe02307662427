#pragma once
// The rules of the transponder edit dialog: which fields a delivery system
// shows, the satellite or QAM choices, the reading order of the numbers and
// what OK writes into the record.

#include "core/edit/field_reading.h"
#include "core/model/channel_store.h"

#include <optional>
#include <string>
#include <vector>

namespace cf {

// An entry of a choice list: its text and the value it carries.
struct ListChoice {
    int value = 0;
    std::string text; // ISO-8859-1
    bool operator==(const ListChoice&) const = default;
};

// The fields in the order they are read.
enum class TransponderField {
    Number,
    Choice,
    Polarisation,
    NetworkId,
    TransportStreamId,
    SymbolRate,
    Frequency
};

inline constexpr long long kFrequencyMaximum = 16383;

// The controls' contents.
struct TransponderForm {
    int choice = -1;      // value the selected satellite / QAM entry carries; -1 none
    int polarisation = 0; // entry position 0..3
    std::string frequency, symbolRate, networkId, transportStreamId;
    bool operator==(const TransponderForm&) const = default;
};

struct TransponderEditSetup {
    int number = 0; // index + 1
    DeliverySystem system = DeliverySystem::Satellite;
    bool hidePolarisation = false;
    bool hideSatellite = false; // the choice list and its caption
    bool hideSymbolRate = false;
    bool qamCaption = false;
    std::vector<ListChoice> choices; // satellites, or the QAM orders for cable
    TransponderForm form;
};

// The dialog for transponder index i; nullopt when i is outside the table.
std::optional<TransponderEditSetup> openTransponderEdit(const ChannelStore& store,
                                                        const ListTables& list, int i);

struct TransponderValues {
    unsigned frequency = 0, symbolRate = 0, networkId = 0, transportStreamId = 0;
};
struct TransponderRead {
    bool ok = false;
    TransponderField failed = TransponderField::Number;
    FieldMessage message;
    TransponderValues values;
};
TransponderRead readTransponderForm(const TransponderForm& form, Lang lang);

// What OK writes for the record's delivery system; isVacant, the delivery
// system and the reserved bits stay.
void applyTransponderForm(TransponderRecord& record, const TransponderForm& form,
                          const TransponderValues& values);

} // namespace cf
