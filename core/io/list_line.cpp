/*
 * Lays out a list's channel lines in a fixed-column form and as CSV cells, both from the same
 * pieces. factsOf gathers a slot's channel, transponder and satellite once, and piece formats one
 * column at its printed width. formatListLine joins the selected pieces, while listLineCells trims
 * them into cells. listHeaderLine and listHeaderCells build the matching header from the same
 * column mask, so header and rows line up when both are given one options value. listLineRows
 * decides which rows are exported, under which numbers, in row order.
 */
#include "core/io/list_line.h"

#include "core/model/text_helpers.h"
#include "core/view/list_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace cf {

namespace {

constexpr std::string_view kNumberHeader = "Nr.";

// Header piece of each logical column 1..11 (index 0 unused). The satellite
// name header has its own English and German wording.
constexpr std::array<std::string_view, kColumnCount> kHeaderPieces{
    "",       " Name                ",
    "Sat",    "",
    "  Frq ", "Pol",
    "   SR ", "  PCR ",
    "  VPID", "  APID",
    "  TPID", "  SID ",
};
constexpr std::string_view kSatNameHeaderEnglish = "     Sat Name             ";
constexpr std::string_view kSatNameHeaderGerman = "     Satname              ";

// The CSV header cells: the same words without the padding.
std::string_view headerPiece(int column, Lang lang) {
    // Only the satellite name header depends on the language; every other piece is taken from
    // kHeaderPieces by column index.
    if (column == ColSatName)
        return lang == Lang::German ? kSatNameHeaderGerman : kSatNameHeaderEnglish;
    return kHeaderPieces[static_cast<std::size_t>(column)];
}

// The number column is always shown, whatever the mask; any other column c is shown when bit c is
// set, e.g. mask 0x6 selects columns 1 and 2.
bool selected(unsigned mask, int column) {
    return column == ColNumber || (mask & (1u << column)) != 0;
}

// What one channel line is made of, worked out once for both layouts.
struct LineFacts {
    // Points into list.channels, so it is only valid while that list is unchanged.
    const ChannelRecord* channel = nullptr;
    TransponderRecord transponder{};
    const SatelliteRecord* satellite = nullptr; // null: print satellite blanks
    bool noSatellite = false;                   // terrestrial or cable
    bool terrestrial = false;
    bool tv = false;
};

bool factsOf(const ChannelStore& store, const ListTables& list, const ListLineOptions& options,
             int slot, LineFacts& f) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.channels.size())
        return false;
    f.channel = &list.channels[static_cast<std::size_t>(slot)];
    // The usable transponders are the store's count, capped at the table size; an index at or past
    // that falls back to transponder 0, and with none the default record stays.
    const std::size_t tpCount =
        std::min<std::size_t>(store.transponderCount, list.transponders.size());
    if (tpCount > 0) {
        const unsigned t = f.channel->transponderIndex();
        f.transponder = list.transponders[t < tpCount ? t : 0];
    }
    f.noSatellite = f.transponder.isTerrestrialOrCable();
    f.terrestrial = f.transponder.deliverySystem() == DeliverySystem::Terrestrial;
    if (!f.noSatellite)
        f.satellite = satelliteOf(store, list, f.transponder);
    // The video PID is printed only for a used channel in a TV list; radio lists leave that column
    // blank.
    f.tv = !options.radioShown && !f.channel->isFree();
    return true;
}

std::string pid(unsigned value, const ListLineOptions& options) {
    return formatPid(value, true, options.hexPid);
}

// The text of one column of a channel line, at its fixed width.
std::string piece(int column, const LineFacts& f, const ChannelStore& store,
                  const ListLineOptions& options, int number) {
    const ChannelRecord& ch = *f.channel;
    // Satellite columns are blank both for terrestrial or cable transponders and when no satellite
    // record was found.
    const bool satBlanks = f.noSatellite || f.satellite == nullptr;
    switch (column) {
    case ColNumber:
        return formatString("%3d", number);
    case ColName:
        return formatString(" %-20.20s",
                            decodeName(ch.name(), kNameUnits, store.newListFormat).c_str());
    case ColSatNumber:
        return satBlanks
                   ? std::string(4, ' ')
                   : formatString(" %2d ", static_cast<int>(f.transponder.satelliteIndex()) + 1);
    case ColSatName:
        // The blank form keeps the 25-character width of the filled one: 1 + 16 + 1 + 7.
        if (satBlanks)
            return formatString(" %-16.16s %7s", " ", " ");
        return formatString(
            " %-16.16s %7s",
            decodeName(f.satellite->name(), kNameUnits, store.newListFormat).c_str(),
            formatPosition(f.satellite->position()).c_str());
    case ColFrequency:
        return formatString(" %5u", f.transponder.frequency());
    case ColPolarisation:
        return formatString(" %s ",
                            f.noSatellite ? " " : polarisationLetter(f.transponder.polarisation()));
    case ColSymbolRate:
        // Terrestrial lines have no symbol rate; six blanks keep the width of " %5u".
        return f.terrestrial ? std::string(6, ' ')
                             : formatString(" %5u", f.transponder.symbolRate());
    case ColPcrPid:
        return formatString(" %5s", pid(ch.pcrPid(), options).c_str());
    case ColVideoPid:
        return f.tv ? formatString(" %5s", pid(ch.videoPid(), options).c_str())
                    : std::string(6, ' ');
    case ColAudioPid:
        return formatString(" %5s", pid(ch.audioPid(), options).c_str());
    case ColTeletextPid:
        return formatString(" %5s", pid(ch.teletextPid(), options).c_str());
    case ColServiceId:
        return formatString(" %5s", pid(ch.serviceId(), options).c_str());
    default:
        return {};
    }
}

// Strips leading spaces, then the right end with trimRight; an all-blank piece gives an empty
// string.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return trimRight(s.substr(first));
}

} // namespace

std::string listHeaderLine(const ListLineOptions& options) {
    std::string line(kNumberHeader);
    for (int c = 1; c < kColumnCount; ++c) {
        if (selected(options.mask, c))
            line += headerPiece(c, options.lang);
    }
    return line;
}

std::string listDashLine(const ListLineOptions& options) {
    // One dash for each character of the header line, so both have the same length.
    return std::string(listHeaderLine(options).size(), '-');
}

std::string formatListLine(const ChannelStore& store, const ListTables& list,
                           const ListLineOptions& options, int slot, int number) {
    LineFacts f;
    // A slot outside the table gives an empty line.
    if (!factsOf(store, list, options, slot, f))
        return {};
    std::string line;
    for (int c = 0; c < kColumnCount; ++c) {
        if (selected(options.mask, c))
            line += piece(c, f, store, options, number);
    }
    return line;
}

std::vector<std::string> listLineCells(const ChannelStore& store, const ListTables& list,
                                       const ListLineOptions& options, int slot, int number) {
    LineFacts f;
    std::vector<std::string> cells;
    if (!factsOf(store, list, options, slot, f))
        return cells;
    for (int c = 0; c < kColumnCount; ++c) {
        if (!selected(options.mask, c))
            continue;
        if (c == ColSatName) {
            // Name and position are one column on paper but two facts in a table.
            const std::string p = piece(c, f, store, options, number);
            // The piece is a space, a 16-character name, a space and a 7-character position, so
            // the first 17 characters hold the name and the rest the position.
            cells.push_back(trimmed(p.substr(0, 17)));
            cells.push_back(trimmed(p.substr(17)));
            continue;
        }
        cells.push_back(trimmed(piece(c, f, store, options, number)));
    }
    return cells;
}

std::vector<std::string> listHeaderCells(const ListLineOptions& options) {
    std::vector<std::string> cells{std::string(kNumberHeader)};
    for (int c = 1; c < kColumnCount; ++c) {
        if (!selected(options.mask, c))
            continue;
        if (c == ColSatName) {
            // The satellite name column gives two header cells, its own words and "Position", to
            // match its two data cells.
            cells.push_back(trimmed(std::string(headerPiece(c, options.lang))));
            cells.emplace_back("Position");
            continue;
        }
        cells.push_back(trimmed(std::string(headerPiece(c, options.lang))));
    }
    return cells;
}

std::vector<ListLineRow> listLineRows(const ChannelStore& store, const ListRows* rows,
                                      const std::vector<int>* selectedRows) {
    std::vector<ListLineRow> out;
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return out;
    const int start = store.shownSubListStart();
    const int length = store.shownSubListLength();
    // Without a ListRows view, rows map straight onto the shown sub-list: row r is slot start + r.
    const int rowCount = rows != nullptr ? rows->rowCount() : length;
    auto add = [&](int row) {
        if (row < 0 || row >= rowCount)
            return;
        const int slot = rows != nullptr ? rows->slotOf(store, row) : start + row;
        // Rows outside the row count, slots outside the table and free slots produce no entry.
        if (slot < 0 || static_cast<std::size_t>(slot) >= list->channels.size() ||
            list->channels[static_cast<std::size_t>(slot)].isFree())
            return;
        // Numbers count rows from 1; with numbersUnsorted, a positive label from the view is used
        // instead.
        int number = row + 1;
        if (store.numbersUnsorted && rows != nullptr && rows->label(row) > 0)
            number = rows->label(row);
        out.push_back({row, slot, number});
    };
    if (selectedRows != nullptr) {
        // Selected rows are sorted and deduplicated so each is exported once and in list order:
        // {5, 2, 5} gives rows 2 and 5.
        std::vector<int> sorted = *selectedRows;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int r : sorted)
            add(r);
    } else {
        for (int r = 0; r < rowCount; ++r)
            add(r);
    }
    return out;
}

} // namespace cf
