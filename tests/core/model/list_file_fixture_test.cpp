// A small new-format file made outside the program (tests/fixtures/model/
// make_small_new.py): the reader must decode exactly what was put there and
// the writer must reproduce it, byte for byte apart from the text.

#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/model/text_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cf {
namespace {

// Without CHANFORGE_SOURCE_DIR the fixture is looked for relative to the working directory, so the
// test then has to run from the source root.
std::string fixturePath() {
    const char* src = std::getenv("CHANFORGE_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/fixtures/model/small_new.cxf";
}

class SmallNewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = test::readBytes(fixturePath());
        // The size is checked before parsing so that a missing or different fixture fails with its
        // path, not with a parse result.
        ASSERT_EQ(bytes.size(), 358u) << fixturePath();
        ASSERT_EQ(parseListFile(bytes.data(), bytes.size(), list), ParseResult::Ok);
    }
    std::vector<std::uint8_t> bytes;
    ListFileContents list;
};

TEST_F(SmallNewFixture, ReaderDecodesEveryField) {
    EXPECT_TRUE(list.newFormat);
    EXPECT_EQ(list.tvSlotCount, 2);
    EXPECT_EQ(list.radioSlotCount, 1);
    EXPECT_EQ(list.transponderCount, 3);
    EXPECT_EQ(list.satelliteCount, 2);
    EXPECT_EQ(list.text, "Chanforge 2.1  2001-02-03 04:05");

    const auto& sats = list.tables.satellites;
    ASSERT_EQ(sats.size(), 2u);
    EXPECT_EQ(decodeName(sats[0].name(), kNameUnits, true), "Helios");
    EXPECT_EQ(sats[0].position(), 192u);
    EXPECT_FALSE(sats[0].isVacant());
    EXPECT_EQ(sats[0].w[20], 0xA0C0); // reserved bits 13-15 kept
    EXPECT_EQ(sats[0].reservedWord(), 0x1234);
    EXPECT_EQ(sats[0].w[22], 0x1110);
    EXPECT_EQ(sats[0].w[29], 0x1F1E);
    EXPECT_TRUE(sats[1].isVacant());
    EXPECT_EQ(sats[1].name()[0], 0x00FF);

    const auto& tps = list.tables.transponders;
    ASSERT_EQ(tps.size(), 3u);
    EXPECT_EQ(tps[0].frequency(), 11954u);
    EXPECT_STREQ(polarisationLetter(tps[0].polarisation()), "V");
    EXPECT_EQ(tps[0].symbolRate(), 27500u);
    EXPECT_EQ(tps[0].satelliteIndex(), 0u);
    EXPECT_EQ(tps[0].w[2], 0xC000);
    EXPECT_EQ(tps[0].transportStreamId(), 1101u);
    EXPECT_EQ(tps[1].deliverySystem(), DeliverySystem::Cable);
    EXPECT_EQ(16u << (tps[1].modulationCode() - 1), 256u);
    EXPECT_EQ(tps[1].networkId(), 61441u);
    EXPECT_TRUE(tps[2].isVacant());

    const auto& ch = list.tables.channels;
    ASSERT_EQ(ch.size(), 3u);
    EXPECT_EQ(ch[0].videoPid(), 0xA1u);
    // The PID is the low 13 bits of the word: 0xC0A1 gives 0xA1, and the top bits stored with it
    // must come back unchanged from the writer.
    EXPECT_EQ(ch[0].w[0], 0xC0A1);
    EXPECT_EQ(ch[0].audioPid(), 0xA2u);
    EXPECT_EQ(ch[0].w[1], 0xE0A2);
    EXPECT_EQ(ch[0].teletextPid(), 0xA4u);
    EXPECT_EQ(ch[0].serviceId(), 28006u);
    EXPECT_EQ(ch[0].transponderIndex(), 0u);
    EXPECT_EQ(ch[0].w[5], 0xFC00);
    EXPECT_EQ(decodeName(ch[0].name(), kNameUnits, true), "K\xE4se TV");
    EXPECT_TRUE(ch[1].isFree());
    // Channel 1 is free and has no transponder, which is why the store test below does not show
    // it.
    EXPECT_EQ(ch[1].transponderIndex(), ChannelRecord::kNoTransponder);
    EXPECT_EQ(decodeName(ch[2].name(), kNameUnits, true), "Radio \xE9toile");
    EXPECT_EQ(ch[2].transponderIndex(), 1u);

    EXPECT_EQ(list.favouritesWordCount, 12);
    // The first word being 9 is what makes favouritesInterpreted true once this is loaded into a
    // store.
    EXPECT_EQ(list.favourites, (FavouritesBlock{9, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2}));
}

TEST_F(SmallNewFixture, StoreShowsTheChannelsAndWriterReproducesTheFile) {
    ChannelStore store;
    // A copy is loaded so that list keeps its parsed contents.
    loadIntoStore(store, ListFileContents(list));
    const ListTables& l = *store.mainList;
    EXPECT_TRUE(showsChannel(store, l, l.channels[0]));
    EXPECT_FALSE(showsChannel(store, l, l.channels[1]));
    EXPECT_TRUE(showsChannel(store, l, l.channels[2])); // cable needs no satellite
    EXPECT_TRUE(favouritesInterpreted(store));
    // One non-vacant satellite and one cable transponder tie, and the tie goes to Satellite.
    EXPECT_EQ(store.dominantSystem, DeliverySystem::Satellite); // 1 to 1: lower value

    auto written = serializeListFile(store, test::fixedTime());
    ASSERT_EQ(written.size(), bytes.size());
    // Bytes 36 to 66 hold the 31-character text, which the writer fills from the fixed time. They
    // are copied from the fixture first, so every other byte must match exactly.
    std::copy(bytes.begin() + 36, bytes.begin() + 67, written.begin() + 36);
    EXPECT_EQ(written, bytes);
}

} // namespace
} // namespace cf
