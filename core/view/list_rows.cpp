/*
 * Keeps one RowItem per row of the shown sub-list, holding its number label, its sub-list slot and
 * its cell texts. rebuildList resizes the rows to the sub-list, renumbers on request and fills
 * them. fillRows turns each row's channel, transponder and satellite into texts for the visible
 * columns. slotOf maps a row back to its channel's index in the shown list. Labels and slots are
 * kept apart from the row position, so rows keep their numbers until renumberRows or setLabel
 * changes them.
 */
#include "core/view/list_rows.h"

#include "core/model/text_helpers.h"

#include <algorithm>
#include <cstdio>

namespace cf {

namespace {

const std::string kEmpty;

// Decimal text of the label, e.g. 12 gives "12"; 16 chars hold any int.
std::string labelText(int label) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", label);
    return buf;
}

} // namespace

bool ListRows::rebuildList(ChannelStore& store, bool radio, bool renumber,
                           const ViewOptions& options, const MissingFromUpdate& missingFromUpdate) {
    // Set before the check, so the chosen sub-list is recorded even when nothing is loaded and the
    // call returns false.
    store.radioShown = radio;
    if (!store.listLoaded || store.shownList() == nullptr)
        return false;
    const int n = store.subListLength(radio);
    bool recreated = false;
    // Rows are recreated only when the count differs. With the same count, existing labels and
    // slots stay and only the texts are refilled. The return value is true only after recreation.
    if (n != rowCount()) {
        rows_.clear();
        rows_.reserve(static_cast<std::size_t>(n));
        // A new row has no earlier label, so it starts with its position.
        for (int i = 0; i < n; ++i) {
            rows_.push_back(std::make_unique<RowItem>());
            rows_.back()->subListSlot_ = i;
            setLabel(i, i + 1);
        }
        recreated = true;
    }
    if (renumber)
        renumberRows(store);
    fillRows(store, options, missingFromUpdate);
    return recreated;
}

void ListRows::renumberRows(ChannelStore& store) {
    for (int i = 0; i < rowCount(); ++i)
        setLabel(i, i + 1);
    // Labels match row positions again, so the store's numbersUnsorted flag is cleared.
    store.numbersUnsorted = false;
}

void ListRows::setLabel(int row, int label) {
    if (!validRow(row))
        return;
    RowItem& it = item(row);
    it.label_ = label;
    // Column 0 always mirrors the label; fillOne never touches it, since it starts at column 1.
    it.texts_[0] = labelText(label);
}

// Row i shows sub-list slot i again; the labels are left as they are.
void ListRows::showSlotsInRowOrder() {
    for (int i = 0; i < rowCount(); ++i)
        item(i).subListSlot_ = i;
}

int ListRows::slotOf(const ChannelStore& store, int row) const {
    if (!validRow(row))
        return -1;
    // The row's slot is relative to the shown sub-list; adding the sub-list's start gives the
    // index into the list's channels.
    return store.shownSubListStart() + item(row).subListSlot_;
}

bool ListRows::slotFree(const ChannelStore& store, int row) const {
    const ListTables* list = store.shownList();
    const int slot = slotOf(store, row);
    // An invalid row, a missing list or a slot past the channels all count as free.
    if (list == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= list->channels.size())
        return true;
    return list->channels[static_cast<std::size_t>(slot)].isFree();
}

void ListRows::fillRow(const ChannelStore& store, int row, const ViewOptions& options,
                       const MissingFromUpdate& missingFromUpdate) {
    fillRows(store, row, row, options, missingFromUpdate);
}

void ListRows::fillRows(const ChannelStore& store, const ViewOptions& options,
                        const MissingFromUpdate& missingFromUpdate) {
    fillRows(store, 0, rowCount() - 1, options, missingFromUpdate);
}

void ListRows::fillRows(const ChannelStore& store, int first, int last, const ViewOptions& options,
                        const MissingFromUpdate& missingFromUpdate) {
    const ListTables* list = store.shownList();
    if (list == nullptr)
        return;
    // The visible-column map is rebuilt from screenMask on every fill, so a changed mask shows at
    // the next fill.
    columns_ = VisibleColumns(options.screenMask);
    // Clamped to the existing rows; with no rows, last becomes -1 and the loop runs zero times.
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    const bool updateExists = store.updateList.has_value();
    for (int row = first; row <= last; ++row)
        fillOne(store, *list, updateExists, row, options, missingFromUpdate);
}

void ListRows::fillOne(const ChannelStore& store, const ListTables& list, bool updateExists,
                       int row, const ViewOptions& options,
                       const MissingFromUpdate& missingFromUpdate) {
    RowItem& item = *rows_[static_cast<std::size_t>(row)];
    const int slot = store.shownSubListStart() + item.subListSlot_;

    // Red only when the option is on, an update list exists, the main list is shown, and the
    // callback is set and reports the slot.
    const bool mark = options.redLines && updateExists && store.mainShown() && missingFromUpdate &&
                      missingFromUpdate(slot);
    item.mark = mark ? kMarkRed : 0;
    item.rowIndex = static_cast<std::int16_t>(row);

    const ChannelRecord* ch = static_cast<std::size_t>(slot) < list.channels.size()
                                  ? &list.channels[static_cast<std::size_t>(slot)]
                                  : nullptr;
    // A row without a shown channel keeps its number in column 0 and clears all the other cells.
    if (ch == nullptr || !showsChannel(store, list, *ch)) {
        for (int v = 1; v < kColumnCount; ++v)
            item.texts_[static_cast<std::size_t>(v)].clear();
        return;
    }
    // showsChannel has checked the transponder and, for satellite delivery, the satellite.
    const TransponderRecord& tp = *transponderOf(store, list, *ch);
    // Terrestrial and cable transponders have no satellite, so the satellite number, satellite
    // name and polarisation cells stay empty.
    const bool noSatellite = tp.isTerrestrialOrCable();
    const SatelliteRecord* sat = noSatellite ? nullptr : satelliteOf(store, list, tp);
    const bool hex = options.hexPid;

    for (int v = 1; v < kColumnCount; ++v) {
        std::string& t = item.texts_[static_cast<std::size_t>(v)];
        // Each visible index is mapped back to its logical column; an index past count() gives -1
        // and falls to the default.
        switch (columns_.logical(v)) {
        case ColName:
            t = trimRight(decodeName(ch->name(), kNameUnits, store.newListFormat));
            break;
        case ColSatNumber:
            t = sat ? formatSatelliteNumber(tp.satelliteIndex()) : std::string();
            break;
        case ColSatName:
            t = sat ? decodeName(sat->name(), kNameUnits, store.newListFormat) + " " +
                          formatPosition(sat->position())
                    : std::string();
            break;
        case ColFrequency:
            t = formatPid(tp.frequency(), false, hex);
            break;
        case ColPolarisation:
            t = sat ? polarisationLetter(tp.polarisation()) : "";
            break;
        case ColSymbolRate:
            // A terrestrial transponder shows no symbol rate; cable and satellite ones do.
            t = tp.deliverySystem() == DeliverySystem::Terrestrial
                    ? std::string()
                    : formatPid(tp.symbolRate(), false, hex);
            break;
        case ColPcrPid:
            t = formatPid(ch->pcrPid(), true, hex);
            break;
        case ColVideoPid:
            // The video PID cell stays empty while the radio sub-list is shown.
            t = store.radioShown ? std::string() : formatPid(ch->videoPid(), true, hex);
            break;
        case ColAudioPid:
            t = formatPid(ch->audioPid(), true, hex);
            break;
        case ColTeletextPid:
            t = formatPid(ch->teletextPid(), true, hex);
            break;
        case ColServiceId:
            t = formatPid(ch->serviceId(), true, hex);
            break;
        default: // beyond the visible columns
            t.clear();
            break;
        }
    }
}

// The index is a visible column. Out of range returns the shared static empty string, so the
// returned reference stays valid.
const std::string& ListRows::text(int row, int visibleColumn) const {
    if (!validRow(row) || visibleColumn < 0 || visibleColumn >= kColumnCount)
        return kEmpty;
    return item(row).text(visibleColumn);
}

} // namespace cf
