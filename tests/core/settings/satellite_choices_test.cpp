// Satellite texts of the Reception and Satellite Systems pages and the
// activated-satellites table at bytes 27..77.

#include "core/settings/satellite_choices.h"

#include "boxsim/box_simulator.h"
#include "core/model/text_helpers.h"
#include "core/settings/settings_map.h"

#include <gtest/gtest.h>

#include <numeric>

namespace cf {
namespace {

// A loaded list of three satellites; the second is vacant.
ChannelStore storeWithSatellites() {
    // satelliteCount matches the three entries sized below, so numbers 0 to 2 are looked up in the
    // list and higher numbers are not.
    ChannelStore store;
    store.listLoaded = true;
    store.newListFormat = true;
    store.satelliteCount = 3;
    store.mainList.emplace();
    store.shown = ShownList::Main;
    store.mainList->satellites.resize(3);
    encodeName("Astra 19.2E", store.mainList->satellites[0].name(), true);
    // Entry 1 gets no name, only the vacant flag, which yields the "<unused>" and "(new)" texts
    // below.
    store.mainList->satellites[1].setVacant(true);
    encodeName("Hotbird", store.mainList->satellites[2].name(), true);
    return store;
}

// Numbers are zero-based and texts one-based: with no list, number 49 reads "Satellit 50" in
// German. A vacant entry reads "2 <unused>" in the reception and all-satellite lists but
// "Satellite 2 (new)" in the activated table.
TEST(SatelliteTexts, FromTheLoadedListOrNumbered) {
    const ChannelStore none;
    const ChannelStore loaded = storeWithSatellites();
    struct Case {
        const ChannelStore* store;
        int n;
        SatelliteTextUse use;
        Lang lang;
        const char* expected;
    };
    const Case cases[] = {
        {&none, 0, SatelliteTextUse::AllOrReception, Lang::English, "Satellite 1"},
        {&none, 49, SatelliteTextUse::Activated, Lang::German, "Satellit 50"},
        {&loaded, 0, SatelliteTextUse::AllOrReception, Lang::English, "Astra 19.2E"},
        {&loaded, 2, SatelliteTextUse::Activated, Lang::English, "Hotbird"},
        {&loaded, 1, SatelliteTextUse::AllOrReception, Lang::English, "2 <unused>"},
        {&loaded, 1, SatelliteTextUse::AllOrReception, Lang::German, "2 <ungenutzt>"},
        {&loaded, 1, SatelliteTextUse::Activated, Lang::English, "Satellite 2 (new)"},
        // A number the table does not have is never looked up.
        {&loaded, 7, SatelliteTextUse::Activated, Lang::German, "Satellit 8 (neu)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(satelliteText(*c.store, c.n, c.use, c.lang), c.expected);
    // With no list loaded the pages offer 50 satellites.
    EXPECT_EQ(pagesSatelliteCount(none), 50);
}

TEST(ActivatedSatellites, TableEndsAtTheMarkerTheCountOrByte77) {
    // Filling with 5 makes every byte past the table look like an entry, so only the marker, the
    // count or the byte-77 limit can end the read.
    std::vector<std::uint8_t> block(512, 5);
    block[27] = 4;
    block[28] = 0;
    // 0xFF ends the table after bytes 27 and 28; a count of 1 cuts it to {4}, and a count of 0
    // reads nothing.
    block[29] = 0xFF;
    EXPECT_EQ(activatedSatellites(block, 50), (std::vector<int>{4, 0}));
    EXPECT_EQ(activatedSatellites(block, 1), (std::vector<int>{4}));
    EXPECT_TRUE(activatedSatellites(block, 0).empty());
    // With no marker, bytes 27 through 77 give 51 entries although the count allows 200.
    block[29] = 9;
    // No marker and many satellites: the table stops before byte 78.
    EXPECT_EQ(activatedSatellites(block, 200).size(), 51u);
    // A block too short for the table yields what it holds.
    EXPECT_EQ(activatedSatellites(std::span(block).first(29), 50), (std::vector<int>{4, 0}));
}

// activateSatellite refuses a satellite already listed and appends a new one; deactivateSatellite
// refuses -1 and unlisted numbers, and keeps the order of the rest.
TEST(ActivatedSatellites, AddAndRemove) {
    std::vector<int> list{3, 1};
    EXPECT_FALSE(activateSatellite(list, 1));
    EXPECT_TRUE(activateSatellite(list, 0));
    EXPECT_EQ(list, (std::vector<int>{3, 1, 0}));
    EXPECT_FALSE(deactivateSatellite(list, -1)); // nothing selected
    EXPECT_FALSE(deactivateSatellite(list, 7));
    EXPECT_TRUE(deactivateSatellite(list, 3));
    EXPECT_EQ(list, (std::vector<int>{1, 0}));

    // 51 entries fill bytes 27 to 77, so one more is refused.
    std::vector<int> full(51);
    std::iota(full.begin(), full.end(), 0);
    EXPECT_FALSE(activateSatellite(full, 60));
    EXPECT_EQ(full.size(), 51u);
}

// storeActivated writes the entries from byte 27 and fills 0xFF up to byte 27 plus the count,
// never past 77: {3, 1} with count 10 fills bytes 29 to 36.
TEST(ActivatedSatellites, StoringStaysWithinBytes27To77) {
    struct Case {
        std::vector<int> activated;
        int satelliteCount;
        std::size_t firstUntouched; // bytes from here on keep their value
    };
    std::vector<int> many(51);
    std::iota(many.begin(), many.end(), 100);
    const Case cases[] = {
        {{3, 1}, 10, 37},
        {{}, 50, 77},
        {many, 200, 78},
        {many, 0, 78}, // more entries than the count: still never past byte 77
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block(512, 0x11);
        storeActivated(block, c.activated, c.satelliteCount);
        EXPECT_EQ(block[26], 0x11);
        for (std::size_t i = 0; i < c.activated.size(); ++i)
            EXPECT_EQ(block[27 + i], c.activated[i]);
        for (std::size_t at = 27 + c.activated.size(); at < c.firstUntouched; ++at)
            EXPECT_EQ(block[at], 0xFF) << at;
        for (std::size_t at = c.firstUntouched; at < 90; ++at)
            EXPECT_EQ(block[at], 0x11) << at;
        // A count of at least 51 lets the written marker or byte 77 end the read, so the round
        // trip gives the same list.
        EXPECT_EQ(activatedSatellites(block, std::max(c.satelliteCount, 51)), c.activated);
    }
}

// Values are 0 for "unused", 1 for "<*>", then each activated satellite in table order as its
// number plus 2: Hotbird, satellite 2, is 4.
TEST(ReceptionLists, ItemsAndTheSelectionOfAStoredByte) {
    const ChannelStore store = storeWithSatellites();
    const auto choices = receptionChoices(store, {2, 0}, Lang::English);
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0].text, "unused");
    EXPECT_EQ(choices[1].text, "<*>");
    EXPECT_EQ(choices[2].text, "Hotbird");
    std::vector<int> values;
    for (const auto& c : choices)
        values.push_back(c.value);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 4, 2}));

    std::vector<std::uint8_t> work = boxsim::defaultSettingsBlock();
    work[23] = 1; // "<*>"
    work[24] = 2; // satellite 0: activated
    work[25] = 3; // satellite 1: not activated
    work[26] = 4;
    // Positions 1 to 4 are bytes 23 to 26, each read as its position in values: 2 is index 3, 4 is
    // index 2, and 3 (satellite 1, not activated) shows as index 0.
    const auto page = readPage(SettingsPageId::Reception, work, values);
    EXPECT_EQ(page[1].index, 1);
    EXPECT_EQ(page[2].index, 3);
    EXPECT_EQ(page[3].index, 0);
    EXPECT_EQ(page[4].index, 2);
    // -1 means stored; each index writes its value back, so byte 25 becomes 0.
    ASSERT_EQ(storePage(SettingsPageId::Reception, page, work, values), -1);
    EXPECT_EQ(work[23], 1);
    EXPECT_EQ(work[24], 2);
    EXPECT_EQ(work[25], 0); // named a satellite the table lacks: now unused
    EXPECT_EQ(work[26], 4);
}

} // namespace
} // namespace cf
