#pragma once
// Every persistent setting of the program, declared once: section, value
// name, type and default. Whatever reads or writes a setting goes through its
// declaration, so the frame, the Options sheet and later pages agree on the
// name, the type and what a missing value means.

#include "core/link/com_ports.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cf {

class SettingsStore;

struct IntSetting {
    std::string_view section;
    std::string_view name;
    int fallback = 0;
};

struct TextSetting {
    std::string_view section;
    std::string_view name;
    std::string_view fallback;
};

// The stored value, or the declaration's default when there is none.
[[nodiscard]] int readSetting(const SettingsStore& store, const IntSetting& setting);
[[nodiscard]] std::string readSetting(const SettingsStore& store, const TextSetting& setting);
// For a default that is only known at run time ("Language" follows the text set).
[[nodiscard]] int readSetting(const SettingsStore& store, const IntSetting& setting, int fallback);
void writeSetting(SettingsStore& store, const IntSetting& setting, int value);
void writeSetting(SettingsStore& store, const TextSetting& setting, std::string_view value);

// Index of the directories held under "Directories".
enum class Dir { Cxf, App, Txt, Bin, Cxt, Ttx, Dss, Count };

namespace setting {

inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view Directories = "Directories";
inline constexpr std::string_view Special = "Special";
inline constexpr std::string_view ToolBar = "ToolBar";
inline constexpr std::string_view RecentFiles = "Recent File List";

// "Settings": 2, 3 and 4 select that port, every other value COM1.
inline constexpr IntSetting ComPort{Settings, "ComPort", 1};
// The device behind each COM port.
inline constexpr std::array<TextSetting, kComPortCount> ComDevice{{
    {Settings, "ComDevice1", kDefaultComDevices[0]},
    {Settings, "ComDevice2", kDefaultComDevices[1]},
    {Settings, "ComDevice3", kDefaultComDevices[2]},
    {Settings, "ComDevice4", kDefaultComDevices[3]},
}};
inline constexpr IntSetting IgnoreNames{Settings, "IgnoreNames", 0};
inline constexpr IntSetting TtxControl{Settings, "TTXcontrol", 0};
inline constexpr IntSetting TtxFont{Settings, "TTXfont", 1};
inline constexpr IntSetting SortMainList{Settings, "SortMainList", 0};
inline constexpr IntSetting SortNumbers{Settings, "SortNumbers", 0};
inline constexpr IntSetting RedLines{Settings, "RedLines", 0};
inline constexpr IntSetting TransferAsk{Settings, "TransferAsk", 1};
inline constexpr IntSetting CloseWindow{Settings, "CloseWindow", 0};
// Hexadecimal when the first three letters read "hex" in any case.
inline constexpr TextSetting Pid{Settings, "PID", "dec"};
// 0 English, 1 German; a missing value takes the active text set's number.
inline constexpr IntSetting Language{Settings, "Language", 0};
// "English" or "German" picks the interface language; never written.
inline constexpr TextSetting Language1{Settings, "Language1", ""};
// 0 not asked yet, 1 another model, 2 the VESTA S6; written only when positive.
inline constexpr IntSetting BoxType{Settings, "BoxType", 0};
// Main window placement, "show left right top bottom".
inline constexpr TextSetting Window{Settings, "Window", ""};
// Column selections of the screen and of printing and export.
inline constexpr IntSetting ListView{Settings, "ListView", 0};
inline constexpr IntSetting ListPrint{Settings, "ListPrint", 0};
inline constexpr TextSetting RemoteWindow{Settings, "RemoteWindow", ""};
inline constexpr IntSetting NoLimits{Settings, "NoLimits", 0};
// Uploads first save the box's list in the backup folder (empty: the
// program's data folder, ~/.local/share/Chanforge/backups).
inline constexpr IntSetting BackupBeforeUpload{Settings, "BackupBeforeUpload", 1};
inline constexpr TextSetting BackupFolder{Settings, "BackupFolder", ""};

// "Directories": the last folder of each file kind, in Dir order.
inline constexpr std::array<TextSetting, static_cast<std::size_t>(Dir::Count)> Directory{{
    {Directories, "CXF", ""},
    {Directories, "APP", ""},
    {Directories, "TXT", ""},
    {Directories, "BIN", ""},
    {Directories, "CXT", ""},
    {Directories, "TTX", ""},
    {Directories, "DSS", ""},
}};
inline constexpr TextSetting AutoLoad{Directories, "AutoLoad", ""};

// "Special": a 0 here at start deletes the whole section.
inline constexpr IntSetting SpecialOptions{Special, "Options", 0};

// The toolbar's docking state (the toolkit's own bytes, base64) and whether
// the status bar is shown.
inline constexpr TextSetting ToolBarState{ToolBar, "State", ""};
inline constexpr IntSetting StatusBarShown{ToolBar, "StatusBar", 1};

// The recent files of the File menu, newest first; the section is rewritten whole.
inline constexpr std::array<TextSetting, 4> RecentFile{{
    {RecentFiles, "File1", ""},
    {RecentFiles, "File2", ""},
    {RecentFiles, "File3", ""},
    {RecentFiles, "File4", ""},
}};

} // namespace setting
} // namespace cf
