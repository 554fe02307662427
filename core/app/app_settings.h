#pragma once
// The frame's persistent settings: read once while the main window is
// constructed, written back when it closes, always in the same order. Each
// value goes through its declaration in setting_declarations.h.

#include "core/app/setting_declarations.h"
#include "core/link/com_ports.h"
#include "core/text/catalogue.h"
#include "core/view/view_options.h"

#include <array>
#include <optional>
#include <string>

namespace cf {

class SettingsStore;

// Placement of the main window: show state and the normal-position rectangle.
struct WindowPlacement {
    static constexpr int ShowNormal = 1;
    static constexpr int ShowMinimized = 2;
    static constexpr int ShowMaximized = 3;

    int showState = ShowNormal;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// "%d %d %d %d %d" = show state, left, right, top, bottom. nullopt when the
// text does not start with five integers or the rectangle is empty.
[[nodiscard]] std::optional<WindowPlacement> parseWindowPlacement(const std::string& text);
std::string formatWindowPlacement(const WindowPlacement& placement);

// The two column masks of the list configuration, after its creation rule:
// a missing or 0 "ListPrint" takes "ListView"; 0 means the defaults; column
// 0 is always on; only the 12 column bits are kept.
struct ListMasks {
    unsigned screen = 0x7FF;
    unsigned print = 0x7FF;
};
inline constexpr unsigned kDefaultColumnMask = 0x7FF;
inline constexpr unsigned kAllColumnsMask = 0xFFF;
ListMasks listMasksFromStored(int listView, int listPrint);

struct AppSettings {
    static constexpr std::size_t kDirectoryLimit = 255;

    int comPort = 1; // 1..4
    ComDevices comDevices = defaultComDevices();
    std::array<std::string, static_cast<int>(Dir::Count)> directories;
    std::string autoLoad;

    int ignoreNames = 0;
    int ttxControl = 0;
    int ttxFont = 1;
    int sortMainList = 0;
    int sortNumbers = 0;
    int redLines = 0;
    int transferAsk = 1;
    int closeWindow = 0;
    bool hexPid = false;
    int language = 0; // 0 English, 1 German; stored and written back only
    int boxType = 0;  // 0 not asked yet, 1 another model, 2 the VESTA S6
    int backupBeforeUpload = 1;
    std::string backupFolder; // empty: the default backups folder

    // "ListView" and "ListPrint" as stored, and the masks made from them.
    int listView = 0;
    int listPrint = 0;
    ListMasks listMasks;

    // Everything the frame reads while it is constructed, in this order:
    // "ComPort", the COM devices, the directories, "AutoLoad", the options of
    // the "Settings" section, "Special"/"Options" (0 deletes "Special"), then
    // "ListView" and "ListPrint". lang is the active text set ("Language"
    // defaults to its string 141).
    void read(SettingsStore& store, Lang lang);

    // What the frame writes when it closes (placement, toolbar and column
    // widths are the frame's own and not written here).
    void write(SettingsStore& store) const;

    // "BoxType" alone, as start-up reads it before the frame exists.
    [[nodiscard]] static int readBoxType(const SettingsStore& store);

    std::string& directory(Dir d) { return directories[static_cast<int>(d)]; }
    const std::string& directory(Dir d) const { return directories[static_cast<int>(d)]; }
    void setDirectory(Dir d, const std::string& path);

    // "COM1".."COM4" and the device path the port is mapped to.
    std::string comPortName() const;
    const std::string& comDevicePath() const { return comDevices[comPort - 1]; }
    void setComPort(int port); // values outside 2..4 select 1

    // The view's copy of the options it paints with.
    void applyTo(ViewOptions& options) const;

    // Where the value of an integer setting is held while the program runs,
    // so a settings page binds its control by the declaration; nullptr for a
    // setting held elsewhere. Values are stored only when the frame closes,
    // with the rules of write().
    int* intField(const IntSetting& setting);
};

} // namespace cf
