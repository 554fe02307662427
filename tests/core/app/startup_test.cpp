/*
 * Table-driven tests of startup helpers: parsing a tool switch from the argument text and mapping
 * it to a command, choosing the language from the stored setting or the locale, the recent-file
 * list with its settings storage, and the accelerator table.
 */
#include "core/app/accelerators.h"
#include "core/app/recent_files.h"
#include "core/app/startup.h"
#include "core/base/command_ids.h"
#include "core/model/channel_store.h"
#include "core/ui/settings_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Startup, ToolSwitchIsTheWholeArgumentText) {
    // Only the whole text "-t", "-r", "-a" or "-e" counts; a capital letter, surrounding spaces, a
    // second switch, a missing or doubled dash, or an empty text all give 0.
    const std::vector<std::pair<std::string, char>> cases{
        {"-t", 't'}, {"-r", 'r'},     {"-a", 'a'}, {"-e", 'e'}, {"-T", 0},
        {"-x", 0},   {"-t -r", 0},    {" -t", 0},  {"-t ", 0},  {"t", 0},
        {"--t", 0},  {"list.cxf", 0}, {"", 0},     {"-", 0},    {"/-a", 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cf::parseToolSwitch(text), expected) << "'" << text << "'";
}

TEST(Startup, EachToolSwitchRunsItsCommand) {
    // 'a' parses as a switch but runs no command, the same result as 0 or an unknown letter.
    const std::vector<std::pair<char, int>> cases{{'t', cf::cmd::Teletext},
                                                  {'r', cf::cmd::RemoteControl},
                                                  {'e', cf::cmd::EventInfo},
                                                  {'a', 0},
                                                  {0, 0},
                                                  {'x', 0}};
    for (const auto& [toolSwitch, command] : cases)
        EXPECT_EQ(cf::toolSwitchCommand(toolSwitch), command) << "'" << toolSwitch << "'";
}

TEST(Startup, LanguageFromLanguage1IsExactAndCaseSensitive) {
    using cf::Lang;
    struct Case {
        const char* language1;
        Lang system;
        Lang expected;
    };
    // Only the exact texts "English" and "German" override; case variants, a trailing space, an
    // empty text or another word fall back to the system language.
    const std::vector<Case> cases{
        {"English", Lang::German, Lang::English}, {"German", Lang::English, Lang::German},
        {"english", Lang::German, Lang::German},  {"GERMAN", Lang::English, Lang::English},
        {"", Lang::German, Lang::German},         {"English ", Lang::German, Lang::German},
        {"Deutsch", Lang::English, Lang::English}};
    for (const auto& c : cases)
        EXPECT_EQ(cf::chooseLanguage(c.language1, c.system), c.expected) << c.language1;
}

TEST(Startup, SystemLanguageFromTheLocale) {
    using cf::Lang;
    struct Case {
        const char *all, *messages, *lang;
        Lang expected;
    };
    // The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides: the de_ locales here give
    // German, anything else, including C and an all-empty environment, gives English.
    const std::vector<Case> cases{
        {"", "", "de_DE.UTF-8", Lang::German},
        {"", "", "en_US.UTF-8", Lang::English},
        {"", "", "", Lang::English},
        {"", "de_AT", "en_GB", Lang::German},
        {"", "en_GB", "de_DE", Lang::English},
        {"C.UTF-8", "de_DE", "de_DE", Lang::English}, // LC_ALL wins
        {"de_CH.UTF-8", "", "C", Lang::German},
        {"", "", "dk_DK", Lang::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cf::systemLanguage(c.all, c.messages, c.lang), c.expected)
            << c.all << "|" << c.messages << "|" << c.lang;
}

TEST(RecentFiles, NewestFirstFourEntriesNoDuplicates) {
    cf::RecentFileList list;
    // Five adds keep only the newest four, newest first.
    for (const char* p : {"/a.cxf", "/b.cxf", "/c.cxf", "/d.cxf", "/e.cxf"})
        list.add(p);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/e.cxf", "/d.cxf", "/c.cxf", "/b.cxf"}));
    // Adding an entry that is already present moves it to the front rather than adding it twice.
    list.add("/c.cxf");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/c.cxf", "/e.cxf", "/d.cxf", "/b.cxf"}));
    list.remove("/e.cxf");
    // An empty path is ignored, so removing an entry leaves three.
    list.add("");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/c.cxf", "/d.cxf", "/b.cxf"}));

    cf::MemorySettings store;
    // A stale key beyond the current entries must be erased by save, or a later load would bring
    // it back.
    store.writeString("Recent File List", "File4", "/stale.cxf");
    list.save(store);
    EXPECT_FALSE(store.readString("Recent File List", "File4").has_value());
    cf::RecentFileList again;
    again.load(store);
    EXPECT_EQ(again.entries(), list.entries());

    // Gaps and repeats in the stored list are skipped.
    cf::MemorySettings gappy;
    gappy.writeString("Recent File List", "File1", "/x.cxf");
    gappy.writeString("Recent File List", "File3", "/x.cxf");
    gappy.writeString("Recent File List", "File4", "/y.cxf");
    // Loading replaces what again already held; File2 is missing and the repeat in File3 is
    // dropped, keeping its first place.
    again.load(gappy);
    EXPECT_EQ(again.entries(), (std::vector<std::string>{"/x.cxf", "/y.cxf"}));
}

TEST(Accelerators, BoundKeysOnly) {
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::Open), "Ctrl+O");
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::LoadFromBox), "Ctrl+F9");
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::KeyCut), "Ctrl+X");
    // Quits as on other Linux programs, though the menu shows Alt+F4.
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::Exit), "Ctrl+Q");
    // Shown in their menu texts but not bound to the menu commands.
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::Print), "");
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::Cut), "");
    EXPECT_EQ(cf::acceleratorFor(cf::cmd::Paste), "");
    // Every key is bound once.
    const auto table = cf::accelerators();
    // Pairwise comparison over the whole table, so a key bound to two commands fails on each
    // clashing pair.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            EXPECT_NE(table[i].key, table[j].key);
}

} // namespace
