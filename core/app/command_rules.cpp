/*
 * Derives menu and toolbar state from a UiState snapshot. uiStateFromStore copies the store's
 * part, and the caller fills in selection, clipboard and the rest. commandEnabled and
 * commandChecked then map a command id to a flag, each through one switch. Neither function reads
 * the store, so they reflect it only as of the snapshot.
 */
#include "core/app/command_rules.h"

#include "core/base/command_ids.h"
#include "core/model/channel_store.h"

namespace cf {

UiState uiStateFromStore(const ChannelStore& store) {
    UiState s;
    s.listLoaded = store.listLoaded;
    s.listModified = store.listModified;
    s.mainShown = store.mainShown();
    s.updateListExists = store.updateList.has_value();
    s.updateShown = store.updateShown();
    s.numbersUnsorted = store.numbersUnsorted;
    s.radioShown = store.radioShown;
    // Counts as non-empty only when the favourites exist, hold entries and favouritesWordCount is
    // positive; if any of these fails, the favourite list command is disabled.
    s.favouritesNotEmpty =
        store.favourites.has_value() && !store.favourites->empty() && store.favouritesWordCount > 0;
    return s;
}

bool commandEnabled(int id, const UiState& s) {
    const bool loaded = s.listLoaded;
    const bool sorted = !s.numbersUnsorted;
    // Cut and Delete need the main list shown, numbers sorted and at least one selected row.
    const bool cutRule = loaded && s.mainShown && sorted && s.selectedCount >= 1;
    const bool clipboardFits = s.radioShown ? s.clipboardHasRadioFormat : s.clipboardHasTvFormat;
    // Paste additionally needs exactly one selected row and clipboard data in the format of the
    // shown mode. For example, in radio mode with only TV data on the clipboard, both paste
    // commands are disabled.
    const bool pasteRule = loaded && s.mainShown && sorted && s.selectedCount == 1 && clipboardFits;

    switch (id) {
    case cmd::Save:
        return s.listModified;
    case cmd::SaveAs:
    case cmd::OpenUpdate:
    case cmd::Export:
    case cmd::Print:
    case cmd::SelectAll:
    case cmd::FindName:
    case cmd::FindFrequency:
    case cmd::FindDuplicates:
    case cmd::CheckList:
        return loaded;
    case cmd::Undo:
        return s.canUndo;
    case cmd::Redo:
        return s.canRedo;
    case cmd::ImportDvb:
        return loaded && !s.updateShown;
    case cmd::ImportCsv:
        return loaded && s.mainShown;
    case cmd::OrderLikeUpdate:
        return loaded && s.updateListExists;
    case cmd::Cut:
    case cmd::Delete:
        return cutRule;
    case cmd::Copy:
        return loaded && s.selectedCount >= 1;
    case cmd::Paste:
    case cmd::PasteDirect:
        return pasteRule;
    case cmd::FindNext:
        return s.previousSearchExists;
    case cmd::SortSelection:
        return loaded && s.listViewExists && sorted && s.selectedCount >= 2;
    case cmd::SendToBox:
    case cmd::TransponderList:
    case cmd::SatelliteList:
        return loaded && s.mainShown;
    case cmd::SystemSettings:
        // Enabled for every box type except 2.
        return s.boxType != 2;
    case cmd::MainList:
    case cmd::UpdateList:
        // Switching between the two lists depends only on an update list existing, not on a list
        // being loaded.
        return s.updateListExists;
    case cmd::FavoriteList:
        return loaded && s.favouritesNotEmpty && s.mainShown;
    default:
        return true;
    }
}

bool commandChecked(int id, const UiState& s) {
    switch (id) {
    case cmd::Com1:
        return s.comPort == 1;
    case cmd::Com2:
        return s.comPort == 2;
    case cmd::Com3:
        return s.comPort == 3;
    case cmd::Com4:
        return s.comPort == 4;
    case cmd::Tv:
        return !s.radioShown;
    case cmd::Radio:
        return s.radioShown;
    case cmd::MainList:
        // Without an update list the entry is disabled but still marked.
        return !s.updateListExists || s.mainShown;
    case cmd::UpdateList:
        return s.updateListExists && s.updateShown;
    case cmd::ToolBar:
        return s.toolBarVisible;
    case cmd::StatusBar:
        return s.statusBarVisible;
    case cmd::TraceLine:
        return s.lineTraceOn;
    default:
        // Commands without a mark rule show no mark.
        return false;
    }
}

} // namespace cf
