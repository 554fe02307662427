/*
 * Tests the options dialog's rules. One test decides which views need refreshing after settings
 * change, given which lists exist and which one is shown. Others cover how check boxes map to
 * stored integers, including inverted boxes and the box type, and the length limit on the
 * auto-load path. The last checks that every dialog text exists in English and German.
 */
#include "core/app/options_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cf::AppSettings;
using cf::OptionsContext;
using cf::OptionsRefresh;

// One change applied to default settings, the list context it happens in, and the refresh result
// expected for it.
struct RefreshCase {
    const char* what;
    void (*change)(AppSettings&);
    OptionsContext context;
    OptionsRefresh expected;
};

constexpr OptionsContext kMainOnly{false, true, false};
constexpr OptionsContext kMainWithUpdate{true, true, false};
constexpr OptionsContext kUpdateShown{true, false, true};

// Per the cases, the first refresh flag follows the PID base in every context. It follows red
// lines only when the main list is shown beside an update list. The second flag follows ignoring
// names only while the update list is shown. Sorting, transfers, window, box type and auto-load
// path never ask for a refresh.
TEST(OptionsRules, RefreshFollowsWhatChangedAndWhatIsShown) {
    const RefreshCase cases[] = {
        {"nothing changed", [](AppSettings&) {}, kMainWithUpdate, {false, false}},
        {"PID base, main list", [](AppSettings& a) { a.hexPid = true; }, kMainOnly, {true, false}},
        {"PID base, update list",
         [](AppSettings& a) { a.hexPid = true; },
         kUpdateShown,
         {true, false}},
        {"red lines without an update list",
         [](AppSettings& a) { a.redLines = 1; },
         kMainOnly,
         {false, false}},
        {"red lines, main list beside an update list",
         [](AppSettings& a) { a.redLines = 1; },
         kMainWithUpdate,
         {true, false}},
        {"red lines while the update list is shown",
         [](AppSettings& a) { a.redLines = 1; },
         kUpdateShown,
         {false, false}},
        {"ignore names while the update list is shown",
         [](AppSettings& a) { a.ignoreNames = 1; },
         kUpdateShown,
         {false, true}},
        {"ignore names, main list shown",
         [](AppSettings& a) { a.ignoreNames = 1; },
         kMainWithUpdate,
         {false, false}},
        {"sorting, transfers, window and box type",
         [](AppSettings& a) {
             a.sortMainList = 1;
             a.sortNumbers = 1;
             a.transferAsk = 0;
             a.closeWindow = 1;
             a.boxType = 2;
             a.autoLoad = "x.cxf";
         },
         kMainWithUpdate,
         {false, false}},
        {"PID base and ignore names together",
         [](AppSettings& a) {
             a.hexPid = true;
             a.ignoreNames = 1;
         },
         kUpdateShown,
         {true, true}},
    };
    for (const RefreshCase& c : cases) {
        AppSettings before;
        // after starts as a copy of the defaults, so only the case's change tells the two apart.
        AppSettings after = before;
        c.change(after);
        EXPECT_EQ(cf::optionsRefresh(before, after, c.context), c.expected) << c.what;
        // Changing back is a change as well.
        EXPECT_EQ(cf::optionsRefresh(after, before, c.context), c.expected) << c.what << " (back)";
    }
}

// optionChecked and optionValue must be inverses on 0 and 1. An inverted box shows as checked when
// the stored value is 0.
TEST(OptionsRules, CheckBoxesMapToStoredValues) {
    const cf::OptionCheck plain{&cf::setting::SortMainList, false};
    const cf::OptionCheck inverted{&cf::setting::SortNumbers, true};
    struct Case {
        cf::OptionCheck check;
        int value;
        bool checked;
    };
    const Case cases[] = {
        {plain, 0, false}, {plain, 1, true}, {inverted, 0, true}, {inverted, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(cf::optionChecked(c.check, c.value), c.checked) << c.check.setting->name;
        EXPECT_EQ(cf::optionValue(c.check, c.checked), c.value) << c.check.setting->name;
    }
    // Any non-zero stored value shows as set.
    EXPECT_TRUE(cf::optionChecked(plain, 7));
    EXPECT_FALSE(cf::optionChecked(inverted, 7));

    // Only box type 2 shows as checked. Unchecking stores 1, so the dialog never writes 0.
    EXPECT_FALSE(cf::boxTypeChecked(0));
    EXPECT_FALSE(cf::boxTypeChecked(1));
    EXPECT_TRUE(cf::boxTypeChecked(2));
    EXPECT_EQ(cf::boxTypeFromCheck(true), 2);
    EXPECT_EQ(cf::boxTypeFromCheck(false), 1);
}

// The limit counts characters, not bytes. kAutoLoadLimit two-byte characters pass, and one more
// character over it is refused, as is a plain-letter path one longer than the limit. An empty path
// is accepted, and a refusal carries the German text.
TEST(OptionsRules, AutoLoadPathIsRefusedBeyondTheLimit) {
    struct Case {
        std::string path;
        bool refused;
    };
    const std::string umlaut = "\xc3\xa4"; // one character, two bytes
    std::string umlauts;
    for (int i = 0; i < cf::kAutoLoadLimit; ++i)
        umlauts += umlaut;
    const Case cases[] = {
        {"", false},
        {std::string(cf::kAutoLoadLimit, 'a'), false},
        {std::string(cf::kAutoLoadLimit + 1, 'a'), true},
        {umlauts, false},
        {umlauts + "a", true},
    };
    for (const Case& c : cases) {
        const auto refusal = cf::autoLoadRefusal(c.path, cf::Lang::German);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.path.size();
        if (refusal) {
            EXPECT_EQ(refusal->text, "Bitte geben Sie nicht mehr als 250 Zeichen ein.");
        }
    }
}

// Covers every enum value from Caption to Cancel by integer. The English caption is checked to
// read "Optionen" as well.
TEST(OptionsRules, EveryTextExistsInBothLanguages) {
    for (int id = static_cast<int>(cf::OptionsText::Caption);
         id <= static_cast<int>(cf::OptionsText::Cancel); ++id) {
        EXPECT_FALSE(cf::optionsText(cf::Lang::English, cf::OptionsText(id)).empty()) << id;
        EXPECT_FALSE(cf::optionsText(cf::Lang::German, cf::OptionsText(id)).empty()) << id;
    }
    EXPECT_EQ(cf::optionsText(cf::Lang::English, cf::OptionsText::Caption), "Optionen");
}

} // namespace
