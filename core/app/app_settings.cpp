#include "core/app/app_settings.h"

#include "core/ui/settings_store.h"

#include <cctype>
#include <cstdio>

namespace cf {

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kDirectories = "Directories";
constexpr const char* kSpecial = "Special";

int normalisedComPort(int port) {
    return port >= 2 && port <= 4 ? port : 1;
}

bool startsWithHex(const std::string& text) {
    if (text.size() < 3)
        return false;
    static constexpr char hex[] = "hex";
    for (int i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != hex[i])
            return false;
    }
    return true;
}

std::string capped(std::string text, std::size_t limit) {
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

} // namespace

std::optional<WindowPlacement> parseWindowPlacement(const std::string& text) {
    WindowPlacement p;
    if (std::sscanf(text.c_str(), "%d %d %d %d %d", &p.showState, &p.left, &p.right, &p.top,
                    &p.bottom) != 5)
        return std::nullopt;
    // A rectangle without area would put the window out of reach.
    if (p.right <= p.left || p.bottom <= p.top)
        return std::nullopt;
    return p;
}

std::string formatWindowPlacement(const WindowPlacement& p) {
    return formatString("%d %d %d %d %d", p.showState, p.left, p.right, p.top, p.bottom);
}

ListMasks listMasksFromStored(int listView, int listPrint) {
    auto finish = [](unsigned mask) {
        mask &= kAllColumnsMask;
        if (mask == 0)
            mask = kDefaultColumnMask;
        return mask | 1u;
    };
    ListMasks m;
    m.screen = finish(static_cast<unsigned>(listView));
    m.print = finish(static_cast<unsigned>(listPrint != 0 ? listPrint : listView));
    return m;
}

const char* directoryValueName(Dir d) {
    switch (d) {
    case Dir::Cxf:
        return "CXF";
    case Dir::App:
        return "APP";
    case Dir::Txt:
        return "TXT";
    case Dir::Bin:
        return "BIN";
    case Dir::Cxt:
        return "CXT";
    case Dir::Ttx:
        return "TTX";
    case Dir::Dss:
        return "DSS";
    case Dir::Count:
        break;
    }
    return "";
}

void AppSettings::setDirectory(Dir d, const std::string& path) {
    directory(d) = capped(path, kDirectoryLimit);
}

void AppSettings::setComPort(int port) {
    comPort = normalisedComPort(port);
}

std::string AppSettings::comPortName() const {
    return formatString("COM%d", comPort);
}

int AppSettings::readBoxType(const SettingsStore& store) {
    return store.readInt(kSettings, "BoxType", 0);
}

void AppSettings::read(SettingsStore& store, Lang lang) {
    setComPort(store.readInt(kSettings, "ComPort", 1));
    for (int i = 0; i < 4; ++i) {
        const std::string name = formatString("ComDevice%d", i + 1);
        comDevices[i] = store.readString(kSettings, name, formatString("/dev/ttyS%d", i));
    }
    for (int d = 0; d < static_cast<int>(Dir::Count); ++d)
        setDirectory(static_cast<Dir>(d),
                     store.readString(kDirectories, directoryValueName(static_cast<Dir>(d)), ""));
    // Read here as well as at the first activation: a close after a tool run
    // writes it back and must not blank it.
    autoLoad = capped(store.readString(kDirectories, "AutoLoad", ""), kDirectoryLimit);

    ignoreNames = store.readInt(kSettings, "IgnoreNames", 0);
    ttxControl = store.readInt(kSettings, "TTXcontrol", 0);
    ttxFont = store.readInt(kSettings, "TTXfont", 1);
    sortMainList = store.readInt(kSettings, "SortMainList", 0);
    sortNumbers = store.readInt(kSettings, "SortNumbers", 0);
    redLines = store.readInt(kSettings, "RedLines", 0);
    transferAsk = store.readInt(kSettings, "TransferAsk", 1);
    closeWindow = store.readInt(kSettings, "CloseWindow", 0);
    hexPid = startsWithHex(store.readString(kSettings, "PID", "dec"));
    const std::string_view marker = text(lang, 141);
    const int languageDefault = marker.empty() ? 0 : marker[0] - '0';
    language = store.readInt(kSettings, "Language", languageDefault);
    if (language != 0 && language != 1)
        language = 0;

    if (store.readInt(kSpecial, "Options", 0) == 0)
        store.removeSection(kSpecial);

    const int listView = store.readInt(kSettings, "ListView", 0);
    const int listPrint = store.readInt(kSettings, "ListPrint", 0);
    listMasks = listMasksFromStored(listView, listPrint);
}

void AppSettings::write(SettingsStore& store) const {
    store.writeInt(kSettings, "ComPort", comPort);
    for (int i = 0; i < 4; ++i)
        store.writeString(kSettings, formatString("ComDevice%d", i + 1), comDevices[i]);
    for (int d = 0; d < static_cast<int>(Dir::Count); ++d)
        store.writeString(kDirectories, directoryValueName(static_cast<Dir>(d)), directories[d]);
    store.writeString(kDirectories, "AutoLoad", autoLoad);
    store.writeInt(kSettings, "IgnoreNames", ignoreNames);
    store.writeInt(kSettings, "TTXcontrol", ttxControl);
    store.writeInt(kSettings, "TTXfont", ttxFont);
    store.writeInt(kSettings, "SortMainList", sortMainList);
    store.writeInt(kSettings, "SortNumbers", sortNumbers);
    store.writeInt(kSettings, "RedLines", redLines);
    store.writeInt(kSettings, "TransferAsk", transferAsk);
    store.writeInt(kSettings, "CloseWindow", closeWindow);
    store.writeString(kSettings, "PID", hexPid ? "hex" : "dec");
    store.writeInt(kSettings, "Language", language);
    if (boxType > 0)
        store.writeInt(kSettings, "BoxType", boxType);
}

void AppSettings::applyTo(ViewOptions& options) const {
    options.hexPid = hexPid;
    options.redLines = redLines != 0;
    options.sortMainList = sortMainList != 0;
    options.sortNumbers = sortNumbers != 0;
    options.screenMask = listMasks.screen;
}

} // namespace cf
