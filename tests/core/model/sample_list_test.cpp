/*
 * Checks the built-in sample list after it is loaded into a ChannelStore: its slot and table
 * counts, that every hidden slot is truly free, that shown channels have distinct non-empty names
 * with some non-ASCII text, and the set of satellite positions in use. It also checks that the
 * favourites point only at shown channels. Finally it checks that serializing the store is
 * repeatable and that parsing the bytes gives back the same tables and favourites. Each test
 * builds its own store through sampleStore, so no state is shared between tests.
 */
#include "core/model/sample_list.h"

#include "core/model/text_helpers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

namespace cf {
namespace {

// Each call loads a new sample, so the determinism test compares two builds made separately rather
// than one store with itself.
ChannelStore sampleStore() {
    ChannelStore s;
    loadIntoStore(s, makeSampleList());
    return s;
}

TEST(SampleList, IsAPlausibleNewFormatList) {
    const ChannelStore s = sampleStore();
    ASSERT_TRUE(s.mainList);
    EXPECT_TRUE(s.newListFormat);
    EXPECT_EQ(s.tvSlotCount, 500);
    EXPECT_EQ(s.radioSlotCount, 300);
    EXPECT_EQ(s.transponderCount, 300);
    EXPECT_EQ(s.satelliteCount, 50);
    EXPECT_EQ(s.dominantSystem, DeliverySystem::Satellite);
    const ListTables& l = *s.mainList;
    ASSERT_EQ(l.channels.size(), 800u);
    ASSERT_EQ(l.transponders.size(), 300u);
    ASSERT_EQ(l.satellites.size(), 50u);

    unsigned tv = 0, radio = 0, freeBetween = 0, cableOrTerrestrial = 0, nonAscii = 0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < l.channels.size(); ++i) {
        const ChannelRecord& c = l.channels[i];
        if (!showsChannel(s, l, c)) {
            // Only truly free slots: nothing is hidden by a broken reference.
            EXPECT_TRUE(c.isFree()) << "slot " << i;
            if (i > 0 && i < 130)
                ++freeBetween;
            continue;
        }
        (i < s.tvSlotCount ? tv : radio) += 1;
        // Names are decoded as new format, and the decoded text must be unique across every shown
        // channel.
        const std::string name = decodeName(c.name(), kNameUnits, true);
        EXPECT_FALSE(name.empty()) << "slot " << i;
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        if (std::any_of(name.begin(), name.end(), [](char ch) { return ch & 0x80; }))
            ++nonAscii;
        if (transponderOf(s, l, c)->isTerrestrialOrCable())
            ++cableOrTerrestrial;
    }
    EXPECT_GE(tv, 100u);
    EXPECT_GE(radio, 50u);
    EXPECT_GT(freeBetween, 5u);
    EXPECT_GT(cableOrTerrestrial, 0u);
    EXPECT_GT(nonAscii, 5u);

    std::set<unsigned> positions;
    for (const auto& sat : l.satellites)
        if (!sat.isVacant())
            positions.insert(sat.position());
    EXPECT_EQ(positions, (std::set<unsigned>{130, 192, 235, 282, 3550}));
}

TEST(SampleList, FavouritesNameShownChannels) {
    const ChannelStore s = sampleStore();
    ASSERT_TRUE(favouritesInterpreted(s));
    const FavouritesBlock& f = *s.favourites;
    ASSERT_GE(f.size(), 10u);
    std::size_t entries = 0;
    // Words 1 to 9 hold the entry count of each of nine lists and the entries follow from word 10,
    // so the block size must be 10 plus their sum; for example, counts of 3 in every list give 37
    // words.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_GT(f[k], 0) << "list " << k;
        entries += f[k];
    }
    ASSERT_EQ(f.size(), 10 + entries);
    // Each entry is a channel slot index; it must lie below channelSlotCount before it is used to
    // index the main list.
    for (std::size_t i = 10; i < f.size(); ++i) {
        ASSERT_LT(f[i], s.channelSlotCount);
        EXPECT_TRUE(showsChannel(s, *s.mainList, s.mainList->channels[f[i]])) << f[i];
    }
}

// A fixed tm makes the file bytes depend only on the store, so a second build must give identical
// bytes; the parsed tables and favourites must equal the store's own.
TEST(SampleList, IsDeterministicAndSurvivesAFile) {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mday = 1;
    const ChannelStore a = sampleStore();
    const auto bytes = serializeListFile(a, tm);
    EXPECT_EQ(serializeListFile(sampleStore(), tm), bytes);
    ListFileContents back;
    ASSERT_EQ(parseListFile(bytes.data(), bytes.size(), back), ParseResult::Ok);
    EXPECT_TRUE(back.tables == *a.mainList);
    EXPECT_TRUE(back.favourites == *a.favourites);
}

} // namespace
} // namespace cf
