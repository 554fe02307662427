// The box protocol: reply tokens, CRC, block framing in both directions,
// resynchronisation and the command lines, run against the box stand-in on
// a pseudo-terminal with its fault injection.

#include "boxsim/teletext_pages.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "stand_in.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>

namespace cf {
namespace {

using test::StandIn;
using test::standInOptions;

// ---- reply tokens, CRC, header text ------------------------------------------

TEST(ReplyTokens, ParseAsTheBoxWritesThem) {
    struct Case {
        std::string text;
        // Up to 10 values are read, and an empty vector means the parser must return 0.
        std::vector<std::int32_t> values; // empty: the reply is wrong
    };
    const Case cases[] = {
        {"500 0 000 1\n", {500, 0, 0, 1}},
        {"910 H1F40 H0376E6E7 1", {910, 8000, 0x0376E6E7, 1}},
        {"8000", {8000}},
        {"12x 7", {12, 7}}, // the rest of a token is ignored
        {"Habc", {0xABC}},
        {"  7\t8\r\n9 ", {7, 8, 9}},
        {"HFFFFFFFF 4294967296", {-1, -1}}, // 32 bits, larger values stick at the top
        {"H00000000000000000001F", {0}},    // only the first 19 characters count
        {std::string("5\0 6", 4), {5}},     // the text ends at a NUL
        {"1 2 3 4 5 6 7 8 9 10 11 12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"H", {}},
        {"x12", {}},
        {"Hxy", {}},
        {"h10", {}},
        {"-5", {}},
        {"1 2 x3", {}},
        {"", {}},
        {" \r\n", {}},
    };
    for (const auto& c : cases) {
        // Ten slots: the twelve-token case shows that tokens beyond the tenth are dropped.
        std::array<std::int32_t, 10> v{};
        // Returns the number of values read. Any bad token makes the whole reply count as 0, as
        // the "1 2 x3" case shows.
        const int n = parseReplyValues(c.text, v);
        ASSERT_EQ(n, static_cast<int>(c.values.size())) << "'" << c.text << "'";
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(v[i], c.values[i]) << "'" << c.text << "' token " << i;
    }
}

std::uint32_t bitwiseCrc(const std::uint8_t* d, std::size_t n) {
    // MSB-first CRC-32 with polynomial 0x04C11DB7, starting at all ones and with no final
    // inversion, written bit by bit as a reference for the table-driven boxCrc.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        // Each byte enters the top 8 bits, then eight shifts move it out through the polynomial.
        crc ^= static_cast<std::uint32_t>(d[i]) << 24;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(BoxCrc, CheckValueAndTableAgreeWithTheBitwiseDefinition) {
    const char* digits = "123456789";
    // The check value of the nine ASCII digits must equal this known result.
    EXPECT_EQ(boxCrc(reinterpret_cast<const std::uint8_t*>(digits), 9), 0x0376E6E7u);
    // No input leaves the start value untouched.
    EXPECT_EQ(boxCrc(nullptr, 0), 0xFFFFFFFFu);
    // A fixed seed gives the same 4099 random bytes on every run, and the odd length leaves a last
    // byte over.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> data(4099);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    EXPECT_EQ(boxCrc(data.data(), data.size()), bitwiseCrc(data.data(), data.size()));
}

TEST(BlockHeader, UpperCaseHexWithoutLeadingZerosAndASeparator) {
    // 520 is H208 and the CRC has no leading zeros. The header ends with " 1", a newline, and then
    // a single space separator.
    EXPECT_EQ(blockHeader(520, 0x1234ABCD), "910 H208 H1234ABCD 1\n ");
    // 65536 is H10000, five digits; small CRCs stay short, such as HABC.
    EXPECT_EQ(blockHeader(65536, 0xABC), "910 H10000 HABC 1\n ");
}

// ---- lists served from files ---------------------------------------------------

ChannelStore storeWith(int tv, int radio, int transponders, int satellites, int favouriteWords) {
    // Same shape as makeStore in the other test, but always new format and with simpler word
    // patterns.
    ChannelStore s;
    s.newListFormat = true;
    s.tvSlotCount = static_cast<std::uint16_t>(tv);
    s.radioSlotCount = static_cast<std::uint16_t>(radio);
    s.channelSlotCount = static_cast<std::uint16_t>(tv + radio);
    s.transponderCount = static_cast<std::uint16_t>(transponders);
    s.satelliteCount = static_cast<std::uint16_t>(satellites);
    ListTables t;
    for (int i = 0; i < tv + radio; ++i) {
        ChannelRecord ch;
        for (std::size_t k = 0; k < ChannelRecord::kWords; ++k)
            ch.w[k] = static_cast<std::uint16_t>(k < 6 ? i * 31 + k : 0x41 + (i + k) % 26);
        t.channels.push_back(ch);
    }
    for (int i = 0; i < transponders; ++i) {
        TransponderRecord tp;
        for (std::size_t k = 0; k < TransponderRecord::kWords; ++k)
            tp.w[k] = static_cast<std::uint16_t>(i * 5 + k);
        t.transponders.push_back(tp);
    }
    for (int i = 0; i < satellites; ++i) {
        SatelliteRecord sat;
        for (std::size_t k = 0; k < SatelliteRecord::kWords; ++k)
            sat.w[k] = static_cast<std::uint16_t>(k < kNameUnits ? 0x61 + (i + k) % 26 : i + k);
        t.satellites.push_back(sat);
    }
    s.mainList = std::move(t);
    if (favouriteWords > 0) {
        FavouritesBlock fav(static_cast<std::size_t>(favouriteWords));
        // Favourites words count up from 3: 3, 4, 5, and so on.
        std::iota(fav.begin(), fav.end(), std::uint16_t{3});
        s.favourites = std::move(fav);
        s.favouritesWordCount = static_cast<std::uint16_t>(favouriteWords);
    }
    return s;
}

// Stand-in options serving a list written to a file in dir.
boxsim::BoxSimOptions serving(const test::TempDir& dir, const ChannelStore& store, int boxType,
                              std::initializer_list<const char*> faults = {}) {
    auto o = standInOptions(faults);
    o.boxType = boxType;
    o.listFile = dir.file("served.cxf");
    test::writeBytes(o.listFile, serializeListFile(store, test::fixedTime()));
    return o;
}

std::size_t dataInFirstRead(std::size_t bytes, const std::vector<std::uint8_t>& data) {
    // The first read takes 31 bytes, so the data it carries is 31 minus the header length. For
    // "910 H208 H1234ABCD 1\n " (22 characters) that is 9 data bytes.
    return 31 - (blockHeader(bytes, boxCrc(data.data(), data.size())).size());
}

// ---- receiving blocks ------------------------------------------------------------

TEST(ReceiveBlock, ListsArriveWholeInPiecesWithOneProgressStepEach) {
    auto o = standInOptions();
    // Type 2, so the favourites table is the fourth list.
    o.boxType = 2; // with favourites
    StandIn s(o);
    ASSERT_TRUE(s.open());
    const boxsim::BoxLists held = s.box().lists();
    for (int list = 0; list < 4; ++list) {
        const auto& wire = held.wire[static_cast<std::size_t>(list)];
        const int records = held.count(list);
        ASSERT_GT(records, 0);
        const std::size_t recordBytes = wire.size() / static_cast<std::size_t>(records);
        // 16 spare 0xEE bytes after the block catch any write past it.
        std::vector<std::uint8_t> buf(wire.size() + 16, 0xEE);
        int steps = 0;
        // Each list is received into a fresh buffer, using the record size derived from the box's
        // own wire bytes.
        const int r = receiveList(s.link(), static_cast<BoxList>(list), records, buf.data(),
                                  recordBytes, [&] { ++steps; });
        EXPECT_EQ(r, static_cast<int>(wire.size())) << "list " << list;
        EXPECT_TRUE(std::equal(wire.begin(), wire.end(), buf.begin())) << "list " << list;
        // The byte after the block is still 0xEE, so nothing was written past the end.
        EXPECT_EQ(buf[wire.size()], 0xEE);
        const std::size_t rest = wire.size() - dataInFirstRead(wire.size(), wire);
        // One progress step per 1024-byte piece after the first read, rounded up. A remainder of
        // 1025 bytes gives 2 steps.
        EXPECT_EQ(steps, static_cast<int>((rest + 1023) / 1024)) << "list " << list;
    }
    // Each of the four lists is acknowledged once with "911 0", and never rejected with "911 2".
    EXPECT_EQ(s.countAfterWait("911 0", 4), 4);
    EXPECT_EQ(s.count("911 2"), 0);
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "500 0 002 0 799"), lines.end());
}

TEST(ReceiveBlock, DamagedOrShortBlocksAreAnsweredWith911_2) {
    // Faults for a damaged CRC, short data, a wrong stated length (too small or far too large), a
    // garbled reply and no reply.
    const char* faults[] = {"crc:0",           "short:0",           "short:0:1",       "length:0:5",
                            "length:0:100000", "garbage:500 0 002", "silent:500 0 002"};
    for (const char* f : faults) {
        StandIn s(standInOptions({f}));
        ASSERT_TRUE(s.open());
        const int records = s.box().lists().count(0);
        const std::size_t bytes = static_cast<std::size_t>(records) * 32;
        // 64 spare 0xEE bytes detect writes past the channel block.
        std::vector<std::uint8_t> buf(bytes + 64, 0xEE);
        // Every fault gives -1; the box is answered "911 2" and never "911 0".
        EXPECT_EQ(receiveList(s.link(), BoxList::Channels, records, buf.data(), 32, nullptr), -1)
            << f;
        EXPECT_TRUE(s.saw("911 2")) << f;
        EXPECT_EQ(s.count("911 0"), 0) << f;
        for (std::size_t i = bytes; i < buf.size(); ++i)
            ASSERT_EQ(buf[i], 0xEE) << f << ": written past the block at " << i;
    }
}

TEST(ReceiveBlock, ASmallerStatedLengthIsCheckedOverThatLength) {
    // The stated length of satellite block 2 is 40 bytes short of the real one.
    StandIn s(standInOptions({"length:2:-40"}));
    ASSERT_TRUE(s.open());
    const auto wire = s.box().lists().wire[2];
    std::vector<std::uint8_t> buf(wire.size());
    // The CRC is checked over the stated length. The block is still accepted, and the result is
    // the full wire size.
    EXPECT_EQ(receiveList(s.link(), BoxList::Satellites, s.box().lists().count(2), buf.data(), 40,
                          nullptr),
              static_cast<int>(wire.size()));
    EXPECT_TRUE(s.saw("911 0"));
}

TEST(ReceiveBlock, ABlockShorterThanTheFirstReadCannotBeReceived) {
    // Header, separator and one 10-byte transponder make 30 bytes.
    test::TempDir dir;
    StandIn s(serving(dir, storeWith(4, 2, 1, 3, 0), 1));
    ASSERT_TRUE(s.open());
    std::uint8_t buf[10];
    // -1 and a "911 2", as for a damaged block.
    EXPECT_EQ(receiveList(s.link(), BoxList::Transponders, 1, buf, 10, nullptr), -1);
    EXPECT_TRUE(s.saw("911 2"));
    // Below one record nothing is sent at all.
    EXPECT_EQ(receiveList(s.link(), BoxList::Transponders, 0, buf, 10, nullptr), 0);
    EXPECT_EQ(s.count("500 1 002"), 1);
}

// ---- sending blocks --------------------------------------------------------------

TEST(SendBlock, PiecesOf1024BytesThenTheRestAndTheListsChangeOnlyOnStore) {
    // 1024 words make 2048 bytes, sent as 2 pieces. 1025 words make 2050 bytes: 1024, 1024 and 2,
    // so 3 progress steps.
    for (int words : {1024, 1025}) {
        test::TempDir dir;
        StandIn s(serving(dir, storeWith(10, 5, 3, 2, words), 2));
        ASSERT_TRUE(s.open());
        std::vector<std::uint8_t> data(static_cast<std::size_t>(words) * 2);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 13 + 5);
        const auto before = s.box().lists().wire[3];
        int steps = 0;
        EXPECT_EQ(sendList(s.link(), BoxList::Favourites, words, data.data(), 2, [&] { ++steps; }),
                  static_cast<int>(data.size()));
        EXPECT_EQ(steps, words == 1024 ? 2 : 3);
        // Sending alone does not change the box's favourites; the box only takes them on the store
        // after finishListTransfer.
        EXPECT_EQ(s.box().lists().wire[3], before) << "changed before the store command";
        // After finishListTransfer returns 1, the box holds exactly the sent bytes.
        EXPECT_EQ(finishListTransfer(s.link(), 0, true, false), 1);
        EXPECT_EQ(s.box().lists().wire[3], data);
        const auto lines = s.lines();
        const std::string header = blockHeader(data.size(), boxCrc(data.data(), data.size()));
        // The header arrives as one line, without its trailing newline and separator space.
        EXPECT_NE(std::find(lines.begin(), lines.end(), header.substr(0, header.size() - 2)),
                  lines.end());
    }
}

TEST(SendBlock, AFailedListSendResynchronisesAndDiscards) {
    // A refused block and a refused announcement both make sendList return -1.
    for (const char* f : {"refuse-block:2", "refuse-announce:2"}) {
        StandIn s(standInOptions({f}));
        ASSERT_TRUE(s.open());
        const auto held = s.box().lists();
        std::vector<std::uint8_t> data(held.wire[2].size(), 0x42);
        EXPECT_EQ(sendList(s.link(), BoxList::Satellites, held.count(2), data.data(), 40, nullptr),
                  -1)
            << f;
        ASSERT_TRUE(s.saw("500 2 004 0")) << f;
        const auto lines = s.lines();
        const auto resync = std::find(lines.begin(), lines.end(), "998");
        const auto discard = std::find(lines.begin(), lines.end(), "500 2 004 0");
        // The resynchronisation "998" goes out before the discard line.
        EXPECT_LT(resync, discard) << f;
        // A block header is sent only when the announcement was accepted. A refused announcement
        // stops before any "910" line.
        EXPECT_EQ(s.count("910 "), std::string(f) == "refuse-block:2" ? 1 : 0) << f;
        // Nothing was stored.
        EXPECT_EQ(finishListTransfer(s.link(), 0, true, false), 1);
        EXPECT_EQ(s.box().lists().wire[2], held.wire[2]) << f;
    }
}

TEST(SendBlock, FinishingTheTransfer) {
    StandIn s(standInOptions({"refuse-store"}), 0.05);
    ASSERT_TRUE(s.open());
    const auto held = s.box().lists();
    std::vector<std::uint8_t> data(held.wire[1].size(), 0x11);
    ASSERT_EQ(sendList(s.link(), BoxList::Transponders, held.count(1), data.data(), 10, nullptr),
              static_cast<int>(data.size()));
    // A refused store gives -1, and the transponders stay as they were.
    EXPECT_EQ(finishListTransfer(s.link(), 0, true, false), -1);
    EXPECT_EQ(s.box().lists().wire[1], held.wire[1]);
    // Finishing with the other pair of flags resynchronises and discards: one "998" and one
    // discard line, and the result is 1.
    EXPECT_EQ(finishListTransfer(s.link(), 0, false, true), 1);
    EXPECT_EQ(s.count("998"), 1);
    EXPECT_EQ(s.count("500 0 004 0"), 1);
}

TEST(SendBlock, FinishWithoutAnAnswerToTheResynchronisation) {
    // The box never answers "998".
    StandIn s(standInOptions({"silent:998"}), 0.02);
    ASSERT_TRUE(s.open());
    // -2 after 10 tries, and with no answer no discard line is sent.
    EXPECT_EQ(finishListTransfer(s.link(), 0, false, true), -2);
    EXPECT_EQ(s.count("998"), 10);
    EXPECT_EQ(s.count("500 0 004"), 0);
}

// ---- resynchronisation -------------------------------------------------------

TEST(Resync, AttemptsUntilMoreThan20BytesArrive) {
    struct Case {
        const char* fault;
        bool answered;
        long attempts;
    };
    // More than 20 bytes is needed. 21 bytes is answered at once. In the #2 and #3 rows, the
    // number after # matches the number of failed tries before the answered one (3 and 4 attempts
    // in total). With 20 bytes on every try, resyncBox gives up after 10.
    const Case cases[] = {{nullptr, true, 1},
                          {"resync-bytes:21", true, 1},
                          {"resync-bytes:20#2", true, 3},
                          {"silent:998#3", true, 4},
                          {"resync-bytes:20", false, 10}};
    for (const auto& c : cases) {
        StandIn s(c.fault ? standInOptions({c.fault}) : standInOptions(), 0.02);
        ASSERT_TRUE(s.open());
        EXPECT_EQ(resyncBox(s.link()), c.answered) << (c.fault ? c.fault : "none");
        EXPECT_EQ(s.count("998"), c.attempts) << (c.fault ? c.fault : "none");
        // The line is clean afterwards: the next exchange works.
        EXPECT_EQ(queryListFormat(s.link()), 1);
    }
}

// ---- settings block ----------------------------------------------------------------

TEST(SettingsBlock, SizeAndReceive) {
    StandIn s(standInOptions());
    ASSERT_TRUE(s.open());
    ASSERT_EQ(querySettingsSize(s.link()), 512);
    std::vector<std::uint8_t> buf(512);
    EXPECT_EQ(receiveSettings(s.link(), 1, buf.data(), buf.size()), 512);
    EXPECT_EQ(buf, s.box().settings());
}

TEST(SettingsBlock, NeverMoreThan512Bytes) {
    // The box claims 600 bytes, more than kSettingsMaxBytes.
    StandIn s(standInOptions({"settings-size:600"}));
    ASSERT_TRUE(s.open());
    const int size = querySettingsSize(s.link());
    EXPECT_EQ(size, 600);
    std::vector<std::uint8_t> buf(kSettingsMaxBytes);
    // Both directions refuse at once. Neither the receive line "505 1" nor the send line "505 3"
    // goes out.
    EXPECT_EQ(receiveSettings(s.link(), 1, buf.data(), static_cast<std::size_t>(size)), -1);
    EXPECT_EQ(sendSettings(s.link(), buf.data(), 600), -1);
    EXPECT_EQ(s.count("505 1"), 0);
    EXPECT_EQ(s.count("505 3"), 0);
}

TEST(SettingsBlock, TheLastPieceMayBe2Or18BytesShort) {
    const struct {
        const char* fault;
        int result;
    } cases[] = {{"short:settings:2", 510}, {"short:settings:18", 494}, {"short:settings:1", -1},
                 {"short:settings:3", -1},  {"crc:settings", -1},       {"length:settings:2", -1}};
    for (const auto& c : cases) {
        StandIn s(standInOptions({c.fault}));
        ASSERT_TRUE(s.open());
        std::vector<std::uint8_t> buf(512);
        EXPECT_EQ(receiveSettings(s.link(), 1, buf.data(), 512), c.result) << c.fault;
        // Accepted blocks are acknowledged "911 0", rejected ones "911 2".
        EXPECT_TRUE(s.saw(c.result > 0 ? "911 0" : "911 2")) << c.fault;
    }
}

TEST(SettingsBlock, SendStoresOnlyAfter505_4AndNeverSendsADiscardLine) {
    {
        StandIn s(standInOptions());
        ASSERT_TRUE(s.open());
        std::vector<std::uint8_t> data(512);
        // Bytes count down from 255, so the stored block can be told apart from its start value.
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(255 - i);
        EXPECT_EQ(sendSettings(s.link(), data.data(), data.size()), 512);
        // The box takes the settings only after "505 4", sent exactly once.
        EXPECT_EQ(s.box().settings(), data);
        EXPECT_EQ(s.count("505 4"), 1);
    }
    for (const char* f :
         {"refuse-store:settings", "refuse-block:settings", "refuse-announce:settings"}) {
        StandIn s(standInOptions({f}), 0.05);
        ASSERT_TRUE(s.open());
        const auto before = s.box().settings();
        std::vector<std::uint8_t> data(512, 0x77);
        EXPECT_EQ(sendSettings(s.link(), data.data(), data.size()), -1) << f;
        EXPECT_EQ(s.box().settings(), before) << f;
        EXPECT_TRUE(s.saw("998")) << f;
        // Unlike list sends, no "500 " discard line is ever sent for settings.
        EXPECT_EQ(s.count("500 "), 0) << f;
    }
}

// ---- teletext page ------------------------------------------------------------------

TEST(TeletextPage, BitOrderAndLayoutPerMode) {
    // Mode 1 is not covered.
    for (int mode : {0, 2, 3, 4}) {
        auto o = standInOptions();
        o.teletextMode = mode;
        StandIn s(o);
        ASSERT_TRUE(s.open());
        EXPECT_EQ(queryTeletextMode(s.link()), mode);
        std::array<std::uint8_t, 1024> page;
        // 0xAA marks bytes that fetchTeletextPage did not write.
        page.fill(0xAA);
        ASSERT_EQ(fetchTeletextPage(s.link(), 123, mode, page.data()), 1) << mode;
        const auto expected = boxsim::generatedPage(123, 0);
        // Modes below 3 fill the whole 1024-byte page with the generated bytes.
        if (mode < 3) {
            EXPECT_EQ(page, expected) << mode;
        } else {
            // Modes 3 and 4 set byte 0 to 1, fill bytes 1..960 from the generated page, and leave
            // bytes 961..1023 untouched.
            EXPECT_EQ(page[0], 1);
            EXPECT_TRUE(std::equal(page.begin() + 1, page.begin() + 961, expected.begin() + 1))
                << mode;
            EXPECT_TRUE(std::all_of(page.begin() + 961, page.end(), [](auto b) {
                return b == 0xAA;
            })) << mode;
        }
        EXPECT_TRUE(s.saw("911 0"));
    }
}

TEST(TeletextPage, PageFromAFileAndOutOfRangeNumbers) {
    test::TempDir dir;
    std::vector<std::uint8_t> file(1024);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i % 96 + 32);
    // The first byte of the stored page is 1, and the other bytes cycle through 32..127.
    file[0] = 1;
    test::writeBytes(dir.file("p.ttx"), file);
    auto o = standInOptions();
    // Page 777 is served from this file.
    o.ttxPages[777] = dir.file("p.ttx");
    StandIn s(o);
    ASSERT_TRUE(s.open());
    std::array<std::uint8_t, 1024> page{};
    ASSERT_EQ(fetchTeletextPage(s.link(), 777, 2, page.data()), 1);
    EXPECT_TRUE(std::equal(page.begin(), page.end(), file.begin()));
    // Page numbers 99 and 900 give 0.
    EXPECT_EQ(fetchTeletextPage(s.link(), 99, 2, page.data()), 0);
    EXPECT_EQ(fetchTeletextPage(s.link(), 900, 2, page.data()), 0);
    // Only the page 777 request reached the box, so out-of-range numbers are refused before any
    // line is sent.
    EXPECT_EQ(s.count("504 0"), 1);
}

TEST(TeletextPage, FailuresAndTheirAcknowledgements) {
    const struct {
        const char* fault;
        int result;
        const char* ack; // nullptr: none
    } cases[] = {{"crc:ttx", -2, "911 2"},      {"short:ttx:1", -2, "911 2"},
                 {"length:ttx:1", -2, "911 2"}, {"ttx-missing:123", 0, nullptr},
                 {"silent:504 0", -1, "911 2"}, {"garbage:504 0", -2, nullptr}};
    for (const auto& c : cases) {
        StandIn s(standInOptions({c.fault}));
        ASSERT_TRUE(s.open());
        std::array<std::uint8_t, 1024> page;
        // The page is pre-filled, and every failure must leave it as it was.
        page.fill(0x20);
        const auto before = page;
        EXPECT_EQ(fetchTeletextPage(s.link(), 123, 2, page.data()), c.result) << c.fault;
        EXPECT_EQ(page, before) << c.fault;
        // The next exchange shows whether an acknowledgement went out.
        EXPECT_EQ(queryTeletextMode(s.link()), 2);
        // Failures on a received block are answered "911 2". A missing page, or a garbled reply to
        // "504 0", gets no acknowledgement.
        EXPECT_EQ(s.count("911"), c.ack ? 1 : 0) << c.fault;
        if (c.ack) {
            EXPECT_EQ(s.count(c.ack), 1) << c.fault;
        }
    }
}

// ---- one function per command -----------------------------------------------------

TEST(Commands, EachSendsItsLineAndChecksItsReply) {
    // Each "#1" fault hits only the first matching exchange, so every query is called twice: first
    // it fails, then it succeeds.
    auto o = standInOptions({"split-mismatch#1", "format:2#1", "garbage:500 1 001#1"});
    o.boxType = 2;
    o.versionText = "Box 1.23\r\n";
    o.eventText = std::string(5000, 'e');
    StandIn s(o);
    ASSERT_TRUE(s.open());
    BoxLink& l = s.link();

    // The first format answer is the injected 2, the second is the real 1.
    EXPECT_EQ(queryListFormat(l), 2);
    EXPECT_EQ(queryListFormat(l), 1);
    int count = -1, tv = -1, radio = -1;
    // The garbled size reply makes the first call fail; the second returns the box's transponder
    // count.
    EXPECT_FALSE(queryListSize(l, BoxList::Transponders, count));
    EXPECT_TRUE(queryListSize(l, BoxList::Transponders, count));
    EXPECT_EQ(count, s.box().lists().count(1));
    // The injected split is returned as given. Its sum does not match the channel count, and the
    // caller has to check that.
    EXPECT_TRUE(queryTvRadioSplit(l, tv, radio));
    EXPECT_NE(tv + radio, s.box().lists().count(0));
    EXPECT_TRUE(queryTvRadioSplit(l, tv, radio));
    EXPECT_EQ(tv + radio, s.box().lists().count(0));
    EXPECT_EQ(queryVersion(l), "Box 1.23\r\n");
    // Only 4095 of the 5000 event bytes are returned.
    EXPECT_EQ(fetchEventText(l).size(), 4095u); // the rest is dropped by the next purge
    // Waiting and then purging throws away the rest of the event text, so it cannot be read as the
    // next reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.port().purgeBoxPort();
    EXPECT_EQ(pollTeletextPage(l), 0);
    EXPECT_EQ(pollTeletextPage(l), 1);

    EXPECT_TRUE(tuneChannelSlot(l, 1003));
    EXPECT_TRUE(sendKey(l, static_cast<int>(KeyCode::ProgramPlus)));
    // Page 100 goes out as one key line per digit: "503 1", then two "503 0".
    EXPECT_TRUE(sendPageDigits(l, 100));
    EXPECT_TRUE(enterSoftwareLoader(l));
    EXPECT_TRUE(leaveSoftwareLoader(l));
    ASSERT_TRUE(s.saw("030"));
    // The lines in call order. Each query is listed twice because it was called twice.
    const std::vector<std::string> expected = {
        "500 0 000", "500 0 000", "500 1 001", "500 1 001", "500 0 005",    "500 0 005",
        "501",       "503 87",    "504 2",     "504 2",     "502 0 1003 1", "503 32",
        "503 1",     "503 0",     "503 0",     "902",       "030"};
    EXPECT_EQ(s.lines(), expected);
    // Tuning reaches the box as slot 1003.
    EXPECT_EQ(s.box().tunedSlots(), std::vector<int>{1003});
    // The keys pressed include 87 from the event text command, 32 for ProgramPlus, and the three
    // page digits.
    EXPECT_EQ(s.box().keysPressed(), (std::vector<int>{87, 32, 1, 0, 0}));
}

} // namespace
} // namespace cf
