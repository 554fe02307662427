// The byte map of the settings pages: what each page reads from and stores
// into the work copy, and that nothing else in the block moves.

#include "core/settings/settings_map.h"

#include "boxsim/box_simulator.h"
#include "core/settings/satellite_choices.h"
#include "core/settings/settings_block.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace cf {
namespace {

using Block = std::vector<std::uint8_t>;

// The stand-in's block: plausible values on the pages, a counting pattern
// everywhere else, so a byte written in the wrong place shows.
Block fixture() {
    // The block is returned by value, so each case's edits never reach the next case's copy.
    return boxsim::defaultSettingsBlock();
}

// Positions follow pageFields order, which is also the order of readPage's values and the number
// storePage returns for a rejected field. Control ids recur across pages (1315 to 1318 sit on both
// General and Other), so the page is needed. A missing id records a failure and returns 0 so the
// test can go on.
std::size_t positionOf(SettingsPageId page, int controlId) {
    const auto fields = pageFields(page);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->controlId == controlId)
            return i;
    ADD_FAILURE() << "no control " << controlId;
    return 0;
}

// Bytes 27 to 77 are left to the activated-satellite table, so no field may use them.
TEST(SettingsMap, EveryFieldFitsTheSmallestBlockAndNoTwoShareAByte) {
    std::set<int> used;
    for (const SettingsField& f : settingsFields()) {
        SCOPED_TRACE(f.controlId);
        EXPECT_TRUE(f.width == 1 || f.width == 2);
        EXPECT_LE(f.offset + f.width, kSettingsMinBytes);
        for (int b = f.offset; b < f.offset + f.width; ++b) {
            EXPECT_TRUE(used.insert(b).second) << "byte " << b << " mapped twice";
            EXPECT_FALSE(b >= 27 && b <= 77) << "byte " << b << " belongs to the satellites";
        }
        // A drop-down's highest stored code is (itemCount - 1) * scale and must fit the width: the
        // time zone stores 48 * 50 = 2400 for item 48, within 0xFFFF. Satellite lists are skipped
        // since their items come from the activated table.
        const int widest = f.width == 1 ? 0xFF : 0xFFFF;
        if (f.editable) {
            EXPECT_LE(f.maximum, widest);
            EXPECT_LT(f.minimum, f.maximum);
            EXPECT_GT(f.maxChars, 0);
        } else if (f.items != ItemKind::Satellite) {
            EXPECT_LE((f.itemCount - 1) * f.scale, widest);
        }
        // Each field needs a label in both languages, and each other list exactly itemCount
        // non-empty texts.
        for (Lang lang : {Lang::English, Lang::German}) {
            EXPECT_FALSE(text(lang, f.labelId).empty());
            if (f.items == ItemKind::Satellite)
                continue;
            const auto items = itemTexts(f, lang);
            ASSERT_EQ(items.size(), static_cast<std::size_t>(f.itemCount));
            for (const auto& item : items)
                EXPECT_FALSE(item.empty());
        }
    }
    // Each page but the satellite list has fields of its own.
    for (int p = 0; p < kSettingsPageCount; ++p)
        EXPECT_EQ(pageFields(static_cast<SettingsPageId>(p)).empty(),
                  static_cast<SettingsPageId>(p) == SettingsPageId::Satellites);
}

// Control 1319 holds 0 to 99; the text joins the field's label with its minimum and maximum.
TEST(SettingsMap, RangeTextNamesTheFieldAndItsRange) {
    const SettingsField& status =
        *pageFields(SettingsPageId::OsdEpg)[positionOf(SettingsPageId::OsdEpg, 1319)];
    EXPECT_EQ(typedRangeText(status, Lang::English),
              "Status Time-out must be a number from 0 to 99.");
    EXPECT_EQ(typedRangeText(status, Lang::German),
              "Statusanzeige muss eine Zahl von 0 bis 99 sein.");
}

// itemIndexFor inverts the code each item stores: time zone items step 50 from "-12.00", so index
// 24, "00.00", stores 1200; control 1320 steps 5, so index 19, "9.5", stores 95. Control 1317
// recurs on Other, where index 40 stores 200.
TEST(SettingsMap, ItemTextsAndTheCodesTheyStand) {
    struct Case {
        SettingsPageId page;
        int control;
        int index;
        const char* english;
        int stored;
    };
    const Case cases[] = {
        {SettingsPageId::General, 1315, 0, "-12.00", 0},
        {SettingsPageId::General, 1315, 23, "-00.30", 1150},
        {SettingsPageId::General, 1315, 24, "00.00", 1200},
        {SettingsPageId::General, 1315, 48, "12.00", 2400},
        {SettingsPageId::General, 1076, 2, "italian", 2},
        {SettingsPageId::OsdEpg, 1320, 1, "0.5", 5},
        {SettingsPageId::OsdEpg, 1320, 19, "9.5", 95},
        {SettingsPageId::OsdEpg, 1320, 20, "10", 100},
        {SettingsPageId::Other, 1317, 40, "20.0", 200},
        {SettingsPageId::Output, 1327, 3, "TV / Cinch", 3},
        {SettingsPageId::Reception, 1328, 3, "Sat A/B 22kHz", 3},
    };
    for (const Case& c : cases) {
        const SettingsField& f = *pageFields(c.page)[positionOf(c.page, c.control)];
        const auto items = itemTexts(f, Lang::English);
        ASSERT_LT(static_cast<std::size_t>(c.index), items.size());
        EXPECT_EQ(items[static_cast<std::size_t>(c.index)], c.english) << c.control;
        EXPECT_EQ(itemIndexFor(f, c.stored), c.index) << c.control;
    }
    // German texts are translations where the English is a word.
    const SettingsField& lang = *pageFields(SettingsPageId::General)[0];
    EXPECT_EQ(itemTexts(lang, Lang::German)[0], "deutsch");
}

// One edit on a page: the only bytes of the block that change.
TEST(SettingsPages, AnEditChangesExactlyItsBytes) {
    struct Case {
        SettingsPageId page;
        int control;
        int index;        // drop-down lists
        const char* text; // editable fields
        std::map<int, std::uint8_t> changed;
    };
    // Two-byte fields store the low byte first: 2400 is 0x0960, so byte 14 gets 0x60 and byte 15
    // 0x09; 12000 typed on 1310 is 0x2EE0 in bytes 81 and 82. A case lists the bytes the edit
    // writes, whether or not the fixture already held that value.
    const Case cases[] = {
        {SettingsPageId::General, 1076, 2, nullptr, {{12, 2}}},
        {SettingsPageId::General, 1315, 0, nullptr, {{14, 0}, {15, 0}}},
        {SettingsPageId::General, 1315, 48, nullptr, {{14, 0x60}, {15, 0x09}}},
        {SettingsPageId::General, 1317, 1, nullptr, {{79, 1}}},
        {SettingsPageId::General, 1316, 28, nullptr, {{98, 28}}},
        {SettingsPageId::General, 1318, 1, nullptr, {{204, 1}}},
        {SettingsPageId::OsdEpg, 1319, -1, "42", {{13, 42}}},
        {SettingsPageId::OsdEpg, 1320, 20, nullptr, {{104, 100}}},
        {SettingsPageId::OsdEpg, 1321, 10, nullptr, {{16, 10}}},
        {SettingsPageId::OsdEpg, 1322, 0, nullptr, {{78, 0}}},
        {SettingsPageId::Reception, 1328, 3, nullptr, {{22, 3}}},
        {SettingsPageId::Output, 1323, 1, nullptr, {{17, 1}}},
        {SettingsPageId::Output, 1324, 1, nullptr, {{18, 1}}},
        {SettingsPageId::Output, 1325, 2, nullptr, {{19, 2}}},
        {SettingsPageId::Output, 1326, 1, nullptr, {{20, 1}}},
        {SettingsPageId::Output, 1327, 3, nullptr, {{21, 3}}},
        {SettingsPageId::Other, 1310, -1, "12000", {{81, 0xE0}, {82, 0x2E}}},
        {SettingsPageId::Other, 1311, -1, "10500", {{89, 0x04}, {90, 0x29}}},
        {SettingsPageId::Other, 1315, -1, "85", {{100, 85}, {101, 0}}},
        {SettingsPageId::Other, 1316, -1, "200", {{102, 200}, {103, 0}}},
        {SettingsPageId::Other, 1312, 0, nullptr, {{203, 0}}},
        {SettingsPageId::Other, 1313, 0, nullptr, {{97, 0}}},
        {SettingsPageId::Other, 1314, 0, nullptr, {{99, 0}}},
        {SettingsPageId::Other, 1317, 40, nullptr, {{201, 200}}},
        {SettingsPageId::Other, 1318, 2, nullptr, {{202, 2}}},
    };
    // storePage on the Reception page needs the satellite values, so every case builds them from
    // the fixture's table with no list loaded, that is for 50 satellites.
    ChannelStore noList;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "page " << static_cast<int>(c.page) << " control " << c.control);
        const Block before = fixture();
        Block work = before;
        const auto choices = receptionChoices(
            noList, activatedSatellites(work, pagesSatelliteCount(noList)), Lang::English);
        std::vector<int> satValues;
        for (const auto& s : choices)
            satValues.push_back(s.value);
        // Only the one control changes, so every other field writes back what it read.
        auto values = readPage(c.page, work, satValues);
        auto& v = values[positionOf(c.page, c.control)];
        if (c.text)
            v.text = c.text;
        else
            v.index = c.index;
        ASSERT_EQ(storePage(c.page, values, work, satValues), -1);
        // Every byte is compared, so a write anywhere outside the case's list fails.
        for (std::size_t i = 0; i < work.size(); ++i) {
            const auto it = c.changed.find(static_cast<int>(i));
            EXPECT_EQ(work[i], it == c.changed.end() ? before[i] : it->second) << "byte " << i;
        }
    }
}

// Byte 12 at 9 reads as index -1 and is left at 9 by the store. Byte 104 at 7 reads as index 1,
// the item for code 5, so storing writes 5. Byte 202 at 77 survives a read and store of the Other
// page.
TEST(SettingsPages, StoredCodesNoItemHasAreKept) {
    Block work = fixture();
    work[12] = 9;   // no fourth language
    work[104] = 7;  // between two items: shows 0.5
    work[202] = 77; // no such remote control setting
    const auto general = readPage(SettingsPageId::General, work);
    EXPECT_EQ(general[positionOf(SettingsPageId::General, 1076)].index, -1);
    ASSERT_EQ(storePage(SettingsPageId::General, general, work), -1);
    EXPECT_EQ(work[12], 9);

    const auto osd = readPage(SettingsPageId::OsdEpg, work);
    EXPECT_EQ(osd[positionOf(SettingsPageId::OsdEpg, 1320)].index, 1);
    ASSERT_EQ(storePage(SettingsPageId::OsdEpg, osd, work), -1);
    EXPECT_EQ(work[104], 5);

    const auto other = readPage(SettingsPageId::Other, work);
    ASSERT_EQ(storePage(SettingsPageId::Other, other, work), -1);
    EXPECT_EQ(work[202], 77);
}

// On a rejection storePage returns the failing field's position and the block stays byte for byte
// as before. Control 1310 accepts 11000 and 12000 and refuses 10999, 12001, letters and an empty
// text; " 7 " with spaces passes. With two bad values one position comes back: 1311 over 1316,
// 1315 over 1316.
TEST(SettingsPages, ATypedValueOutOfRangeKeepsThePageAndStoresNothing) {
    struct Case {
        SettingsPageId page;
        std::vector<std::pair<int, const char*>> typed;
        int failing; // control id of the field that gets the focus, 0: accepted
    };
    const Case cases[] = {
        {SettingsPageId::Other, {{1310, "12001"}}, 1310},
        {SettingsPageId::Other, {{1310, "abc"}}, 1310},
        {SettingsPageId::Other, {{1310, "10999"}}, 1310},
        {SettingsPageId::Other, {{1310, "11000"}}, 0},
        {SettingsPageId::Other, {{1310, "12000"}}, 0},
        {SettingsPageId::Other, {{1311, "11001"}, {1316, "159"}}, 1311},
        {SettingsPageId::Other, {{1315, "101"}, {1316, "201"}}, 1315},
        {SettingsPageId::Other, {{1316, "20x"}}, 1316},
        {SettingsPageId::Other, {{1311, ""}}, 1311},
        {SettingsPageId::OsdEpg, {{1319, "99"}}, 0},
        {SettingsPageId::OsdEpg, {{1319, "100"}}, 1319},
        {SettingsPageId::OsdEpg, {{1319, "-1"}}, 1319},
        {SettingsPageId::OsdEpg, {{1319, " 7 "}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front().second);
        const Block before = fixture();
        Block work = before;
        auto values = readPage(c.page, work);
        for (const auto& [control, typed] : c.typed)
            values[positionOf(c.page, control)].text = typed;
        // A drop-down change on the same page must wait for the checks too.
        for (auto& v : values)
            if (v.index >= 0)
                v.index = 0;
        const int result = storePage(c.page, values, work);
        // 0 in failing means every typed value passes and storePage returns -1.
        if (c.failing == 0) {
            EXPECT_EQ(result, -1);
        } else {
            EXPECT_EQ(result, static_cast<int>(positionOf(c.page, c.failing)));
            // The whole-block compare also covers the drop-down indices set to 0 above.
            EXPECT_EQ(work, before);
        }
    }
}

} // namespace
} // namespace cf
