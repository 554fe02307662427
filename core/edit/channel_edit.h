#pragma once
// The rules of the channel edit dialog: what its fields show, how they are
// read back (in a fixed order, the first failure stops the reading and names
// the field to focus), what OK writes into the channel record, and the row
// commands that open the dialog on an existing channel or a new one.

#include "core/edit/field_reading.h"
#include "core/model/channel_store.h"

#include <string>
#include <vector>

namespace cf {

class ListHost;
class ListRows;

// The fields in the order they are read.
enum class ChannelField {
    Name,
    PcrPid,
    VideoPid,
    AudioPid,
    TeletextPid,
    ServiceId,
    Transponder,
    Satellite,
    Frequency,
    Polarisation,
    SymbolRate,
    NetworkId,
    TransportStreamId
};

inline constexpr unsigned kPidMaximum = 8191;
inline constexpr unsigned kIdMaximum = 65535; // service, network and transport stream ids

// The texts of the dialog's controls. Name and satellite text are
// ISO-8859-1 bytes like every decoded name.
struct ChannelForm {
    std::string name;
    std::string pcrPid, videoPid, audioPid, teletextPid, serviceId;
    int transponderChoice = -1; // transponder index of the selected "Number:" entry; -1 none
    std::string satellite;
    std::string frequency;
    std::string polarisation;
    std::string symbolRate;
    std::string networkId, transportStreamId;
    bool operator==(const ChannelForm&) const = default;
};

// The values of a successful reading.
struct ChannelValues {
    std::string name;
    std::uint32_t pcrPid = 0, videoPid = 0, audioPid = 0, teletextPid = 0, serviceId = 0;
    int transponderChoice = -1;
    std::string satellite;
    std::uint32_t frequency = 0;
    std::string polarisation;
    std::uint32_t symbolRate = 0, networkId = 0, transportStreamId = 0;
};

struct ChannelRead {
    bool ok = false;
    ChannelField failed = ChannelField::Name; // the field to focus when !ok
    FieldMessage message;                     // what to tell the user when !ok
    ChannelValues values;
};

// Reads the form in the fixed order. `validating` is the OK-validation flag:
// only then do the PID-style ranges apply (unless NoLimits).
ChannelRead readChannelForm(const ChannelForm& form, const PidRules& rules, bool validating,
                            Lang lang);

// The values shown again in the controls (after a successful reading).
ChannelForm channelFormOf(const ChannelValues& values, bool hex);

// What the read-only transponder block shows for transponder t, and which
// captions and fields it hides or re-captions. Those changes accumulate in
// the dialog: once hidden, a field stays hidden until it closes.
struct TransponderShown {
    std::string satellite; // satellite name and position, or the QAM order
    unsigned frequency = 0;
    std::string polarisation; // a word in the user's language
    unsigned symbolRate = 0, networkId = 0, transportStreamId = 0;
    bool hidePolarisation = false;
    bool hideSatellite = false;
    bool hideSymbolRate = false;
    bool qamCaption = false;
    bool operator==(const TransponderShown&) const = default;
};
TransponderShown showTransponder(const ChannelStore& store, const ListTables& list, int t,
                                 Lang lang);
// Puts a shown transponder into the form's read-only fields.
void putTransponder(ChannelForm& form, const TransponderShown& shown, bool hex);

// One entry of the "Number:" list: text "%d" of index + 1, carrying the index.
struct TransponderChoice {
    int index = 0;
    std::string text;
    bool operator==(const TransponderChoice&) const = default;
};
// Every used transponder in table order.
std::vector<TransponderChoice> transponderChoices(const ChannelStore& store,
                                                  const ListTables& list);

// The form of a channel as the dialog opens it: the "Number:" selection is
// the entry carrying the channel's transponder (none when no entry does),
// while the block shows the channel's own transponder index.
ChannelForm openChannelForm(const ChannelStore& store, const ListTables& list,
                            const ChannelRecord& channel, bool hex, Lang lang);

// What OK writes: the name, the low 13 bits of the PIDs (bits 13-15 stay),
// the low 16 bits of the service id and the low 10 bits of the chosen
// transponder index (1023 when none is chosen).
void applyChannelValues(ChannelRecord& channel, const ChannelValues& values, bool newListFormat);

// A fresh channel for "New channel": every bit set, name units 0, not free,
// video PID 1 (TV) or 0 (radio), audio and PCR PID 1, teletext PID 0,
// service id 1, transponder 0.
ChannelRecord defaultNewChannel(bool radio);

// The main-list slot of a shown row for editing: -1 when the main list is not
// shown, the row is out of range or (unless `evenFree`) the slot is free.
int editSlotOfRow(const ChannelStore& store, const ListRows& rows, int row, bool evenFree);

// The view row that shows an absolute slot of the main list; -1 when the
// main list or the slot's sub-list is not shown.
int rowOfSlot(const ChannelStore& store, const ListRows& rows, int slot);

// After the dialog on `slot` closed. `saved` is the slot's 26 words from
// before. OK: row `row` of the view is refilled (-1: not shown) and the list
// is marked modified when the words differ. Cancel: the saved words come
// back. Changed transponders refill every row and mark the list modified.
void finishChannelEdit(ChannelStore& store, ListHost& host, int slot, int row,
                       const ChannelRecord& saved, bool accepted, bool transpondersEdited);

// Marks the main list modified and tells the host.
void markListModified(ChannelStore& store, ListHost& host);
// Every row of the shown sub-list refilled (transponders changed under them).
void refreshAllRows(ChannelStore& store, ListHost& host);

} // namespace cf
