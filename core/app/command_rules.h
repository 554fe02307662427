#pragma once
// Which frame commands are enabled and which carry a check or radio mark,
// as pure functions of the program's state.

namespace cf {

struct ChannelStore;

struct UiState {
    bool listLoaded = false;
    bool listModified = false;
    bool mainShown = false;
    bool updateListExists = false;
    bool updateShown = false;
    bool numbersUnsorted = false;
    int selectedCount = 0;
    bool clipboardHasTvFormat = false;
    bool clipboardHasRadioFormat = false;
    bool radioShown = false; // the radio mode of the View menu
    int boxType = 0;
    bool favouritesNotEmpty = false;
    int comPort = 1;
    bool previousSearchExists = false;
    bool listViewExists = true;
    bool toolBarVisible = true;
    bool statusBarVisible = true;
    bool lineTraceOn = false; // the box line is being recorded
    bool canUndo = false;     // the edit history has a step to take back
    bool canRedo = false;     // ... or one to make again
};

// The store's part of the state (loaded, modified, shown lists, sorting,
// favourites, radio mode); the caller adds selection, clipboard and the rest.
UiState uiStateFromStore(const ChannelStore& store);

// Ids without a rule of their own (recent files, unknown ids) are enabled.
[[nodiscard]] bool commandEnabled(int id, const UiState& s);
// True when the command's menu item and toolbar button show a mark.
[[nodiscard]] bool commandChecked(int id, const UiState& s);

} // namespace cf
