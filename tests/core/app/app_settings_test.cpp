/*
 * Checks AppSettings against an in-memory settings store. It covers the exact order of keys read
 * and written, the defaults of an empty store, the ranges stored values are corrected to, and that
 * write() followed by read() keeps every field. A logging store records each access as "r", "w" or
 * "x" plus section and key, so the order can be compared as a plain list. Further tests cover how
 * integer settings are bound to fields through intField, the text form of a window placement, and
 * the rule that turns stored list values into screen and print column masks.
 */
#include "core/app/app_settings.h"
#include "core/ui/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs every access so the read and write order can be checked.
class LoggingSettings : public cf::MemorySettings {
public:
    // Mutable because the read overrides are const but still have to log.
    mutable std::vector<std::string> log;

    // Overriding readInt and readString hides the base's other overloads of those names; the using
    // declarations below bring them back.
    std::optional<int> readInt(const std::string& s, const std::string& n) const override {
        log.push_back("r " + s + "/" + n);
        return MemorySettings::readInt(s, n);
    }
    std::optional<std::string> readString(const std::string& s,
                                          const std::string& n) const override {
        log.push_back("r " + s + "/" + n);
        return MemorySettings::readString(s, n);
    }
    void writeInt(const std::string& s, const std::string& n, int v) override {
        log.push_back("w " + s + "/" + n);
        MemorySettings::writeInt(s, n, v);
    }
    void writeString(const std::string& s, const std::string& n, const std::string& v) override {
        log.push_back("w " + s + "/" + n);
        MemorySettings::writeString(s, n, v);
    }
    void removeSection(const std::string& s) override {
        log.push_back("x " + s);
        MemorySettings::removeSection(s);
    }
    using MemorySettings::readInt;
    using MemorySettings::readString;
};

TEST(AppSettings, ReadsInConstructionOrder) {
    LoggingSettings store;
    cf::AppSettings s;
    s.read(store, cf::Lang::English);
    // BoxType is not in this list, because it is read on its own through readBoxType. "x Special"
    // follows Special/Options because an empty store gives Options as zero, which removes the
    // section.
    const std::vector<std::string> expected{"r Settings/ComPort",
                                            "r Settings/ComDevice1",
                                            "r Settings/ComDevice2",
                                            "r Settings/ComDevice3",
                                            "r Settings/ComDevice4",
                                            "r Directories/CXF",
                                            "r Directories/APP",
                                            "r Directories/TXT",
                                            "r Directories/BIN",
                                            "r Directories/CXT",
                                            "r Directories/TTX",
                                            "r Directories/DSS",
                                            "r Directories/AutoLoad",
                                            "r Settings/IgnoreNames",
                                            "r Settings/TTXcontrol",
                                            "r Settings/TTXfont",
                                            "r Settings/SortMainList",
                                            "r Settings/SortNumbers",
                                            "r Settings/RedLines",
                                            "r Settings/TransferAsk",
                                            "r Settings/CloseWindow",
                                            "r Settings/PID",
                                            "r Settings/Language",
                                            "r Special/Options",
                                            "x Special",
                                            "r Settings/ListView",
                                            "r Settings/ListPrint",
                                            "r Settings/BackupBeforeUpload",
                                            "r Settings/BackupFolder"};
    EXPECT_EQ(store.log, expected);
}

TEST(AppSettings, WritesInCloseOrder) {
    LoggingSettings store;
    cf::AppSettings s;
    s.boxType = 2;
    s.write(store);
    // write() stores neither ListView, ListPrint nor anything in Special. BoxType appears only
    // because boxType is 2.
    const std::vector<std::string> expected{"w Settings/ComPort",
                                            "w Settings/ComDevice1",
                                            "w Settings/ComDevice2",
                                            "w Settings/ComDevice3",
                                            "w Settings/ComDevice4",
                                            "w Directories/CXF",
                                            "w Directories/APP",
                                            "w Directories/TXT",
                                            "w Directories/BIN",
                                            "w Directories/CXT",
                                            "w Directories/TTX",
                                            "w Directories/DSS",
                                            "w Directories/AutoLoad",
                                            "w Settings/IgnoreNames",
                                            "w Settings/TTXcontrol",
                                            "w Settings/TTXfont",
                                            "w Settings/SortMainList",
                                            "w Settings/SortNumbers",
                                            "w Settings/RedLines",
                                            "w Settings/TransferAsk",
                                            "w Settings/CloseWindow",
                                            "w Settings/PID",
                                            "w Settings/Language",
                                            "w Settings/BoxType",
                                            "w Settings/BackupBeforeUpload",
                                            "w Settings/BackupFolder"};
    EXPECT_EQ(store.log, expected);
}

namespace {
// The default devices of the system the tests run on.
#ifdef _WIN32
const cf::ComDevices kDefaults{"COM1", "COM2", "COM3", "COM4"};
#else
// The device used for each port when none is stored.
const cf::ComDevices kDefaults{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
#endif
} // namespace

TEST(AppSettings, DefaultsOfAnEmptyStore) {
    cf::MemorySettings store;
    cf::AppSettings s;
    s.read(store, cf::Lang::English);
    EXPECT_EQ(s.comPort, 1);
    // The port keeps its COM name on every platform, while the device path comes from comDevices.
    EXPECT_EQ(s.comPortName(), "COM1");
    EXPECT_EQ(s.comDevices, kDefaults);
    EXPECT_EQ(s.ttxFont, 1);
    EXPECT_EQ(s.transferAsk, 1);
    EXPECT_EQ(s.ignoreNames + s.ttxControl + s.sortMainList + s.sortNumbers + s.redLines +
                  s.closeWindow,
              0);
    EXPECT_FALSE(s.hexPid);
    EXPECT_EQ(s.language, 0);
    // 0x7FF turns on the low 11 of the 12 column bits.
    EXPECT_EQ(s.listMasks.screen, 0x7FFu);
    EXPECT_EQ(s.listMasks.print, 0x7FFu);

    cf::MemorySettings out;
    s.write(out);
    // An empty store gives decimal PIDs, written back as "dec".
    EXPECT_EQ(out.readString("Settings", "PID", ""), "dec");
    // Box type 0 (never asked) is not stored.
    EXPECT_FALSE(out.readInt("Settings", "BoxType").has_value());
}

TEST(AppSettings, ComPortOutsideTwoToFourBecomesOne) {
    // Anything outside 2..4 reads as 1, and write() stores the corrected value, so 7, 0, -3 and 5
    // all come back as 1.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{
             {7, 1}, {0, 1}, {-3, 1}, {5, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}) {
        cf::MemorySettings store;
        store.writeInt("Settings", "ComPort", stored);
        cf::AppSettings s;
        s.read(store, cf::Lang::English);
        EXPECT_EQ(s.comPort, expected) << stored;
        EXPECT_EQ(s.comPortName(), "COM" + std::to_string(expected));
        cf::MemorySettings out;
        s.write(out);
        EXPECT_EQ(out.readInt("Settings", "ComPort", 0), expected) << stored;
    }
}

TEST(AppSettings, AStoredDeviceMapsOnlyItsPort) {
    // Only ComDevice2 is stored, so the other three keep the platform defaults. comDevicePath uses
    // entry comPort − 1, which is index 1 here.
    cf::MemorySettings store;
    store.writeString("Settings", "ComDevice2", "/dev/ttyUSB1");
    store.writeInt("Settings", "ComPort", 2);
    cf::AppSettings s;
    s.read(store, cf::Lang::English);
    cf::ComDevices expected = kDefaults;
    expected[1] = "/dev/ttyUSB1";
    EXPECT_EQ(s.comDevices, expected);
    EXPECT_EQ(s.comDevicePath(), "/dev/ttyUSB1");
}

TEST(AppSettings, PidHexWhenFirstThreeLettersAreHex) {
    // The first three characters are compared with "hex" ignoring case; a leading space or fewer
    // than three characters means decimal. write() normalises the value to "hex" or "dec".
    const std::vector<std::pair<std::string, bool>> cases{
        {"HEXADECIMAL", true}, {"hex", true},   {"Hexx", true}, {"hEx", true},  {"he", false},
        {"dec", false},        {"xhex", false}, {"", false},    {" hex", false}};
    for (const auto& [stored, hex] : cases) {
        cf::MemorySettings store;
        store.writeString("Settings", "PID", stored);
        cf::AppSettings s;
        s.read(store, cf::Lang::English);
        EXPECT_EQ(s.hexPid, hex) << stored;
        cf::MemorySettings out;
        s.write(out);
        EXPECT_EQ(out.readString("Settings", "PID", ""), hex ? "hex" : "dec") << stored;
    }
}

TEST(AppSettings, LanguageDefaultsToTheTextSetAndOnlyZeroOrOneSurvive) {
    struct Case {
        std::optional<int> stored;
        cf::Lang lang;
        int expected;
    };
    // With nothing stored, the language follows the text set passed to read(). A stored 0 or 1
    // wins over it, and any other stored value gives 0, even for German.
    const std::vector<Case> cases{{std::nullopt, cf::Lang::English, 0},
                                  {std::nullopt, cf::Lang::German, 1},
                                  {1, cf::Lang::English, 1},
                                  {0, cf::Lang::German, 0},
                                  {2, cf::Lang::German, 0},
                                  {-1, cf::Lang::English, 0}};
    for (const auto& c : cases) {
        cf::MemorySettings store;
        if (c.stored)
            store.writeInt("Settings", "Language", *c.stored);
        cf::AppSettings s;
        s.read(store, c.lang);
        EXPECT_EQ(s.language, c.expected) << c.stored.value_or(99);
    }
}

TEST(AppSettings, BoxTypeWrittenOnlyWhenPositive) {
    // A type of zero or below leaves the stored 7 in place rather than overwriting it. readBoxType
    // gives 0 when nothing is stored.
    for (int boxType : {-1, 0, 1, 2}) {
        cf::MemorySettings out;
        out.writeInt("Settings", "BoxType", 7);
        cf::AppSettings s;
        s.boxType = boxType;
        s.write(out);
        EXPECT_EQ(out.readInt("Settings", "BoxType", 0), boxType > 0 ? boxType : 7) << boxType;
    }
    cf::MemorySettings store;
    EXPECT_EQ(cf::AppSettings::readBoxType(store), 0);
    store.writeInt("Settings", "BoxType", 2);
    EXPECT_EQ(cf::AppSettings::readBoxType(store), 2);
}

// A missing or zero Options removes the whole Special section, along with the unrelated Other key;
// a nonzero value keeps it.
TEST(AppSettings, SpecialSectionDeletedWhenOptionsReadsZero) {
    for (std::optional<int> options :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        cf::MemorySettings store;
        if (options)
            store.writeInt("Special", "Options", *options);
        store.writeString("Special", "Other", "x");
        cf::AppSettings s;
        s.read(store, cf::Lang::English);
        const bool kept = options.value_or(0) != 0;
        EXPECT_EQ(store.readString("Special", "Other").has_value(), kept);
    }
}

// Directories read from the store and directories set through setDirectory both keep only their
// first 255 characters; AutoLoad is cut to 255 in the same way.
TEST(AppSettings, DirectoriesAreCappedAt255Characters) {
    cf::MemorySettings store;
    store.writeString("Directories", "TTX", std::string(300, 'd'));
    store.writeString("Directories", "AutoLoad", "/x/" + std::string(300, 'a'));
    cf::AppSettings s;
    s.read(store, cf::Lang::English);
    EXPECT_EQ(s.directory(cf::Dir::Ttx), std::string(255, 'd'));
    EXPECT_EQ(s.autoLoad.size(), 255u);
    s.setDirectory(cf::Dir::Cxf, std::string(256, 'c'));
    EXPECT_EQ(s.directory(cf::Dir::Cxf).size(), 255u);
}

TEST(AppSettings, RoundTripKeepsEveryValue) {
    cf::MemorySettings store;
    // Every field is set away from its default, so a value lost in the round trip would show.
    cf::AppSettings a;
    a.setComPort(3);
    a.comDevices = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/pts/7", "/tmp/box"};
    const char* dirs[] = {"/c", "/a", "/t", "/b", "/x", "/tt", "/d"};
    // Casts 0 to 6 to Dir, so these seven values must all be valid directory kinds.
    for (int d = 0; d < 7; ++d)
        a.setDirectory(static_cast<cf::Dir>(d), dirs[d]);
    a.autoLoad = "/home/u/list.cxf";
    a.ignoreNames = 1;
    a.ttxControl = 2;
    a.ttxFont = 0;
    a.sortMainList = 1;
    a.sortNumbers = 1;
    a.redLines = 1;
    a.transferAsk = 0;
    a.closeWindow = 1;
    a.hexPid = true;
    a.language = 1;
    a.boxType = 1;
    a.write(store);

    cf::AppSettings b;
    b.read(store, cf::Lang::English);
    // read() does not load the box type, so it is fetched separately.
    b.boxType = cf::AppSettings::readBoxType(store);
    EXPECT_EQ(b.comPort, 3);
    // Port 3 selects the third device entry.
    EXPECT_EQ(b.comDevicePath(), "/dev/pts/7");
    EXPECT_EQ(b.comDevices, a.comDevices);
    EXPECT_EQ(b.directories, a.directories);
    EXPECT_EQ(b.autoLoad, a.autoLoad);
    // std::tie compares the eleven fields in one step and prints both tuples on a mismatch.
    EXPECT_EQ(std::tie(b.ignoreNames, b.ttxControl, b.ttxFont, b.sortMainList, b.sortNumbers,
                       b.redLines, b.transferAsk, b.closeWindow, b.hexPid, b.language, b.boxType),
              std::tie(a.ignoreNames, a.ttxControl, a.ttxFont, a.sortMainList, a.sortNumbers,
                       a.redLines, a.transferAsk, a.closeWindow, a.hexPid, a.language, a.boxType));
}

TEST(AppSettings, AFieldBoundByItsDeclarationIsStoredUnderThatDeclaration) {
    // The twelve settings get 2 to 13 in list order, so IgnoreNames holds 3 and BackupBeforeUpload
    // holds 13. Two settings bound to one member would leave the earlier value overwritten.
    const std::vector<const cf::IntSetting*> bound{
        &cf::setting::ComPort,  &cf::setting::IgnoreNames,  &cf::setting::TtxControl,
        &cf::setting::TtxFont,  &cf::setting::SortMainList, &cf::setting::SortNumbers,
        &cf::setting::RedLines, &cf::setting::TransferAsk,  &cf::setting::CloseWindow,
        &cf::setting::Language, &cf::setting::BoxType,      &cf::setting::BackupBeforeUpload};
    cf::AppSettings s;
    // A distinct value per setting shows a field bound to the wrong member.
    int value = 2;
    for (const cf::IntSetting* setting : bound) {
        int* field = s.intField(*setting);
        ASSERT_NE(field, nullptr) << setting->name;
        *field = value++;
    }
    // Port and language have a range of their own; keep them inside it.
    *s.intField(cf::setting::ComPort) = 4;
    *s.intField(cf::setting::Language) = 1;
    cf::MemorySettings store;
    s.write(store);
    value = 2;
    for (const cf::IntSetting* setting : bound) {
        // `value` still moves past port and language, so every other setting is compared with the
        // number it was given.
        const int expected = setting == &cf::setting::ComPort    ? 4
                             : setting == &cf::setting::Language ? 1
                                                                 : value;
        EXPECT_EQ(cf::readSetting(store, *setting), expected) << setting->name;
        ++value;
    }
    // Held by the list configuration and the frame, not here.
    EXPECT_EQ(s.intField(cf::setting::ListView), nullptr);
    EXPECT_EQ(s.intField(cf::setting::StatusBarShown), nullptr);
}

TEST(WindowPlacement, ParseAndFormat) {
    struct Case {
        const char* text;
        std::optional<cf::WindowPlacement> expected;
    };
    // Five integers are needed. Leading spaces and text after the fifth number are ignored, and
    // negative numbers are allowed. A pair such as 100 100 with no width is refused, and so is 80
    // followed by 20.
    const std::vector<Case> cases{
        {"1 10 810 20 620", cf::WindowPlacement{1, 10, 810, 20, 620}},
        {"3 0 1024 0 768", cf::WindowPlacement{3, 0, 1024, 0, 768}},
        {"  2 -5 300 -7 200 trailing", cf::WindowPlacement{2, -5, 300, -7, 200}},
        {"1 10 810 20", std::nullopt},
        {"", std::nullopt},
        {"a b c d e", std::nullopt},
        {"1 100 100 0 50", std::nullopt}, // no width
        {"1 0 50 80 20", std::nullopt},   // bottom above top
    };
    for (const auto& c : cases)
        EXPECT_EQ(cf::parseWindowPlacement(c.text), c.expected) << c.text;

    const cf::WindowPlacement maximised{3, 12, 900, 34, 700};
    // Formatting joins the five numbers with single spaces, and parsing that text gives back the
    // same placement.
    EXPECT_EQ(cf::formatWindowPlacement(maximised), "3 12 900 34 700");
    EXPECT_EQ(cf::parseWindowPlacement(cf::formatWindowPlacement(maximised)), maximised);
}

TEST(ListMasks, CreationRule) {
    struct Case {
        int listView, listPrint;
        unsigned screen, print;
    };
    // Each stored value is cut to its low 12 bits. A screen value of zero becomes 0x7FF; otherwise
    // bit 0 is set. A print value of zero copies the screen mask; otherwise bit 0 is set. So 4
    // gives 5, 0x1F000 cuts to zero and gives 0x7FF, and -1 cuts to 0xFFF.
    const std::vector<Case> cases{
        {0, 0, 0x7FF, 0x7FF},       // nothing stored: defaults for both
        {5, 0, 5, 5},               // print takes the screen selection
        {4, 0, 5, 5},               // column 0 is forced on
        {5, 6, 5, 7},               //
        {0, 6, 0x7FF, 7},           //
        {0xFFF, 0x3, 0xFFF, 3},     //
        {0x1F000, 0, 0x7FF, 0x7FF}, // bits beyond the 12 columns are dropped
        {-1, 0, 0xFFF, 0xFFF},
    };
    for (const auto& c : cases) {
        const auto m = cf::listMasksFromStored(c.listView, c.listPrint);
        EXPECT_EQ(m.screen, c.screen) << c.listView << "/" << c.listPrint;
        EXPECT_EQ(m.print, c.print) << c.listView << "/" << c.listPrint;
    }
    cf::MemorySettings store;
    store.writeInt("Settings", "ListView", 5);
    cf::AppSettings s;
    s.read(store, cf::Lang::English);
    cf::ViewOptions options;
    // applyTo copies the screen mask into the view options. With only ListView stored, as 5, the
    // print mask follows it.
    s.applyTo(options);
    EXPECT_EQ(options.screenMask, 5u);
    EXPECT_EQ(s.listMasks.print, 5u);
}

} // namespace
