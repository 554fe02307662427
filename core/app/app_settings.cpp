/*
 * Reads and writes the frame's settings through one table of bindings, each pairing a reader and a
 * writer for one stored value. read and write walk that table in order and skip absent steps.
 * Value rules sit in the bindings or small helpers: COM ports outside 2 to 4 become 1, folder
 * texts are capped, the PID form is stored as hex or dec, and the language falls back to the
 * active text set. A second table maps integer settings to fields for intField. Window placement
 * parsing and formatting and the column masks also live here.
 */
#include "core/app/app_settings.h"

#include "core/text/message_ids.h"
#include "core/ui/settings_store.h"

#include <array>

#include <cctype>
#include <cstdio>

namespace cf {

namespace {

int normalisedComPort(int port) {
    // Only 2, 3 and 4 are kept; 0, 5 and negative values all become port 1.
    return port >= 2 && port <= 4 ? port : 1;
}

bool startsWithHex(const std::string& text) {
    if (text.size() < 3)
        return false;
    static constexpr char hex[] = "hex";
    for (int i = 0; i < 3; ++i) {
        // The first three characters are compared case-insensitively, so HEX, Hexadecimal and
        // hex12 all count; shorter text is refused before indexing.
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
    // All five integers must be read, in the order state, left, right, top, bottom, the same order
    // formatWindowPlacement writes; four numbers give nothing.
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
        // Unknown bits are dropped first, an empty result falls back to the default mask, and bit
        // 0 is always set. For example, a stored 0 becomes the default mask with bit 0.
        mask &= kAllColumnsMask;
        if (mask == 0)
            mask = kDefaultColumnMask;
        return mask | 1u;
    };
    ListMasks m;
    m.screen = finish(static_cast<unsigned>(listView));
    // A print value of 0 means none was stored, so the print mask follows the screen value.
    m.print = finish(static_cast<unsigned>(listPrint != 0 ? listPrint : listView));
    return m;
}

void AppSettings::setDirectory(Dir d, const std::string& path) {
    directory(d) = capped(path, kDirectoryLimit);
}

void AppSettings::setComPort(int port) {
    comPort = normalisedComPort(port);
}

std::string AppSettings::comPortName() const {
    return cf::comPortName(comPort);
}

int AppSettings::readBoxType(const SettingsStore& store) {
    return readSetting(store, setting::BoxType);
}

namespace {

// One declared setting as the frame reads it at construction and writes it
// at close. A null read or write means the frame does not do that step.
struct Binding {
    // The language argument is used only by the language binding.
    void (*read)(AppSettings&, SettingsStore&, Lang);
    void (*write)(const AppSettings&, SettingsStore&);
};

// Template parameters let each binding be a captureless lambda, which converts to a plain function
// pointer, so the table can be constexpr.
template <const IntSetting& S, int AppSettings::*Field> constexpr Binding plainInt() {
    return {[](AppSettings& a, SettingsStore& store, Lang) { a.*Field = readSetting(store, S); },
            [](const AppSettings& a, SettingsStore& store) { writeSetting(store, S, a.*Field); }};
}

template <std::size_t Port> constexpr Binding comDevice() {
    // Port indexes the ComDevice settings; comDevice<0> to comDevice<3> bind four of them.
    constexpr const TextSetting& s = setting::ComDevice[Port];
    return {[](AppSettings& a, SettingsStore& store, Lang) {
                a.comDevices[Port] = readSetting(store, s);
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, s, a.comDevices[Port]);
            }};
}

template <Dir D> constexpr Binding directory() {
    // Dir's numeric value indexes setting::Directory, so the Dir enumerators must follow that
    // array's order.
    constexpr const TextSetting& s = setting::Directory[static_cast<std::size_t>(D)];
    return {
        [](AppSettings& a, SettingsStore& store, Lang) {
            // Reading goes through setDirectory, so an over-long stored folder is capped.
            a.setDirectory(D, readSetting(store, s));
        },
        [](const AppSettings& a, SettingsStore& store) { writeSetting(store, s, a.directory(D)); }};
}

// In the order of construction and close; the odd rules sit beside their value.
constexpr std::array kBindings{
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                // Reading goes through setComPort, so an out-of-range stored value reads as port
                // 1, and the value written back is already normalised.
                a.setComPort(readSetting(store, setting::ComPort));
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, setting::ComPort, a.comPort);
            }},
    comDevice<0>(),
    comDevice<1>(),
    comDevice<2>(),
    comDevice<3>(),
    directory<Dir::Cxf>(),
    directory<Dir::App>(),
    directory<Dir::Txt>(),
    directory<Dir::Bin>(),
    directory<Dir::Cxt>(),
    directory<Dir::Ttx>(),
    directory<Dir::Dss>(),
    // Read here as well as at the first activation: a close after a tool run
    // writes it back and must not blank it.
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                a.autoLoad =
                    capped(readSetting(store, setting::AutoLoad), AppSettings::kDirectoryLimit);
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, setting::AutoLoad, a.autoLoad);
            }},
    plainInt<setting::IgnoreNames, &AppSettings::ignoreNames>(),
    plainInt<setting::TtxControl, &AppSettings::ttxControl>(),
    plainInt<setting::TtxFont, &AppSettings::ttxFont>(),
    plainInt<setting::SortMainList, &AppSettings::sortMainList>(),
    plainInt<setting::SortNumbers, &AppSettings::sortNumbers>(),
    plainInt<setting::RedLines, &AppSettings::redLines>(),
    plainInt<setting::TransferAsk, &AppSettings::transferAsk>(),
    plainInt<setting::CloseWindow, &AppSettings::closeWindow>(),
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                // Any text that does not start with hex, in any case, reads as decimal.
                a.hexPid = startsWithHex(readSetting(store, setting::Pid));
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, setting::Pid, a.hexPid ? "hex" : "dec");
            }},
    Binding{[](AppSettings& a, SettingsStore& store, Lang lang) {
                // Without a stored value: the number of the active text set.
                const std::string_view marker = text(lang, msg::LanguageNumber);
                // The fallback is the first character of that catalogue text taken as a digit; a
                // text starting with 1 gives 1, and an empty text gives 0.
                const int fallback = marker.empty() ? 0 : marker[0] - '0';
                a.language = readSetting(store, setting::Language, fallback);
                // Only 0 and 1 are kept; any other stored or derived value becomes 0.
                if (a.language != 0 && a.language != 1)
                    a.language = 0;
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, setting::Language, a.language);
            }},
    Binding{[](AppSettings&, SettingsStore& store, Lang) {
                // A SpecialOptions value of 0 removes the whole Special section while reading, and
                // nothing writes it back.
                if (readSetting(store, setting::SpecialOptions) == 0)
                    store.removeSection(std::string(setting::Special));
            },
            nullptr},
    // The list configuration owns writing these two.
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                a.listView = readSetting(store, setting::ListView);
            },
            nullptr},
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                a.listPrint = readSetting(store, setting::ListPrint);
                // This binding runs after ListView's, because the masks need both values; the
                // table order guarantees that.
                a.listMasks = listMasksFromStored(a.listView, a.listPrint);
            },
            nullptr},
    // Start-up reads it before the frame exists (readBoxType); 0 means "not
    // asked yet" and is never stored.
    Binding{nullptr,
            [](const AppSettings& a, SettingsStore& store) {
                if (a.boxType > 0)
                    writeSetting(store, setting::BoxType, a.boxType);
            }},
    plainInt<setting::BackupBeforeUpload, &AppSettings::backupBeforeUpload>(),
    Binding{[](AppSettings& a, SettingsStore& store, Lang) {
                a.backupFolder = readSetting(store, setting::BackupFolder);
            },
            [](const AppSettings& a, SettingsStore& store) {
                writeSetting(store, setting::BackupFolder, a.backupFolder);
            }},
};

struct IntField {
    const IntSetting* setting;
    // A pointer to member, so intField can return the field's address inside any AppSettings
    // object.
    int AppSettings::*field;
};

// Only the integer settings a caller may look up are listed. Each is matched by the address of its
// setting object.
constexpr std::array kIntFields{
    IntField{&setting::ComPort, &AppSettings::comPort},
    IntField{&setting::IgnoreNames, &AppSettings::ignoreNames},
    IntField{&setting::TtxControl, &AppSettings::ttxControl},
    IntField{&setting::TtxFont, &AppSettings::ttxFont},
    IntField{&setting::SortMainList, &AppSettings::sortMainList},
    IntField{&setting::SortNumbers, &AppSettings::sortNumbers},
    IntField{&setting::RedLines, &AppSettings::redLines},
    IntField{&setting::TransferAsk, &AppSettings::transferAsk},
    IntField{&setting::CloseWindow, &AppSettings::closeWindow},
    IntField{&setting::Language, &AppSettings::language},
    IntField{&setting::BoxType, &AppSettings::boxType},
    IntField{&setting::BackupBeforeUpload, &AppSettings::backupBeforeUpload},
};

} // namespace

int* AppSettings::intField(const IntSetting& setting) {
    for (const IntField& f : kIntFields) {
        // Matching is by address, so only the setting objects themselves are found; a copy or any
        // unlisted setting gives null.
        if (f.setting == &setting)
            return &(this->*f.field);
    }
    return nullptr;
}

void AppSettings::read(SettingsStore& store, Lang lang) {
    for (const Binding& b : kBindings) {
        // Bindings without a reader, such as the box type's, are skipped.
        if (b.read != nullptr)
            b.read(*this, store, lang);
    }
}

void AppSettings::write(SettingsStore& store) const {
    for (const Binding& b : kBindings) {
        if (b.write != nullptr)
            b.write(*this, store);
    }
}

void AppSettings::applyTo(ViewOptions& options) const {
    options.hexPid = hexPid;
    options.redLines = redLines != 0;
    options.sortMainList = sortMainList != 0;
    options.sortNumbers = sortNumbers != 0;
    // Only the screen mask reaches the view options; the print mask stays in listMasks.
    options.screenMask = listMasks.screen;
    options.ignoreNames = ignoreNames != 0;
}

} // namespace cf
