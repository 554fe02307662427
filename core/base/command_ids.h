#pragma once
// Command numbers shared by menus, toolbar, accelerators and the string table
// (a command's status-bar prompt and tool tip have the command's number).

namespace cf::cmd {

// File
inline constexpr int Open = 32789;
inline constexpr int Save = 32790;
inline constexpr int SaveAs = 32791;
inline constexpr int OpenUpdate = 32822;
inline constexpr int Export = 32826;
inline constexpr int ImportDvb = 32843;
inline constexpr int ImportCsv = 62001;
inline constexpr int Print = 32837;
inline constexpr int Exit = 57665;
inline constexpr int RecentFileFirst = 57616; // four entries

// Edit
inline constexpr int Cut = 32809;
inline constexpr int Copy = 32810;
inline constexpr int Paste = 32811;
inline constexpr int PasteDirect = 32812;
inline constexpr int Delete = 32800;
inline constexpr int SelectAll = 32856;
inline constexpr int FindName = 32819;
inline constexpr int FindFrequency = 32946;
inline constexpr int FindNext = 32820;
inline constexpr int SortSelection = 32855;
inline constexpr int FindDuplicates = 32937;
// Puts the main list's shown sub-list into the update list's order.
inline constexpr int OrderLikeUpdate = 62000;
// The list check; its number lies among the check's own texts, where its
// prompt is.
inline constexpr int CheckList = 61700;
// Undo and redo; their numbers lie among the history's own texts.
inline constexpr int Undo = 61800;
inline constexpr int Redo = 61801;

// Serial
inline constexpr int LoadFromBox = 32815;
inline constexpr int SendToBox = 32802;
inline constexpr int Teletext = 32875;
inline constexpr int RemoteControl = 32804;
inline constexpr int SystemSettings = 32951;
inline constexpr int SoftwareUpdate = 32840;
inline constexpr int Com1 = 32805;
inline constexpr int Com2 = 32806;
inline constexpr int Com3 = 32841;
inline constexpr int Com4 = 32842;
inline constexpr int ComPortDevices = 33001; // device path of each COM port (Linux)
inline constexpr int EventInfo = 33002;      // the "-e" start-up tool; no menu entry
// Marks the differences of the shown update list again; run by the list
// switches, carried out by the update-list feature. No menu entry.
inline constexpr int MarkDifferences = 33003;

// View
inline constexpr int Tv = 32795;
inline constexpr int Radio = 32796;
inline constexpr int MainList = 32823;
inline constexpr int UpdateList = 32825;
inline constexpr int ToolBar = 59392;
inline constexpr int StatusBar = 59393;

// Options / lists
inline constexpr int FavoriteList = 32952;
inline constexpr int TransponderList = 32950;
inline constexpr int SatelliteList = 32832;
inline constexpr int ConfigureScreen = 32834;
inline constexpr int ConfigurePrinter = 32852;
inline constexpr int Options = 32831;
inline constexpr int DefaultColumnWidths = 32935;
// Records the box line in a file (checked while a trace runs).
inline constexpr int TraceLine = 61610;

// Help
inline constexpr int HelpContents = 32807;
inline constexpr int BoxSoftwareVersion = 32854;
inline constexpr int About = 57664;

// Keyboard-only frame commands
inline constexpr int KeyDelete = 32925;
inline constexpr int KeyCut = 32926;
inline constexpr int KeyPaste = 32927;
inline constexpr int KeyPasteDirect = 32928;

// List view row commands (context menu 136, keys)
inline constexpr int EditChannel = 32801;
inline constexpr int NewChannel = 32797;
inline constexpr int DeleteChannel = 32818;
inline constexpr int SwitchToChannel = 32803;
inline constexpr int MoveChannels = 32849;
inline constexpr int SwapChannels = 32850;
inline constexpr int RowTransponderList = 32933;
inline constexpr int ShowDifferencesName = 32829;
inline constexpr int ShowDifferencesFrequency = 32830;
inline constexpr int KeyEnter = 32845;
inline constexpr int KeyCtrlEnter = 32844;

// Gestures of the list view; no menu entry. Each runs as a command of its
// own, so that each is one step of the edit history.
inline constexpr int HeaderSort = 33004; // a click on a column header sorts the sub-list
inline constexpr int DragMove = 33005;   // a row dragged onto another row
inline constexpr int PickRow = 33006;    // the click that ends "Move channels" / "Swap channels"

} // namespace cf::cmd
