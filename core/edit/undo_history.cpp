/*
 * Each edit step keeps a whole copy of the store's list fields as a ListSnapshot, together with
 * the ViewPlace the front end hands in. record compares the state before a command with the store
 * after it and pushes a step only when the content differs. travel serves both undo and redo: it
 * pops a step from one stack and pushes the reverse step, built from the current store, onto the
 * other. It then restores the snapshot, has the host rebuild its rows and puts back any unsorted
 * number labels and the selection. undoStepName maps command ids to the step names that record
 * stores.
 */
#include "core/edit/undo_history.h"

#include "core/base/command_ids.h"
#include "core/ui/list_host.h"
#include "core/view/list_rows.h"

#include <utility>

namespace cf {

// Copies the shown sub-list as well, although sameContent ignores it, so that restoreInto can
// bring the view back to it.
ListSnapshot ListSnapshot::of(const ChannelStore& store) {
    ListSnapshot s;
    s.mainList = store.mainList;
    s.channelSlotCount = store.channelSlotCount;
    s.tvSlotCount = store.tvSlotCount;
    s.radioSlotCount = store.radioSlotCount;
    s.transponderCount = store.transponderCount;
    s.satelliteCount = store.satelliteCount;
    s.favouritesWordCount = store.favouritesWordCount;
    s.favourites = store.favourites;
    s.newListFormat = store.newListFormat;
    s.listLoaded = store.listLoaded;
    s.numbersUnsorted = store.numbersUnsorted;
    s.dominantSystem = store.dominantSystem;
    s.shown = store.shown;
    s.radioShown = store.radioShown;
    return s;
}

void ListSnapshot::restoreInto(ChannelStore& store) const {
    store.mainList = mainList;
    store.channelSlotCount = channelSlotCount;
    store.tvSlotCount = tvSlotCount;
    store.radioSlotCount = radioSlotCount;
    store.transponderCount = transponderCount;
    store.satelliteCount = satelliteCount;
    store.favouritesWordCount = favouritesWordCount;
    store.favourites = favourites;
    store.newListFormat = newListFormat;
    store.listLoaded = listLoaded;
    store.numbersUnsorted = numbersUnsorted;
    store.dominantSystem = dominantSystem;
    // The update list may have gone meanwhile; show the main list then.
    store.shown = shown == ShownList::Update && !store.updateList ? ShownList::Main : shown;
    // A snapshot taken while the main list was shown but held no tables would otherwise point the
    // view at a list that does not exist; showing nothing is the only consistent choice then.
    if (!mainList && store.shown == ShownList::Main)
        store.shown = ShownList::None;
    store.radioShown = radioShown;
}

// Leaves out shown and radioShown, so a command that only switches the view is never recorded as a
// step.
bool ListSnapshot::sameContent(const ListSnapshot& o) const {
    return mainList == o.mainList && channelSlotCount == o.channelSlotCount &&
           tvSlotCount == o.tvSlotCount && radioSlotCount == o.radioSlotCount &&
           transponderCount == o.transponderCount && satelliteCount == o.satelliteCount &&
           favouritesWordCount == o.favouritesWordCount && favourites == o.favourites &&
           newListFormat == o.newListFormat && listLoaded == o.listLoaded &&
           numbersUnsorted == o.numbersUnsorted && dominantSystem == o.dominantSystem;
}

// Unlike sameContent, this also ignores listLoaded, numbersUnsorted and dominantSystem, because
// none of them is written to the list file.
bool ListSnapshot::sameFileContent(const ChannelStore& s) const {
    return mainList == s.mainList && channelSlotCount == s.channelSlotCount &&
           tvSlotCount == s.tvSlotCount && radioSlotCount == s.radioSlotCount &&
           transponderCount == s.transponderCount && satelliteCount == s.satelliteCount &&
           favouritesWordCount == s.favouritesWordCount && favourites == s.favourites &&
           newListFormat == s.newListFormat;
}

void UndoHistory::clear() {
    undo_.clear();
    redo_.clear();
    // The restored place belongs to the forgotten history, so it is reset with the steps.
    restored_ = {};
}

// Empty whenever the numbers are sorted or there are no rows; otherwise it holds one label per row
// in row order, which travel later checks against the row count.
std::vector<int> UndoHistory::unsortedLabels(const ChannelStore& store, const ListRows* rows) {
    std::vector<int> labels;
    if (!store.numbersUnsorted || !rows)
        return labels;
    labels.reserve(static_cast<std::size_t>(rows->rowCount()));
    for (int r = 0; r < rows->rowCount(); ++r)
        labels.push_back(rows->label(r));
    return labels;
}

bool UndoHistory::record(const ChannelStore& store, ListSnapshot before, ViewPlace placeBefore,
                         ViewPlace placeAfter, int name) {
    // A command that left the content unchanged keeps the redo steps.
    if (before.sameContent(ListSnapshot::of(store)))
        return false;
    // A general change that also sorted numbers which had been unsorted is named as a renumbering.
    if (name == undostep::Change && before.numbersUnsorted && !store.numbersUnsorted)
        name = undostep::Renumber;
    // Redo steps are dropped only once a real step is kept, since a new edit makes them
    // unreachable.
    redo_.clear();
    undo_.push_back(Step{name, std::move(before), std::move(placeBefore), store.shown,
                         store.radioShown, std::move(placeAfter)});
    // This caps the history at kMaxSteps; for example, the 101st step drops the oldest one.
    if (undo_.size() > kMaxSteps)
        undo_.erase(undo_.begin());
    return true;
}

bool UndoHistory::travel(std::vector<Step>& from, std::vector<Step>& to, ChannelStore& store,
                         ListHost& host) {
    if (from.empty())
        return false;
    // Gestures are cancelled before the store changes under them.
    host.cancelGestures();
    Step step = std::move(from.back());
    from.pop_back();
    // The way back shows the list where this step's other end was shown.
    ListSnapshot here = ListSnapshot::of(store);
    here.shown = step.otherShown;
    here.radioShown = step.otherRadio;
    to.push_back(Step{step.name, std::move(here), step.otherPlace, step.state.shown,
                      step.state.radioShown, step.place});
    step.state.restoreInto(store);
    // This is read before listReplaced because the rebuild renumbers the rows. The flag is set
    // back afterwards only when the saved labels could be applied.
    const bool unsorted = store.numbersUnsorted;
    restored_ = step.place;

    host.listReplaced(); // rebuilds the rows, renumbered
    if (ListRows* rows = host.shownRows();
        rows && unsorted && static_cast<int>(step.place.labels.size()) == rows->rowCount()) {
        for (int r = 0; r < rows->rowCount(); ++r)
            rows->setLabel(r, step.place.labels[static_cast<std::size_t>(r)]);
        store.numbersUnsorted = true;
        // With zero rows there is no range to report.
        if (rows->rowCount() > 0)
            host.rowsChanged(0, rows->rowCount() - 1);
    }
    host.selectRows(step.place.selection, step.place.current);
    host.documentChanged();
    return true;
}

bool UndoHistory::undo(ChannelStore& store, ListHost& host) {
    return travel(undo_, redo_, store, host);
}

bool UndoHistory::redo(ChannelStore& store, ListHost& host) {
    return travel(redo_, undo_, store, host);
}

int undoStepName(int commandId) {
    namespace c = cmd;
    switch (commandId) {
    // -1 marks undo and redo themselves, so they never become a step.
    case c::Undo:
    case c::Redo:
        return -1;
    // 0 marks commands that load a list. Per the header, they start a new history.
    case c::Open:
        return 0;
    case c::Cut:
    case c::KeyCut:
        return 61810;
    case c::Paste:
    case c::KeyPaste:
        return 61811;
    case c::PasteDirect:
    case c::KeyPasteDirect:
        return 61812;
    case c::Delete:
    case c::KeyDelete:
    case c::DeleteChannel:
        return 61813;
    case c::SortSelection:
        return 61814;
    case c::EditChannel:
    case c::KeyEnter:
        return 61815;
    case c::NewChannel:
        return 61816;
    case c::TransponderList:
    case c::RowTransponderList:
        return 61817;
    case c::SatelliteList:
        return 61818;
    case c::FindDuplicates:
        return 61819;
    case c::FavoriteList:
        return 61820;
    case c::ImportDvb:
        return 61821;
    case c::LoadFromBox:
        return 61822;
    case c::ShowDifferencesName:
    case c::ShowDifferencesFrequency:
        return 61823;
    case c::OrderLikeUpdate:
        return 61824;
    case c::ImportCsv:
        return 61825;
    case c::MoveChannels:
    case c::DragMove:
    case c::PickRow:
        return undostep::Move;
    case c::HeaderSort:
        return undostep::SortByColumn;
    case c::SwapChannels:
        return undostep::Swap;
    default:
        // The recent-file commands occupy four consecutive ids from RecentFileFirst, and they load
        // a list just as Open does.
        if (commandId >= c::RecentFileFirst && commandId < c::RecentFileFirst + 4)
            return 0;
        return undostep::Change;
    }
}

} // namespace cf
