#pragma once
// The rules of the transponder list and of the list of a transponder's
// channels: their line texts, the presets of a new transponder, which
// transponders are in use and may be deleted, and deleting a channel from a
// transponder's list. Everything works on the main list; an index outside a
// table is never followed.

#include "core/edit/transponder_edit.h"
#include "core/model/channel_store.h"

#include <string>
#include <vector>

namespace cf {

class ListHost;
class Prompter;

// "%02d\t%s %s\t%d\t%s\t%s\t%d\t%d": number, satellite name and position,
// frequency, polarisation letter, symbol rate, network id, transport stream id.
std::string transponderLine(const ChannelStore& store, const ListTables& list, int i);
// A line of every used transponder in table order, carrying its index.
std::vector<ListChoice> transponderLines(const ChannelStore& store, const ListTables& list);

// True when a channel slot that is not free refers to transponder t.
bool transponderInUse(const ListTables& list, int t);

// A freed transponder: ten bytes 0xFF.
void vacateTransponder(TransponderRecord& record);

// "New": presets the first vacant transponder slot for the list's dominant
// system and returns its index; -1 with message 189 when the table is full.
int newTransponder(ChannelStore& store, Prompter& prompter);
// The presets of a new transponder (modulation code and reserved bits stay).
void presetTransponder(TransponderRecord& record, DeliverySystem dominant,
                       const ChannelStore& store, const ListTables& list);

// "Delete": message 190 and false when a channel uses t; otherwise t is freed
// and the list marked modified.
bool deleteTransponder(ChannelStore& store, ListHost& host, Prompter& prompter, int t);
// "Delete unused": frees every used transponder no channel refers to, marks
// the list modified when any was, shows message 191 with the count.
int deleteUnusedTransponders(ChannelStore& store, ListHost& host, Prompter& prompter);

// A channel line of a transponder's list carries the slot within its
// sub-list; radio lines have bit 16 set.
inline constexpr int kRadioLineBit = 65536;
// "%s\t%s" of "TV" / "Radio" and the channel name: TV slots, then radio
// slots, whose transponderIndex is t.
std::vector<ListChoice> transponderChannelLines(const ChannelStore& store, const ListTables& list,
                                                int t, Lang lang);
// "Transponder %d: %s %u %c"; for an index outside the table only the number.
std::string transponderChannelsTitle(const ChannelStore& store, const ListTables& list, int t,
                                     Lang lang);
// Absolute slot of a channel line's value; -1 outside the table.
int slotOfChannelLine(const ChannelStore& store, int value);
// The channel name of a slot as a line shows it (ISO-8859-1).
std::string channelLineName(const ChannelStore& store, const ListTables& list, int slot);

// "Delete" of a channel line: asks message 180; on Yes frees the slot,
// refills its row when its sub-list is shown, marks the list modified.
bool deleteChannelOfLine(ChannelStore& store, ListHost& host, Prompter& prompter, int value);

// "%02d\t%s\t%s\tSPE" for every used satellite, carrying its index.
std::vector<ListChoice> satelliteLines(const ChannelStore& store, const ListTables& list);

} // namespace cf
