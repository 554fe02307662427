// The shared little-endian reader and writer, and the record layouts built on
// them: every read stays inside its bytes, every layout keeps every word bit
// that it carries.

#include "core/base/byte_codec.h"
#include "core/model/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace cf {
namespace {

// With bytes 01 to 06, u16 reads bytes 0 and 1 low first as 0x0201 and u32 reads bytes 2 to 5 as
// 0x06050403. The reader then sits at 6, so the u8 returns 0, ok() turns false and the position
// stays 6.
TEST(ByteReader, ReadsLittleEndianAndNeverPastTheEnd) {
    const std::vector<std::uint8_t> bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    ByteReader r(bytes.data(), bytes.size());
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u32(), 0x06050403u);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u8(), 0); // past the end: nothing read, failure kept
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.position(), 6u);

    struct Case {
        std::uint64_t at;
        std::uint32_t u32At;
        std::uint16_t u16At;
    };
    // The At reads take an absolute offset and still answer after the failed u8 above. At offset 3
    // only bytes 3 to 5 remain, so u32At gives 0 while u16At reads 0x0504. At offset 5 both give
    // 0, and the largest offset must not wrap around to the start.
    const Case cases[] = {{0, 0x04030201u, 0x0201},
                          {2, 0x06050403u, 0x0403},
                          {3, 0, 0x0504}, // four bytes do not fit, two do
                          {5, 0, 0},
                          {0xFFFFFFFFFFFFFFFFull, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.u32At(c.at), c.u32At) << c.at;
        EXPECT_EQ(r.u16At(c.at), c.u16At) << c.at;
    }
    // A range may end exactly at the buffer end but not past it, and a huge value must be rejected
    // rather than wrap the sum.
    EXPECT_TRUE(r.holds(6, 0));
    EXPECT_FALSE(r.holds(7, 0));
    EXPECT_FALSE(r.holds(1, 0xFFFFFFFFFFFFFFFFull)); // no wrap in offset + length
    // After seek(4) only two bytes remain, so asking for three gives an empty span, not a partial
    // one.
    EXPECT_TRUE(r.seek(4).bytes(3).empty());
    // A null pointer with a nonzero size is treated as an empty buffer.
    EXPECT_EQ(ByteReader(nullptr, 5).size(), 0u);
}

// An append writer grows the vector after its existing byte 0xAA and writes each value low byte
// first.
TEST(ByteWriter, AppendsOrStaysInsideItsBuffer) {
    std::vector<std::uint8_t> grown{0xAA};
    ByteWriter a = ByteWriter::append(grown);
    a.u16(0x1234);
    a.u32(0x89ABCDEFu);
    a.fill(2, 0xFF);
    EXPECT_TRUE(a.ok());
    EXPECT_EQ(grown,
              (std::vector<std::uint8_t>{0xAA, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFF, 0xFF}));

    // An into writer starts at offset 2 and never resizes. After 0xBEEF fills bytes 2 and 3 only
    // byte 4 is left, so the whole 0x1234 is skipped and byte 4 stays 0.
    std::vector<std::uint8_t> fixed(5, 0);
    ByteWriter f = ByteWriter::into(fixed, 2);
    f.u16(0xBEEF);
    f.u16(0x1234); // one byte left: dropped whole
    EXPECT_FALSE(f.ok());
    // Even after the failure, a seek back into range still lets the u8 land at byte 0.
    f.seek(0).u8(7);
    EXPECT_EQ(fixed, (std::vector<std::uint8_t>{7, 0, 0xEF, 0xBE, 0}));
    // A start offset past the end writes nothing and does not grow the vector.
    ByteWriter::into(fixed, 99).u8(1);
    EXPECT_EQ(fixed.size(), 5u);
}

// A run of words, bytes or fill is written or read in one piece when it
// fits; it must end exactly as the same run one unit at a time would,
// also when the buffer ends inside it.
TEST(ByteCodec, RunsMatchUnitByUnitAtEveryCut) {
    const std::vector<std::uint8_t> source{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (std::size_t size = 0; size <= source.size(); ++size) {
        // Start 1 and start 3 put the words on odd offsets, and every buffer size from 0 to 9 cuts
        // the run at each possible point.
        for (std::uint64_t start : {0, 1, 3}) {
            ByteReader run(source.data(), size);
            ByteReader single(source.data(), size);
            run.seek(start);
            single.seek(start);
            std::array<std::uint16_t, 4> a{0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
            std::array<std::uint16_t, 4> b = a;
            // words fills slots 1 to 3 only, so slot 0 must keep its 0xEEEE in both arrays.
            run.words(a, 1, 4);
            for (std::size_t i = 1; i < 4; ++i)
                b[i] = single.u16();
            EXPECT_EQ(a, b) << size << " " << start;
            EXPECT_EQ(run.ok(), single.ok()) << size << " " << start;
            EXPECT_EQ(run.position(), single.position()) << size << " " << start;
        }
        const std::array<std::uint16_t, 3> w{0x1122, 0x3344, 0x5566};
        for (const bool grow : {false, true}) {
            // The into writers begin at offset 1 of a buffer of the same size, so the 11 bytes of
            // words, bytes and fill are cut wherever the buffer ends; the append writers grow and
            // always fit.
            std::vector<std::uint8_t> runOut(size, 0), singleOut(size, 0);
            ByteWriter run = grow ? ByteWriter::append(runOut) : ByteWriter::into(runOut, 1);
            ByteWriter single =
                grow ? ByteWriter::append(singleOut) : ByteWriter::into(singleOut, 1);
            run.words(w, 0, 3);
            run.bytes(std::span(source).first(3));
            run.fill(2, 0xAB);
            for (std::uint16_t v : w)
                single.u16(v);
            for (std::size_t i = 0; i < 3; ++i)
                single.u8(source[i]);
            single.u8(0xAB);
            single.u8(0xAB);
            EXPECT_EQ(runOut, singleOut) << size << " " << grow;
            EXPECT_EQ(run.ok(), single.ok()) << size << " " << grow;
            EXPECT_EQ(run.position(), single.position()) << size << " " << grow;
        }
    }
}

// The six words set high bits so that any dropped bit shows. Name unit 0 gets a nonzero high byte
// that the packed layout must drop.
ChannelRecord sampleChannel() {
    ChannelRecord ch;
    ch.w = {0xFFFF, 0xE001, 0xA002, 0x6003, 0x1234, 0xFC05};
    for (std::size_t i = 0; i < kNameUnits; ++i)
        ch.name()[i] = static_cast<std::uint16_t>(0x41 + i);
    ch.name()[0] = 0x01E4; // only the low byte of a unit is packed
    return ch;
}

// Name units hold letters and the remaining words hold 0xE000 | k*31, so every word differs; name
// unit 3 gets the high byte 0xAB that packing drops.
SatelliteRecord sampleSatellite() {
    SatelliteRecord sat;
    for (std::size_t k = 0; k < SatelliteRecord::kWords; ++k)
        sat.w[k] = static_cast<std::uint16_t>(k < kNameUnits ? 'A' + k : 0xE000 | (k * 31));
    sat.name()[3] = 0xAB42;
    return sat;
}

std::vector<std::uint8_t> channelBytesOf(const ChannelRecord& ch, RecordLayout l) {
    std::vector<std::uint8_t> b;
    ByteWriter w = ByteWriter::append(b);
    writeChannel(w, ch, l);
    return b;
}

std::vector<std::uint8_t> satelliteBytesOf(const SatelliteRecord& sat, RecordLayout l) {
    std::vector<std::uint8_t> b;
    ByteWriter w = ByteWriter::append(b);
    writeSatellite(w, sat, l);
    return b;
}

// In packed form the six words take 12 little-endian bytes and then each of the 20 name units
// takes one byte, 32 in all. Reading it back must consume exactly 32 bytes and differ from the
// record only in unit 0's high byte.
TEST(RecordLayouts, PackedChannelKeepsWordsAndLowNameBytes) {
    const ChannelRecord ch = sampleChannel();
    const auto b = channelBytesOf(ch, RecordLayout::Packed);
    ASSERT_EQ(b.size(), 32u);
    const std::vector<std::uint8_t> words{0xFF, 0xFF, 0x01, 0xE0, 0x02, 0xA0,
                                          0x03, 0x60, 0x34, 0x12, 0x05, 0xFC};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 12), words);
    EXPECT_EQ(b[12], 0xE4);
    EXPECT_EQ(b[31], 0x41 + 19);
    ByteReader r(b.data(), b.size());
    ChannelRecord expected = ch;
    expected.name()[0] = 0x00E4;
    EXPECT_EQ(readChannel(r, RecordLayout::Packed), expected);
    EXPECT_EQ(r.position(), 32u);
}

// In packed form the 20 name bytes come first, then each of words 20 to 29 takes two bytes at 20 +
// 2*(k-20), so word 21 sits at 22 and word 29 at 38.
TEST(RecordLayouts, PackedSatelliteKeepsPositionAndReservedWords) {
    const SatelliteRecord sat = sampleSatellite();
    const auto b = satelliteBytesOf(sat, RecordLayout::Packed);
    ASSERT_EQ(b.size(), 40u);
    EXPECT_EQ(b[0], 'A');
    EXPECT_EQ(b[3], 0x42);
    EXPECT_EQ(b[20] | (b[21] << 8), sat.w[20]);
    EXPECT_EQ(b[22] | (b[23] << 8), sat.w[21]);
    EXPECT_EQ(b[38] | (b[39] << 8), sat.w[29]);
    ByteReader r(b.data(), b.size());
    SatelliteRecord expected = sat;
    expected.name()[3] = 0x42;
    EXPECT_EQ(readSatellite(r, RecordLayout::Packed), expected);
}

// In unpacked form every unit takes two bytes: 26 words make the channel's 52 bytes, the
// transponder is 10 bytes and the satellite is 60. The satellite therefore starts at 62, and its
// unit 3 sits at 62+6 with both bytes.
TEST(RecordLayouts, UnpackedRecordsAreEveryWordInOrder) {
    const ChannelRecord ch = sampleChannel();
    const SatelliteRecord sat = sampleSatellite();
    TransponderRecord tp;
    tp.w = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555};

    std::vector<std::uint8_t> b;
    ByteWriter w = ByteWriter::append(b);
    writeChannel(w, ch, RecordLayout::Unpacked);
    writeTransponder(w, tp);
    writeSatellite(w, sat, RecordLayout::Unpacked);
    ASSERT_EQ(b.size(), 52u + 10 + 60);
    EXPECT_EQ(b[12], 0xE4); // name units keep both bytes
    EXPECT_EQ(b[13], 0x01);
    EXPECT_EQ(b[52] | (b[53] << 8), 0x1111);
    EXPECT_EQ(b[62 + 6] | (b[62 + 7] << 8), 0xAB42);

    ByteReader r(b.data(), b.size());
    EXPECT_EQ(readChannel(r, RecordLayout::Unpacked), ch);
    EXPECT_EQ(readTransponder(r), tp);
    EXPECT_EQ(readSatellite(r, RecordLayout::Unpacked), sat);
    EXPECT_TRUE(r.ok());
    // A fourth read with no bytes left returns an all-zero record and only then turns ok() false.
    EXPECT_EQ(readTransponder(r), TransponderRecord{}); // nothing left: zeros
    EXPECT_FALSE(r.ok());
}

} // namespace
} // namespace cf
