// DVB2000 import: record decoding into slots, transponders found or added,
// full tables, group questions, and files that are short, oversized by a
// part record or not DVB2000 lists at all.

#include "core/io/dvb_import.h"
#include "core/ui/recording_prompter.h"
#include "io_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace cf {
namespace {

// The values the test writes into one 64-byte record. The defaults give a TV record (type 1) on
// 11836 / 27500, polarisation 0, satellite 0, which is the transponder importStore prepares. The
// magic "DVSO" marks it as a list record.
struct Rec {
    unsigned sid = 0, freq = 11836, sr = 27500, pol = 0, sat = 0;
    unsigned v = 101, a = 102, pcr = 101, type = 1, ttx = 104, tsid = 0, nid = 0;
    std::string name = "Chan";
    const char* magic = "DVSO";
};

// Writes v big-endian, high byte first: 11836 is 0x2E3C, so it writes 0x2E and then 0x3C.
void put16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

// Record offsets: magic 0–3, service id 4, frequency 8, symbol rate 10, polarisation and satellite
// bits 14–15, PIDs 16–21, type 27, teletext 28, transport id 30, name 32–55 and network id 62.
std::vector<std::uint8_t> bytesOf(const std::vector<Rec>& recs) {
    std::vector<std::uint8_t> out;
    for (const Rec& r : recs) {
        // Every record starts as 0xEE, so a reader that relies on bytes the helper never writes
        // sees junk rather than zeros.
        std::vector<std::uint8_t> b(64, 0xEE); // unread bytes hold junk
        std::copy(r.magic, r.magic + 4, b.begin());
        put16(b, 4, r.sid);
        put16(b, 8, r.freq);
        put16(b, 10, r.sr);
        // Only bit 0 carries the polarisation and only the low two bits of the next byte carry the
        // satellite. The bits above are set, so a reader that does not mask them gets other
        // values.
        b[14] = static_cast<std::uint8_t>(0xFE | r.pol);
        b[15] = static_cast<std::uint8_t>(0xFC | r.sat);
        put16(b, 16, r.v | 0xE000); // the top three bits are not PID bits
        put16(b, 18, r.a);
        put16(b, 20, r.pcr);
        b[27] = static_cast<std::uint8_t>(r.type);
        put16(b, 28, r.ttx);
        put16(b, 30, r.tsid);
        // The name area is zeroed first, so a short name ends in zero bytes. A name of 24 bytes or
        // more fills the area with no zero after it, because only 24 bytes are copied.
        std::fill(b.begin() + 32, b.begin() + 56, 0);
        std::copy(r.name.begin(), r.name.begin() + std::min<std::size_t>(r.name.size(), 24),
                  b.begin() + 32);
        put16(b, 62, r.nid);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// A record with frequency 0 whose name is a group title. The Selected test expects one question
// per such record, with the title as its text.
Rec header(const std::string& title) {
    Rec r;
    r.freq = 0;
    r.name = title;
    return r;
}

// The fixture list with transponder 0 as an import builds it, so records on
// 11836 H 27500 at satellite 0 find it.
ChannelStore importStore() {
    ChannelStore s = test::ioStore();
    s.mainList->transponders[0].w[2] = 0xF800;
    return s;
}

std::string nameOf(const ChannelStore& s, int slot) {
    return decodeName(s.mainList->channels[static_cast<std::size_t>(slot)].name(), kNameUnits,
                      s.newListFormat);
}

// Slots expected: tv goes to slot 0, longName to 1, emphasis to 2, and the radio record to slot 4,
// the first one after the fixture's four TV slots. The 0x86 and 0x87 bytes do not show in the
// decoded name, and a 24-letter name keeps its first 20 letters.
TEST(DvbImport, RecordsFillTvAndRadioSlotsWithTheirFields) {
    ChannelStore s = importStore();
    RecordingPrompter p;
    Rec tv{.sid = 28106, .v = 0x1FF, .a = 0x200, .pcr = 0x1FF, .ttx = 0x1FFF};
    tv.name = std::string("\x86") + "Das " + "\x87" + "Erste";
    Rec radio{
        .sid = 28400, .v = 555, .a = 201, .pcr = 200, .type = 2, .ttx = 77, .name = "Bayern 3"};
    Rec longName{.name = "ABCDEFGHIJKLMNOPQRSTUVWX"};
    // 24 bytes with five emphasis codes fill 19 units; the 20th ends the name.
    Rec emphasis{.name = "ABCDEFGHIJKLMNOPQ\x86\x87\x86\x87\x86RS"};
    const auto bytes = bytesOf({tv, radio, longName, emphasis});
    const DvbImportResult r = importDvbRecords(s, bytes, DvbGroups::All, p);

    EXPECT_EQ(r.tvImported, 3);
    EXPECT_EQ(r.radioImported, 1);
    const ChannelRecord& c0 = s.mainList->channels[0];
    EXPECT_FALSE(c0.isFree());
    EXPECT_EQ(c0.videoPid(), 0x1FFu);
    EXPECT_EQ(c0.audioPid(), 0x200u);
    EXPECT_EQ(c0.teletextPid(), 0u); // 0x1FFF means none
    EXPECT_EQ(c0.serviceId(), 28106u);
    EXPECT_EQ(c0.transponderIndex(), 0u);
    EXPECT_EQ(nameOf(s, 0), "Das Erste");
    EXPECT_EQ(c0.w[5] & 0xFC00u, 0xFC00u); // reserved bits stay ones
    EXPECT_EQ(nameOf(s, 1), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(nameOf(s, 2), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(s.mainList->channels[2].name()[19], 0u);

    // The radio record's video PID, 555, is expected to come out as 0.
    const ChannelRecord& radioSlot = s.mainList->channels[4];
    EXPECT_EQ(radioSlot.videoPid(), 0u);
    EXPECT_EQ(radioSlot.audioPid(), 201u);
    EXPECT_EQ(radioSlot.pcrPid(), 200u);
    EXPECT_EQ(radioSlot.teletextPid(), 77u);
    EXPECT_EQ(nameOf(s, 4), "Bayern 3");
    // Every other slot is free, the list is modified.
    for (int slot : {3, 5, 6})
        EXPECT_TRUE(s.mainList->channels[static_cast<std::size_t>(slot)].isFree()) << slot;
    EXPECT_TRUE(s.listModified);
    EXPECT_TRUE(p.messages.empty());
}

// Each case imports a single record into a fresh store. Index 4 is the first of the fixture's two
// vacant transponder slots. Satellite 2 is the fixture's vacant satellite, so that channel stays
// uncopied and message 198 appears. A differing network id alone is expected to add a transponder.
TEST(DvbImport, TranspondersAreFoundAddedOrMissing) {
    struct Case {
        const char* what;
        Rec rec;
        int transponderIndex; // -1: not copied
        int added;
    };
    const Case cases[] = {
        {"equal transponder", Rec{}, 0, 0},          {"new frequency", Rec{.freq = 12188}, 4, 1},
        {"other polarisation", Rec{.pol = 1}, 4, 1}, {"second satellite", Rec{.sat = 1}, 4, 1},
        {"vacant satellite", Rec{.sat = 2}, -1, 0},  {"network id differs", Rec{.nid = 1}, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = importStore();
        RecordingPrompter p;
        const auto r = importDvbRecords(s, bytesOf({c.rec}), DvbGroups::All, p);
        EXPECT_EQ(r.counters.added, c.added);
        const ChannelRecord& ch = s.mainList->channels[0];
        if (c.transponderIndex < 0) {
            EXPECT_TRUE(ch.isFree());
            EXPECT_EQ(r.counters.notCopied, 1);
            EXPECT_EQ(p.messageIds(), std::vector<int>{198});
            continue;
        }
        ASSERT_FALSE(ch.isFree());
        EXPECT_EQ(ch.transponderIndex(), static_cast<unsigned>(c.transponderIndex));
        if (c.added > 0) {
            const TransponderRecord& t = s.mainList->transponders[4];
            EXPECT_EQ(t.frequency(), c.rec.freq);
            EXPECT_EQ(t.polarisation(), c.rec.pol);
            EXPECT_EQ(t.satelliteIndex(), c.rec.sat);
            EXPECT_FALSE(t.isVacant());
            EXPECT_EQ(t.modulationCode(), 7u);
            EXPECT_EQ(p.messages.at(0).text, "1 Transponders added.\n");
        }
    }
}

// Frequency 10000 goes to transponder 4 and 10100 to transponder 5. 10200 finds no vacant slot, so
// its channel, slot 2, stays free. The fourth record finds 10000 at index 4, and one message sums
// up both counts.
TEST(DvbImport, FullTransponderTableLeavesChannelsFreeAndSaysSo) {
    ChannelStore s = importStore();
    RecordingPrompter p;
    // Two vacant transponder slots (4 and 5) for three new transponders.
    const auto bytes =
        bytesOf({Rec{.freq = 10000}, Rec{.freq = 10100}, Rec{.freq = 10200}, Rec{.freq = 10000}});
    const auto r = importDvbRecords(s, bytes, DvbGroups::All, p);
    EXPECT_EQ(r.counters.added, 2);
    EXPECT_EQ(r.counters.notCopied, 1);
    EXPECT_TRUE(s.mainList->channels[2].isFree());
    EXPECT_EQ(s.mainList->channels[3].transponderIndex(), 4u); // found the one added
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "2 Transponders added.\n1 Channels not copied.\n");
}

// Answers are used one per group header, in order. No for A skips A1 and A2, so B1 lands in slot
// 0. Cancel at B keeps A, and Cancel at A imports nothing.
TEST(DvbImport, SelectedAsksAtEveryGroupHeader) {
    struct Case {
        std::vector<Answer> answers;
        std::vector<std::string> tvNames; // slots 0..3
        bool cancelled;
    };
    const Case cases[] = {
        {{Answer::Yes, Answer::Yes}, {"A1", "A2", "B1", ""}, false},
        {{Answer::No, Answer::Yes}, {"B1", "", "", ""}, false},
        {{Answer::Yes, Answer::No}, {"A1", "A2", "", ""}, false},
        {{Answer::Yes, Answer::Cancel}, {"A1", "A2", "", ""}, true},
        {{Answer::Cancel}, {"", "", "", ""}, true},
    };
    for (const Case& c : cases) {
        ChannelStore s = importStore();
        RecordingPrompter p;
        p.answers.assign(c.answers.begin(), c.answers.end());
        const auto bytes = bytesOf({header("Group A"), Rec{.name = "A1"}, Rec{.name = "A2"},
                                    header("Group B"), Rec{.freq = 10000, .name = "B1"}});
        const auto r = importDvbRecords(s, bytes, DvbGroups::Selected, p);
        EXPECT_EQ(r.cancelled, c.cancelled);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(nameOf(s, slot), c.tvNames[static_cast<std::size_t>(slot)]) << slot;
        EXPECT_EQ(p.questions.at(0).text, "Group A");
        // A cancelled import shows no summary.
        const bool added = c.tvNames[0] == "B1" || c.tvNames[2] == "B1";
        EXPECT_EQ(p.messages.size(), added && !c.cancelled ? 1u : 0u);
        // The prompter's wait depth is expected back at 0 after every import, cancelled or not.
        EXPECT_EQ(p.waitDepth, 0);
    }
    // All asks nothing.
    ChannelStore s = importStore();
    RecordingPrompter p;
    (void)importDvbRecords(s, bytesOf({header("Group A"), Rec{}}), DvbGroups::All, p);
    EXPECT_TRUE(p.questions.empty());
    EXPECT_FALSE(s.mainList->channels[0].isFree());
}

// Six TV records fill only the four TV slots, and the type 3 record is not imported. The record
// with magic "XXXX" ends the import, so "Never" leaves slot 5 free. No transponder is added, so no
// summary appears.
TEST(DvbImport, RecordsBeyondTheSlotsOtherTypesAndForeignRecords) {
    ChannelStore s = importStore();
    RecordingPrompter p;
    std::vector<Rec> recs(6, Rec{}); // six TV records for four TV slots
    recs.push_back(Rec{.type = 3, .name = "Data"});
    recs.push_back(Rec{.type = 2, .name = "Radio"});
    recs.push_back(Rec{.type = 2, .name = "Stop", .magic = "XXXX"});
    recs.push_back(Rec{.type = 2, .name = "Never"});
    auto bytes = bytesOf(recs);
    const auto r = importDvbRecords(s, bytes, DvbGroups::All, p);
    EXPECT_EQ(r.tvImported, 4);
    EXPECT_EQ(r.radioImported, 1);
    EXPECT_EQ(nameOf(s, 4), "Radio");
    EXPECT_TRUE(s.mainList->channels[5].isFree());
    EXPECT_TRUE(p.messages.empty());
}

// The counts claim 500 slots and 40 satellites, but the table holds 7 channels. Twenty TV records
// are expected to fill those 7 and not grow the table.
TEST(DvbImport, SlotCountsLargerThanTheTableAreNotFollowed) {
    ChannelStore s = importStore();
    s.tvSlotCount = 500;
    s.radioSlotCount = 500;
    s.satelliteCount = 40;
    RecordingPrompter p;
    const auto r =
        importDvbRecords(s, bytesOf(std::vector<Rec>(20, Rec{.sat = 3})), DvbGroups::All, p);
    EXPECT_EQ(r.tvImported, 7);
    EXPECT_EQ(s.mainList->channels.size(), 7u);
}

// Each test gets a new temporary folder, removed in TearDown. write replaces the file at path with
// the given bytes in binary mode.
class DvbFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::makeTempFolder("cfdvb");
        ASSERT_FALSE(dir.empty());
        path = dir + "/list.dvb";
    }
    void TearDown() override { test::removeFolder(dir); }
    void write(const std::vector<std::uint8_t>& b) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::string dir, path;
};

TEST_F(DvbFile, StrayBytesAfterTheLastRecordAreIgnored) {
    auto bytes = bytesOf({Rec{.name = "One"}, Rec{.name = "Two"}, Rec{.name = "Three"}});
    // A 10-byte tail that begins like a record but is shorter than 64 bytes.
    bytes.insert(bytes.end(), {'D', 'V', 'S', 'O', 0, 1, 0, 0, 0x30, 0x39});
    write(bytes);
    ChannelStore s = importStore();
    DocumentState doc{.documentPath = "/x/list.cxf", .documentTitle = "list.cxf"};
    RecordingPrompter p;
    DvbImportResult r;
    ASSERT_TRUE(done(importDvbFile(s, doc, path, DvbGroups::All, p, quietHost(), &r)));
    EXPECT_EQ(r.tvImported, 3);
    EXPECT_EQ(nameOf(s, 2), "Three");
    EXPECT_TRUE(s.mainList->channels[3].isFree());
    // A successful file import is expected to clear the document's path and title.
    EXPECT_TRUE(doc.documentPath.empty());
    EXPECT_TRUE(doc.documentTitle.empty());
    EXPECT_EQ(p.lastStatus(), "");
}

TEST_F(DvbFile, FailuresLeaveTheListUnchanged) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes; // empty with writeFile false: no file
        bool writeFile;
        int message;
    };
    const Case cases[] = {
        {"missing file", {}, false, 102},
        {"empty file", {}, true, 105},
        {"three bytes", {'D', 'V', 'S'}, true, 105},
        {"other magic", bytesOf({Rec{.magic = "CXF2"}}), true, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any file left from the previous case is removed, so the missing-file case really has no
        // file.
        std::remove(path.c_str());
        if (c.writeFile)
            write(c.bytes);
        ChannelStore s = importStore();
        // A copy of the tables taken before the import. Failure must leave them equal to this
        // copy, with listModified unset and the document path kept.
        const ListTables before = *s.mainList;
        DocumentState doc{.documentPath = "/x/list.cxf"};
        RecordingPrompter p;
        EXPECT_TRUE(failed(importDvbFile(s, doc, path, DvbGroups::All, p, quietHost())));
        EXPECT_EQ(p.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(*s.mainList, before);
        EXPECT_FALSE(s.listModified);
        EXPECT_EQ(doc.documentPath, "/x/list.cxf");
    }
    // A directory is no list file.
    ChannelStore s = importStore();
    DocumentState doc;
    RecordingPrompter p;
    EXPECT_TRUE(failed(importDvbFile(s, doc, dir, DvbGroups::All, p, quietHost())));
    EXPECT_EQ(p.messageIds(), std::vector<int>{104});
}

} // namespace
} // namespace cf
