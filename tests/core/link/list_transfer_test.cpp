// Channel list download and upload: packing for the box's tables, then the
// whole commands against the box stand-in on a pseudo-terminal.

#include "core/link/list_transfer.h"

#include "core/link/stand_in.h"
#include "core/model/model_test_support.h"
#include "core/model/record_codec.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace cf {
namespace {

// A record whose every word says which slot it came from, reserved bits set.
ChannelRecord channelFor(unsigned slot) {
    // Every word is derived from the slot number, so a record that lands in the wrong slot fails
    // the byte comparisons in the tests below.
    ChannelRecord ch;
    // The first six words hold 0xC000 | (slot*7 + i): slot 2, word 3 gives 0xC011. The top two
    // bits are always set, so a packing that drops reserved bits shows up as a mismatch.
    for (std::size_t i = 0; i < 6; ++i)
        ch.w[i] = static_cast<std::uint16_t>(0xC000 | (slot * 7 + i));
    // Name units stay in 0x20..0x7E, because (slot+i) % 0x5F gives 0..0x5E. For slot 0, unit 0 is
    // 0x20 and unit 94 is 0x7E.
    for (std::size_t i = 0; i < kNameUnits; ++i)
        ch.name()[i] = static_cast<std::uint16_t>(0x20 + (slot + i) % 0x5F);
    return ch;
}
TransponderRecord transponderFor(unsigned i) {
    // Word k of transponder i is i*5 + k: transponder 3, word 2 gives 17.
    TransponderRecord tp;
    for (std::size_t k = 0; k < TransponderRecord::kWords; ++k)
        tp.w[k] = static_cast<std::uint16_t>(i * 5 + k);
    return tp;
}
SatelliteRecord satelliteFor(unsigned i) {
    SatelliteRecord sat;
    // The name words get letters 'A' + (i+k) % 26. Every later word is 0xE000 | (i*30 + k), so its
    // high byte is never zero and a byte-order slip is visible.
    for (std::size_t k = 0; k < SatelliteRecord::kWords; ++k)
        sat.w[k] =
            static_cast<std::uint16_t>(k < kNameUnits ? 'A' + (i + k) % 26 : 0xE000 | (i * 30 + k));
    return sat;
}

ChannelStore makeStore(bool newFormat, int tv, int radio, int tps, int sats,
                       std::vector<std::uint16_t> favourites = {}) {
    // Builds a loaded, shown store whose counts agree with its tables. The channels go TV first,
    // then radio directly behind them: with tv=10, the first radio channel is channels[10].
    ChannelStore s;
    s.newListFormat = newFormat;
    s.tvSlotCount = static_cast<std::uint16_t>(tv);
    s.radioSlotCount = static_cast<std::uint16_t>(radio);
    // The slot count is the plain sum, so a list built here never has a TV/radio split that
    // disagrees with its total.
    s.channelSlotCount = static_cast<std::uint16_t>(tv + radio);
    s.transponderCount = static_cast<std::uint16_t>(tps);
    s.satelliteCount = static_cast<std::uint16_t>(sats);
    ListTables t;
    for (int i = 0; i < tv + radio; ++i)
        t.channels.push_back(channelFor(static_cast<unsigned>(i)));
    for (int i = 0; i < tps; ++i)
        t.transponders.push_back(transponderFor(static_cast<unsigned>(i)));
    for (int i = 0; i < sats; ++i)
        t.satellites.push_back(satelliteFor(static_cast<unsigned>(i)));
    s.mainList = std::move(t);
    s.shown = ShownList::Main;
    s.listLoaded = true;
    // With an empty vector the favourites stay unset and their word count keeps its default, which
    // models a list with no favourites table.
    if (!favourites.empty()) {
        s.favouritesWordCount = static_cast<std::uint16_t>(favourites.size());
        s.favourites = std::move(favourites);
    }
    return s;
}

BoxListSizes newBox(int tv, int radio, int tps, int sats, int favs = 0) {
    BoxListSizes b;
    b.format = 1;
    b.tvSlots = tv;
    b.radioSlots = radio;
    b.channelSlots = tv + radio;
    b.transponders = tps;
    b.satellites = sats;
    b.favouritesWords = favs;
    return b;
}

std::uint16_t u16(int v) {
    return static_cast<std::uint16_t>(v);
}

bool allOnes(const std::uint8_t* p, std::size_t n) {
    // Returns true for n == 0. Callers check a nonzero length so an empty range cannot pass by
    // accident.
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0xFF)
            return false;
    return true;
}

// A channel in the packed layout of a format-1 box.
std::vector<std::uint8_t> packed(const ChannelRecord& ch) {
    // Only the first 32 bytes of the result are compared below, which is a format-1 box's channel
    // slot size in these tests.
    std::vector<std::uint8_t> b;
    ByteWriter w = ByteWriter::append(b);
    writeChannel(w, ch, RecordLayout::Packed);
    return b;
}

TEST(PackForBox, OldListIntoLargerTvCountStartsRadioAtBoxTvCount) {
    // 999 TV + 999 radio into a box with 1000 TV slots. The buffer covers all 1999 box slots at 32
    // bytes each.
    const ChannelStore s = makeStore(false, 999, 999, 300, 50);
    UploadBuffers b;
    ASSERT_TRUE(packForBox(s, newBox(1000, 999, 300, 50), b));
    ASSERT_EQ(b.channels.size(), 1999u * 32);
    EXPECT_EQ(
        std::memcmp(b.channels.data() + 998 * 32, packed(s.mainList->channels[998]).data(), 32), 0);
    // Slot 999 is the box's extra TV slot. The list has nothing for it, so it is filled with 0xFF.
    EXPECT_TRUE(allOnes(b.channels.data() + 999 * 32, 32));
    // radio channel 1
    EXPECT_EQ(
        std::memcmp(b.channels.data() + 1000 * 32, packed(s.mainList->channels[999]).data(), 32),
        0);
    // The last radio channel, list index 1997, lands at box slot 1998, one slot later than its
    // list index.
    EXPECT_EQ(
        std::memcmp(b.channels.data() + 1998 * 32, packed(s.mainList->channels[1997]).data(), 32),
        0);
}

TEST(PackForBox, NewListKeepsRadioBehindTvAndFillsTheRestWithOnes) {
    // 10 TV, 5 radio, 7 transponders, 3 satellites and 11 favourites words go into a box of 12+8
    // slots, 9 transponders, 4 satellites and 20 words.
    const ChannelStore s = makeStore(true, 10, 5, 7, 3, {9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    UploadBuffers b;
    ASSERT_TRUE(packForBox(s, newBox(12, 8, 9, 4, 20), b));
    // In a new-format list, radio stays right behind TV. List channel 10 goes to slot 10, not to
    // the box's TV count of 12.
    EXPECT_EQ(std::memcmp(b.channels.data() + 10 * 32, packed(s.mainList->channels[10]).data(), 32),
              0);
    // Slots 15..19 are the five slots the list does not fill.
    EXPECT_TRUE(allOnes(b.channels.data() + 15 * 32, 5 * 32));
    // Transponders take 10 bytes each here. 7 records end at byte 70, and the 2 spare box records
    // are 20 bytes of 0xFF.
    EXPECT_TRUE(allOnes(b.transponders.data() + 70, 20));
    // Satellites take 40 bytes each: 3 records end at 120, and one spare record follows.
    EXPECT_TRUE(allOnes(b.satellites.data() + 120, 40));
    // 20 box words make 40 bytes.
    ASSERT_EQ(b.favourites.size(), 40u);
    // Word 0 (9) sits at byte 0 and word 10 (4) at byte 20. Both checks show the low byte of each
    // word comes first.
    EXPECT_EQ(b.favourites[0], 9);
    EXPECT_EQ(b.favourites[20], 4);
    // The 11 list words fill 22 bytes. The remaining 9 words, 18 bytes, are 0xFF.
    EXPECT_TRUE(allOnes(b.favourites.data() + 22, 18));
}

TEST(PackForBox, RefusesAListLargerThanTheBoxTables) {
    // Each case makes exactly one box table one record or word too small, so each limit is checked
    // on its own.
    struct Case {
        const char* what;
        BoxListSizes box;
    };
    // The list: 10 TV, 5 radio, 7 transponders, 3 satellites, 11 favourites words.
    const Case cases[] = {
        {"TV slots", newBox(9, 6, 7, 3, 11)},      {"radio slots", newBox(11, 4, 7, 3, 11)},
        {"transponders", newBox(10, 5, 6, 3, 11)}, {"satellites", newBox(10, 5, 7, 2, 11)},
        {"favourites", newBox(10, 5, 7, 3, 10)},
    };
    const ChannelStore s = makeStore(true, 10, 5, 7, 3, {9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    for (const Case& c : cases) {
        UploadBuffers b;
        EXPECT_FALSE(packForBox(s, c.box, b)) << c.what;
        // On refusal the buffers are left empty, not partly filled.
        EXPECT_TRUE(b.channels.empty()) << c.what;
    }
    UploadBuffers b;
    // A box that matches the list exactly is accepted, so the limits are inclusive.
    EXPECT_TRUE(packForBox(s, newBox(10, 5, 7, 3, 11), b));
    // The same buffers are reused here; packForBox leaves favourites empty for a box with 0
    // favourites words.
    EXPECT_TRUE(packForBox(s, newBox(10, 5, 7, 3, 0), b)) << "a box without favourites gets none";
    EXPECT_TRUE(b.favourites.empty());
}

TEST(PackForBox, OldBoxTakesOnlyTheFixedTablesVerbatim) {
    // A format-0 box gets no sizes. The list must match the box's fixed tables, so 999/998 is
    // refused and 999/999 is accepted.
    BoxListSizes oldBox;
    oldBox.format = 0;
    UploadBuffers b;
    EXPECT_FALSE(packForBox(makeStore(false, 999, 998, 300, 50), oldBox, b));
    const ChannelStore s = makeStore(false, 999, 999, 300, 50);
    ASSERT_TRUE(packForBox(s, oldBox, b));
    // Format 0 takes 52-byte channel records, 1998 of them, in the list's own word layout.
    ASSERT_EQ(b.channels.size(), 1998u * 52);
    // Byte 50 of record 5 is the low byte of word 25, so words go out low byte first, unchanged.
    EXPECT_EQ(b.channels[52 * 5 + 50], s.mainList->channels[5].w[25] & 0xFF);
    EXPECT_EQ(b.satellites.size(), 50u * 60);
    // Satellites are 60 bytes each. Byte 59 of satellite 2 is the high byte of its word 29.
    EXPECT_EQ(b.satellites[60 * 2 + 59], s.mainList->satellites[2].w[29] >> 8);
}

// ---- against the stand-in ------------------------------------------------

using test::BoxSetup;
using test::expectSameStore;
using test::randomStore;
using test::StandIn;

// A list that is loaded, shown, came from a file and was edited since.
struct Before {
    // A store that must come out either replaced after a successful download or untouched after a
    // failed one.
    ChannelStore store;
    DocumentState doc;
    Before() {
        store = randomStore(true, 7, 3, 4, 2, 12, 99);
        // Marked as edited, so the tests can see whether a download clears the flag or leaves it.
        store.listModified = true;
        // A set path and title let the tests see whether a download detaches the list from its
        // file.
        doc.documentPath = "/lists/before.cxf";
        doc.documentTitle = "before.cxf";
    }
};

void expectTransferEnded(const RecordingPrompter& p) {
    // Every wait started on the prompter was ended, and every progress bar that began was closed,
    // on success and on failure alike.
    EXPECT_EQ(p.waitDepth, 0);
    EXPECT_EQ(p.progressBegins, p.progressEnds);
}

void expectSameTables(const ChannelStore& got, const ChannelStore& want, bool favourites) {
    // Compares counts, tables and format. When favourites are not expected to arrive, the word
    // count must be 0 and the optional must be empty.
    EXPECT_EQ(got.tvSlotCount, want.tvSlotCount);
    EXPECT_EQ(got.radioSlotCount, want.radioSlotCount);
    EXPECT_EQ(got.channelSlotCount, want.channelSlotCount);
    EXPECT_EQ(got.transponderCount, want.transponderCount);
    EXPECT_EQ(got.satelliteCount, want.satelliteCount);
    EXPECT_TRUE(got.mainList == want.mainList);
    EXPECT_EQ(got.newListFormat, want.newListFormat);
    if (favourites) {
        EXPECT_EQ(got.favouritesWordCount, want.favouritesWordCount);
        EXPECT_TRUE(got.favourites == want.favourites);
    } else {
        EXPECT_EQ(got.favouritesWordCount, 0);
        EXPECT_FALSE(got.favourites.has_value());
    }
}

struct RoundTrip {
    // One box setup for the download and upload round trips. favouritesTravel says whether the
    // favourites table is expected to cross the line in that setup.
    const char* name;
    int format, boxType;
    bool newList;
    int tv, radio, tps, sats, favs;
    bool favouritesTravel;
};

// The format-0 rows use 999/999/300/50, the fixed sizes that an old box accepts (see
// OldBoxTakesOnlyTheFixedTablesVerbatim).
const RoundTrip kRoundTrips[] = {
    {"format 1, type 1, favourites stay home", 1, 1, true, 120, 30, 40, 8, 64, false},
    {"format 1, type 2, with favourites", 1, 2, true, 120, 30, 40, 8, 64, true},
    {"format 1, type 2, no favourites", 1, 2, true, 120, 30, 40, 8, 0, false},
    {"format 0, type 1", 0, 1, false, 999, 999, 300, 50, 0, false},
    {"format 0, type 2", 0, 2, false, 999, 999, 300, 50, 0, false},
};

TEST(Download, LoadsEveryListTheBoxHolds) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        // Only the last argument differs between the box's list here and the Before list, so a
        // download that merges instead of replacing would be caught.
        const ChannelStore boxList =
            randomStore(c.newList, static_cast<std::uint16_t>(c.tv),
                        static_cast<std::uint16_t>(c.radio), static_cast<std::uint16_t>(c.tps),
                        static_cast<std::uint16_t>(c.sats), static_cast<std::uint16_t>(c.favs), 7);
        StandIn s(BoxSetup{c.format, c.boxType, &boxList});
        ASSERT_TRUE(s.started());
        Before b;
        RecordingPrompter p;
        RecordingHost host;

        // The download must replace every table in the store with what the box holds.
        ASSERT_EQ(downloadList(b.store, b.doc, s.link(), p, s.options(), host), Outcome::Done);
        expectSameTables(b.store, boxList, c.favouritesTravel);
        // After a download the main list is shown and unmodified, and it no longer belongs to the
        // file it came from.
        EXPECT_TRUE(b.store.mainShown());
        EXPECT_FALSE(b.store.listModified);
        EXPECT_TRUE(b.doc.documentPath.empty());
        EXPECT_TRUE(b.doc.documentTitle.empty());
        // The host is told twice, once that the list was replaced and once that the document
        // changed, in that order.
        EXPECT_EQ(host.notices, (std::vector<std::string>{"replaced", "document"}));
        EXPECT_TRUE(p.messages.empty());
        EXPECT_TRUE(p.questions.empty());
        EXPECT_EQ(p.progressMax, c.format == 1 ? 125 : 109);
        EXPECT_GT(p.progressSteps, 0);
        // Progress must move but never pass its stated maximum.
        EXPECT_LE(p.progressSteps, p.progressMax);
        // Waiting for the box on its device, the transfer, then what arrived.
        ASSERT_GE(p.statuses.size(), 2u);
        EXPECT_EQ(p.statuses[0], "Waiting for the box on " + s.box().slavePath() + " ...");
        EXPECT_EQ(p.statuses[1], text(p.lang, 140));
        EXPECT_EQ(p.lastStatus(), "Loaded " + std::to_string(c.tv) + " TV and " +
                                      std::to_string(c.radio) + " radio channels from the box.");
        expectTransferEnded(p);
        // The port is closed again when the command returns.
        EXPECT_FALSE(s.port().isOpen());
        // Favourites are only asked for by a type-2 program, and only fetched when there are any.
        EXPECT_EQ(s.received("500 3 001"), c.format == 1 && c.boxType == 2);
        EXPECT_EQ(s.received("500 3 002"), c.favouritesTravel);
    }
}

TEST(Upload, SendsTheListAndLoadsItBackUnchanged) {
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        // The box holds other contents of the same sizes.
        const ChannelStore boxList = randomStore(c.newList, u16(c.tv), u16(c.radio), u16(c.tps),
                                                 u16(c.sats), u16(c.favs), 5);
        const ChannelStore list = randomStore(c.newList, u16(c.tv), u16(c.radio), u16(c.tps),
                                              u16(c.sats), u16(c.favs), 6);
        StandIn s(BoxSetup{c.format, c.boxType, &boxList});
        ASSERT_TRUE(s.started());
        RecordingPrompter p;
        // A copy kept so the test can show that uploadList leaves its input unchanged.
        const ChannelStore before = list;
        ASSERT_EQ(uploadList(list, s.link(), p, s.options(), quietHost()), Outcome::Done);
        expectSameStore(list, before);
        EXPECT_TRUE(p.messages.empty());
        EXPECT_TRUE(p.questions.empty());
        EXPECT_EQ(p.lastStatus(), "OK");
        EXPECT_EQ(p.progressMax, c.format == 1 ? 125 : 109);
        EXPECT_GT(p.progressSteps, 0);
        EXPECT_LE(p.progressSteps, p.progressMax);
        expectTransferEnded(p);
        // The box stored exactly once, so a single upload issues one store command.
        EXPECT_EQ(s.box().storeCount(), 1);
        // The favourites block is sent exactly in the setups where it also travels on download.
        EXPECT_EQ(s.received("500 3 003"), c.favouritesTravel);

        ChannelStore back;
        DocumentState doc;
        RecordingPrompter p2;
        // On failure, the message ids and the lines the box received are printed to make the cause
        // visible.
        ASSERT_EQ(downloadList(back, doc, s.link(), p2, s.options(), quietHost()), Outcome::Done)
            << ::testing::PrintToString(p2.messageIds())
            << ::testing::PrintToString(s.box().receivedLines());
        expectSameTables(back, list, c.favouritesTravel);
    }
}

TEST(Upload, AtTheLineSpeedOfEitherBoxType) {
    // The stand-in reads the line at its rate, as a box does: the channel
    // block is still on its way when the program's last write returns (the
    // pseudo-terminal took it at once). The wait for the box's "911 0" must
    // start when the last byte can have left the line, not then.
    struct Case {
        // Type 1 runs at 38400 baud, type 2 at 115200. The channel counts are chosen so the
        // channel block needs more than a second on the line.
        int boxType;
        unsigned baud;
        int tv, radio; // a channel block of more than a second on the line
    };
    for (const Case& c : {Case{1, 38400, 130, 20}, Case{2, 115200, 350, 50}}) {
        SCOPED_TRACE(c.boxType);
        test::TempDir dir;
        boxsim::BoxSimOptions o;
        o.boxType = c.boxType;
        o.baud = c.baud;
        o.paceInput = true;
        o.listFile = dir.file("box.cxf");
        const ChannelStore boxList = randomStore(true, u16(c.tv), u16(c.radio), 20, 4, 0, 1);
        // The box starts with a list in a file, so it has tables of the right sizes before the
        // upload.
        test::writeBytes(o.listFile, serializeListFile(boxList, test::fixedTime()));
        StandIn s(o, 0.2);
        ASSERT_TRUE(s.started());
        const ChannelStore list = randomStore(true, u16(c.tv), u16(c.radio), 20, 4, 0, 2);
        RecordingPrompter p;
        // If uploadList waited for the acknowledgement from its last write instead of from when
        // the bytes can have left the line, its timeout would end during the block and this would
        // fail.
        ASSERT_EQ(uploadList(list, s.link(), p, s.options(), quietHost()), Outcome::Done)
            << ::testing::PrintToString(p.messageIds());
        EXPECT_EQ(s.box().storeCount(), 1);
        // The list the box holds after the store must equal the uploaded tables exactly.
        EXPECT_TRUE(s.heldList().tables == *list.mainList);
    }
}

TEST(Upload, OldListIntoABoxWithMoreTvSlotsStartsRadioAtTheBoxTvCount) {
    // The same case as OldListIntoLargerTvCountStartsRadioAtBoxTvCount, now checked on the bytes
    // the box received.
    const ChannelStore boxList = randomStore(true, 1000, 999, 300, 50, 0, 3);
    const ChannelStore list = randomStore(false, 999, 999, 300, 50, 0, 4);
    StandIn s(BoxSetup{1, 1, &boxList});
    ASSERT_TRUE(s.started());
    RecordingPrompter p;
    ASSERT_EQ(uploadList(list, s.link(), p, s.options(), quietHost()), Outcome::Done);
    // The upload does not turn the caller's old-format list into a new one.
    EXPECT_FALSE(list.newListFormat);
    // lists() hands out a copy: keep it, not a reference into the temporary.
    const auto lists = s.box().lists();
    // wire[0] is the channel table as received, 1999 slots of 32 bytes.
    const auto& wire = lists.wire[0];
    ASSERT_EQ(wire.size(), 1999u * 32);
    for (int i : {0, 998}) {
        const auto rec = packed(list.mainList->channels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(std::memcmp(wire.data() + i * 32, rec.data(), 32), 0) << i;
    }
    // The box's extra TV slot 999 is all 0xFF.
    EXPECT_TRUE(allOnes(wire.data() + 999 * 32, 32));
    for (int radio : {0, 998}) {
        const auto rec = packed(list.mainList->channels[static_cast<std::size_t>(999 + radio)]);
        // Radio channel r of the list arrives at box slot 1000 + r.
        EXPECT_EQ(std::memcmp(wire.data() + (1000 + radio) * 32, rec.data(), 32), 0) << radio;
    }
}

TEST(Upload, RefusesWhatTheBoxCannotTake) {
    struct Case {
        const char* name;
        int format;
        ChannelStore box, list;
        std::vector<std::string> faults;
        int message;
        // The test asserts this is the last command line the box received, so the upload stops
        // right after the exchange that rules the list out.
        const char* lastLineSent; // nothing after it
    };
    Case cases[] = {
        {"new list, old box",
         0,
         randomStore(false, 999, 999, 300, 50, 0, 1),
         randomStore(true, 999, 999, 300, 50, 0, 2),
         {},
         105,
         "500 0 000"},
        {"split does not add up",
         1,
         randomStore(true, 100, 50, 20, 5, 0, 1),
         randomStore(true, 100, 50, 20, 5, 0, 2),
         {"split-mismatch"},
         132,
         "500 0 005"},
        {"more TV slots than the box",
         1,
         randomStore(true, 100, 50, 20, 5, 0, 1),
         randomStore(true, 101, 10, 20, 5, 0, 2),
         {},
         132,
         "500 0 005"},
        {"more transponders than the box",
         1,
         randomStore(true, 100, 50, 20, 5, 0, 1),
         randomStore(true, 100, 50, 21, 5, 0, 2),
         {},
         132,
         "500 0 005"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn s(BoxSetup{c.format, 1, &c.box, c.faults});
        ASSERT_TRUE(s.started());
        RecordingPrompter p;
        const ChannelStore before = c.list;
        EXPECT_EQ(uploadList(c.list, s.link(), p, s.options(), quietHost()), Outcome::Failed);
        // Exactly one message is shown per refusal, and no other.
        EXPECT_EQ(p.messageIds(), std::vector<int>{c.message});
        expectSameStore(c.list, before);
        expectTransferEnded(p);
        // No final status is set on failure.
        EXPECT_EQ(p.lastStatus(), "");
        const auto lines = s.commandLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLineSent);
        // The port is closed even after a refusal.
        EXPECT_FALSE(s.port().isOpen());
    }
}

struct FailureRow {
    const char* fault;
    int boxType;
    int message;
};

TEST(Download, EveryFailureLeavesTheListAsItWas) {
    const FailureRow rows[] = {
        {"silent:500 0 000", 1, 131},
        {"silent:500 1 001", 1, 131},
        {"garbage:500 1 001", 1, 132},
        {"garbage:500 0 005", 1, 132},
        {"split-mismatch", 1, 132},
        {"format:2", 1, 199},
        {"crc:2", 1, 183},
        {"short:1", 1, 184},
        {"crc:0", 1, 185},
        {"length:0:100", 1, 185},
        {"crc:3", 2, 202},
    };
    // 30 favourites words, so type-2 rows reach the favourites exchange.
    const ChannelStore boxList = randomStore(true, 60, 20, 10, 4, 30, 8);
    for (const FailureRow& r : rows) {
        SCOPED_TRACE(r.fault);
        StandIn s(BoxSetup{1, r.boxType, &boxList, {r.fault}});
        ASSERT_TRUE(s.started());
        Before b;
        // A copy taken before the download so every field can be compared afterwards.
        const Before snapshot = b;
        RecordingPrompter p;
        RecordingHost host;
        EXPECT_EQ(downloadList(b.store, b.doc, s.link(), p, s.options(), host), Outcome::Failed);
        EXPECT_EQ(p.messageIds(), std::vector<int>{r.message});
        // The unsaved edits are still there, so the flag stays with them.
        expectSameStore(b.store, snapshot.store);
        EXPECT_EQ(b.doc.documentPath, snapshot.doc.documentPath);
        EXPECT_EQ(b.doc.documentTitle, snapshot.doc.documentTitle);
        // Nothing replaced.
        EXPECT_TRUE(host.notices.empty());
        EXPECT_EQ(p.lastStatus(), "");
        expectTransferEnded(p);
        EXPECT_FALSE(s.port().isOpen());
        // Message 199 comes from the format answer. Its row must stop after the first line, with
        // no further queries.
        if (r.message == 199) {
            EXPECT_EQ(s.commandLines(), std::vector<std::string>{"500 0 000"});
        }
    }
}

TEST(Download, PortThatCannotBeOpenedIsReported) {
    Before b;
    const Before snapshot = b;
    BoxPort port;
    // The Timing argument is not explained here; it is only passed to the link.
    Timing timing(0.1);
    BoxLink link{port, timing, {}};
    TransferOptions o;
    o.connection.portName = "/nonexistent/chanforge-tty";
    RecordingPrompter p;
    // The open failure is reported as 108. The store stays as it was.
    EXPECT_EQ(downloadList(b.store, b.doc, link, p, o, quietHost()), Outcome::Failed);
    EXPECT_EQ(p.messageIds(), std::vector<int>{108});
    expectSameStore(b.store, snapshot.store);
    // No status and no wait are started, because the failure comes before any exchange.
    EXPECT_TRUE(p.statuses.empty());
    EXPECT_EQ(p.waitDepth, 0);

    RecordingPrompter p2;
    // Upload reports the same failure through the same path.
    EXPECT_EQ(uploadList(b.store, link, p2, o, quietHost()), Outcome::Failed);
    EXPECT_EQ(p2.messageIds(), std::vector<int>{108});
}

TEST(Download, FavouritesSizeNotAnsweredLoadsWithoutFavouritesAndSaysSo) {
    struct Case {
        const char* fault;
        int boxType;
        // The Case comment already explains that a type-1 box never asks for the favourites size,
        // so no warning is given for that row.
        bool warned; // only a type-2 program asks for the favourites size
    };
    const Case cases[] = {
        {"silent:500 3", 2, true},
        {"garbage:500 3 001", 2, true},
        {"silent:500 3", 1, false},
    };
    // The box does hold 30 favourites words, but they are never fetched when the size exchange
    // fails.
    const ChannelStore boxList = randomStore(true, 59, 19, 10, 4, 30, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " type " + std::to_string(c.boxType));
        StandIn s(BoxSetup{1, c.boxType, &boxList, {c.fault}, {}, {}, 0.05});
        ASSERT_TRUE(s.started());
        ChannelStore store;
        DocumentState doc;
        RecordingPrompter p;
        // A missing or unreadable favourites size does not fail the download. The tables still
        // load, without favourites.
        ASSERT_EQ(downloadList(store, doc, s.link(), p, s.options(), quietHost()), Outcome::Done);
        EXPECT_TRUE(p.messages.empty()) << "not a failure";
        expectSameTables(store, boxList, false);
        // The favourites block itself is never requested.
        EXPECT_FALSE(s.received("500 3 002"));
        const std::string loaded = "Loaded 59 TV and 19 radio channels from the box.";
        // The warning is appended to the usual loaded status, not shown instead of it.
        const std::string warned =
            loaded + " The box reported no favourites list; the list was loaded without "
                     "favourites.";
        EXPECT_EQ(p.lastStatus(), c.warned ? warned : loaded);
        // A notice, so that the command line shows it without --verbose.
        EXPECT_EQ(p.notices,
                  c.warned ? std::vector<std::string>{warned} : std::vector<std::string>{});
    }
}

TEST(Download, NewCountsDropTheUpdateList) {
    // The box has 60/20/10/4 while Before has 7/3/4/2, so the counts change on download.
    const ChannelStore boxList = randomStore(true, 60, 20, 10, 4, 0, 8);
    StandIn s(BoxSetup{1, 1, &boxList});
    ASSERT_TRUE(s.started());
    Before b;
    // Cleared here so the flag set by Before cannot be what drives the result.
    b.store.listModified = false;
    b.store.updateList = b.store.mainList;
    RecordingPrompter p;
    ASSERT_EQ(downloadList(b.store, b.doc, s.link(), p, s.options(), quietHost()), Outcome::Done);
    // A stored update list built for the old counts is dropped rather than kept against the new
    // tables.
    EXPECT_FALSE(b.store.updateList.has_value());
}

TEST(Upload, EveryFailureIsReportedAndTheBoxKeepsItsList) {
    struct Row {
        const char* fault;
        int boxType;
        int message;
        // For failures after a block was announced or sent, this is the discard line the test
        // requires the box to have received.
        const char* discardLine; // sent after the failed block, or nullptr
    };
    const Row rows[] = {
        {"garbage:500 0 000", 1, 132, nullptr},    {"silent:500 0 000", 1, 131, nullptr},
        {"garbage:500 2 001", 1, 132, nullptr},    {"format:7", 1, 199, nullptr},
        {"resync-bytes:20", 1, 131, nullptr},      {"refuse-announce:2", 1, 183, "500 2 004 0"},
        {"refuse-block:1", 1, 184, "500 1 004 0"}, {"refuse-block:0", 1, 185, "500 0 004 0"},
        {"refuse-block:3", 2, 185, "500 3 004 0"}, {"refuse-store", 1, 192, nullptr},
    };
    const ChannelStore boxList = randomStore(true, 60, 20, 10, 4, 30, 8);
    const ChannelStore list = randomStore(true, 60, 20, 10, 4, 30, 9);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        StandIn s(BoxSetup{1, r.boxType, &boxList, {r.fault}});
        ASSERT_TRUE(s.started());
        RecordingPrompter p;
        const ChannelStore before = list;
        EXPECT_EQ(uploadList(list, s.link(), p, s.options(), quietHost()), Outcome::Failed);
        // Each failure shows exactly its own message.
        EXPECT_EQ(p.messageIds(), std::vector<int>{r.message});
        expectSameStore(list, before);
        expectTransferEnded(p);
        EXPECT_EQ(p.lastStatus(), "");
        // The box never stores, so its previous list stays in place.
        EXPECT_EQ(s.box().storeCount(), 0);
        if (r.discardLine) {
            EXPECT_TRUE(s.received(r.discardLine));
        }
        EXPECT_FALSE(s.port().isOpen());
    }
}

TEST(Upload, NothingLoadedIsRefusedBeforeAnyQuestion) {
    // A default store has no list loaded.
    ChannelStore empty;
    BoxPort port;
    Timing timing(0.1);
    BoxLink link{port, timing, {}};
    RecordingPrompter p;
    // Default options: the port is never opened, so the refusal comes before any line I/O.
    EXPECT_EQ(uploadList(empty, link, p, TransferOptions{}, quietHost()), Outcome::Failed);
    // Refused with 130 before the confirmation question is even asked.
    EXPECT_EQ(p.messageIds(), std::vector<int>{130});
    EXPECT_TRUE(p.questions.empty());
}

TEST(Upload, TransferAskDecidesWhetherToAsk) {
    const ChannelStore list = randomStore(true, 100, 50, 20, 5, 0, 2);
    struct Case {
        bool ask;
        Answer answer;
        Outcome result;
        std::size_t questions;
    };
    // With transferAsk on, a No answer cancels the upload and a Yes answer continues it. With it
    // off, the answer is never read, so No still uploads.
    for (const Case& c :
         {Case{true, Answer::No, Outcome::Failed, 1}, Case{true, Answer::Yes, Outcome::Done, 1},
          Case{false, Answer::No, Outcome::Done, 0}}) {
        SCOPED_TRACE(std::to_string(c.ask) + " " + std::to_string(static_cast<int>(c.answer)));
        const ChannelStore boxList = randomStore(true, 100, 50, 20, 5, 0, 1);
        StandIn s(BoxSetup{1, 1, &boxList});
        ASSERT_TRUE(s.started());
        s.options().transferAsk = c.ask;
        RecordingPrompter p;
        // The prompter answers its first question with this value.
        p.answers = {c.answer};
        EXPECT_EQ(uploadList(list, s.link(), p, s.options(), quietHost()), c.result);
        ASSERT_EQ(p.questions.size(), c.questions);
        if (c.questions) {
            // The confirmation question has id 124.
            EXPECT_EQ(p.questions[0].id, 124);
        }
        EXPECT_TRUE(p.messages.empty());
        // The box stores only when the upload completed.
        EXPECT_EQ(s.box().storeCount(), done(c.result) ? 1 : 0);
        if (failed(c.result)) {
            // A declined upload sends no command lines at all. The question comes before the port
            // is used.
            EXPECT_TRUE(s.commandLines().empty());
        }
    }
}

} // namespace
} // namespace cf
