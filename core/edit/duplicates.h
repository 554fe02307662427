#pragma once
// Channels of the shown sub-list that are the same service on the same
// transponder: equal transponder index, video PID, audio PID and service id
// (names, PCR and teletext PIDs do not count).

#include "core/model/channel_store.h"

#include <optional>
#include <string>
#include <vector>

namespace cf {

class ListHost;

struct DuplicateLine {
    bool groupHead = false; // the first line of a group
    int row = 0;            // row of the shown sub-list
    std::string name;       // decoded, trailing white space removed (ISO-8859-1)
    // Satellite number (satelliteIndex + 1) and frequency of the channel's
    // transponder; none when its transponder index is out of range.
    std::optional<unsigned> satelliteNumber;
    std::optional<unsigned> frequency;

    // What the dialog's line carries: the row, plus 65536 on a group head.
    int carried() const { return groupHead ? row + kGroupHeadFlag : row; }
    static constexpr int kGroupHeadFlag = 65536;
};

// The groups in the order found: for every used channel i, a group of i
// (head) and every later used channel with i's key. A channel with two or
// more duplicates heads its own group again when the search reaches it.
std::vector<DuplicateLine> findDuplicates(const ChannelStore& store);

// The line for one row, as the dialog shows it again after an edit.
DuplicateLine duplicateLineFor(const ChannelStore& store, int row, bool groupHead);

// "%c\t%03d\t%s\t%02d\t%05d": marker ('*' on a group head), row + 1, name,
// satellite number and frequency ("--" and "-----" without a transponder).
std::string formatDuplicateLine(const DuplicateLine& line);

// The dialog's Delete: the row's slot becomes all ones; sets listModified
// and reports the row. false for a row outside the shown sub-list.
bool deleteChannelRow(ChannelStore& store, int row, ListHost& host);

} // namespace cf
