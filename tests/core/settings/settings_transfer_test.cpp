// Reading and writing the settings block over the link to the stand-in, and
// the .dss files.

#include "core/settings/settings_block.h"
#include "core/settings/settings_texts.h"

#include "core/link/stand_in.h"
#include "core/model/model_test_support.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace cf {
namespace {

using test::StandIn;
using test::standInOptions;

using Bytes = std::vector<std::uint8_t>;

// The reads below expect this copy of valid() to equal the first settingsLength bytes the box
// served.
Bytes held(const SettingsBlock& b) {
    const auto v = b.valid();
    return Bytes(v.begin(), v.end());
}

// A block as a load leaves it, with a marker in every byte.
SettingsBlock blockOf(std::size_t length, std::uint8_t seed) {
    // Each byte gets i * 13 + seed, wrapped to 8 bits, so a failed read or load that touched any
    // byte shows; the length is set apart, leaving bytes past it patterned as well.
    SettingsBlock b;
    for (std::size_t i = 0; i < b.bytes.size(); ++i)
        b.bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    b.settingsLength = static_cast<int>(length);
    return b;
}

TEST(SettingsTransfer, ReadEditWriteStoresExactlyTheChangedBytes) {
    StandIn s(standInOptions());
    SettingsBlock block;
    RecordingPrompter p;
    ASSERT_TRUE(done(readSettingsFromBox(block, s.link(), p, s.connection())));
    EXPECT_EQ(block.settingsLength, 512);
    const Bytes served = boxsim::defaultSettingsBlock();
    EXPECT_EQ(held(block), served);

    // Edits go into work between beginEdit and acceptEdit, and the write sends the accepted block.
    block.beginEdit();
    block.work[12] = 2;
    // Byte 300 lies outside every page, yet reaches the box changed, so the whole block travels,
    // not only mapped bytes.
    block.work[300] ^= 0xFF; // a byte no page knows travels as it is
    block.acceptEdit();
    ASSERT_TRUE(done(writeSettingsToBox(block, s.link(), p, s.connection())));
    Bytes expected = served;
    expected[12] = 2;
    expected[300] ^= 0xFF;
    EXPECT_EQ(s.box().settings(), expected);
    EXPECT_TRUE(s.received("505 4"));
    EXPECT_TRUE(p.messages.empty());
    // waitDepth 0 means every wait the transfer opened on the prompter was closed again.
    EXPECT_EQ(p.waitDepth, 0);
}

// Box sizes 205 and 512 are read; 204, 513, 0 and 65535, like a garbage or silent answer, give
// message 121, send no "505 1" and leave the block's bytes and length untouched. An accepted read
// replaces the starting length of 300.
TEST(SettingsTransfer, SizesTheBoxReports) {
    struct Case {
        const char* fault;
        bool read;
    };
    const Case cases[] = {
        {"settings-size:0", false},  {"settings-size:204", false}, {"settings-size:205", true},
        {"settings-size:512", true}, {"settings-size:513", false}, {"settings-size:65535", false},
        {"garbage:505 0", false},    {"silent:505 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        StandIn s(standInOptions({c.fault}));
        SettingsBlock block = blockOf(300, 7);
        const SettingsBlock before = block;
        RecordingPrompter p;
        const Outcome result = readSettingsFromBox(block, s.link(), p, s.connection());
        if (c.read) {
            EXPECT_TRUE(done(result));
            EXPECT_TRUE(p.messages.empty());
            const Bytes served = boxsim::defaultSettingsBlock();
            EXPECT_EQ(held(block), Bytes(served.begin(), served.begin() + block.settingsLength));
            EXPECT_GE(block.settingsLength, 205);
        } else {
            EXPECT_TRUE(failed(result));
            EXPECT_EQ(p.messageIds(), std::vector<int>{121});
            EXPECT_EQ(block.settingsLength, before.settingsLength);
            EXPECT_EQ(block.bytes, before.bytes);
            EXPECT_FALSE(s.received("505 1"));
        }
    }
}

// A damaged block is answered "911 2" with message 122, keeping the block's bytes and its length
// of 205; the two short faults that still end in a read leave a 512-byte block and the answer "911
// 0".
TEST(SettingsTransfer, DamagedBlocksAreAnsweredAndLeaveTheBlock) {
    struct Case {
        const char* fault;
        bool read;
    };
    const Case cases[] = {
        {"crc:settings", false},     {"short:settings:64", false},  {"short:settings:2", true},
        {"short:settings:18", true}, {"length:settings:40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        StandIn s(standInOptions({c.fault}));
        SettingsBlock block = blockOf(205, 1);
        const SettingsBlock before = block;
        RecordingPrompter p;
        const Outcome result = readSettingsFromBox(block, s.link(), p, s.connection());
        EXPECT_EQ(done(result), c.read);
        if (c.read) {
            EXPECT_EQ(block.settingsLength, 512);
            EXPECT_TRUE(s.saw("911 0"));
        } else {
            EXPECT_EQ(p.messageIds(), std::vector<int>{122});
            EXPECT_EQ(block.bytes, before.bytes);
            EXPECT_EQ(block.settingsLength, 205);
            EXPECT_TRUE(s.saw("911 2"));
        }
    }
}

// A 512-byte block against a box reporting 300, a 300-byte block against the box's 512, and an
// empty block are all refused with 121 before "505 3" goes out. Refusals after the announcement
// give 122. The box keeps its default block every time and no wait stays open.
TEST(SettingsTransfer, WriteIsRefusedOrFailsWithoutTheBoxStoringAnything) {
    struct Case {
        std::size_t length;
        std::vector<const char*> faults;
        int message;
        bool announced; // "505 3" went out
    };
    const Case cases[] = {
        {512, {"settings-size:300"}, 121, false}, // the size changed since the read
        {300, {}, 121, false},
        {0, {"settings-size:0"}, 121, false}, // an empty file is never sent
        {512, {"refuse-announce:settings"}, 122, true},
        {512, {"refuse-block:settings"}, 122, true},
        {512, {"refuse-store:settings"}, 122, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        boxsim::BoxSimOptions o;
        for (const char* f : c.faults)
            o.faults.push_back(test::parsedFault(f));
        StandIn s(o);
        const SettingsBlock block = blockOf(c.length, 99);
        RecordingPrompter p;
        EXPECT_TRUE(failed(writeSettingsToBox(block, s.link(), p, s.connection())));
        EXPECT_EQ(p.messageIds(), std::vector<int>{c.message});
        EXPECT_EQ(s.received("505 3"), c.announced);
        EXPECT_EQ(s.box().settings(), boxsim::defaultSettingsBlock());
        EXPECT_EQ(p.waitDepth, 0);
    }
}

TEST(SettingsTransfer, PortThatCannotBeOpened) {
    Timing timing(0.05);
    BoxPort port;
    port.setTiming(&timing);
    BoxLink link{port, timing, {}};
    // Nothing exists at this path, so both directions fail with 108 and the block keeps its length
    // of 512.
    const BoxConnection nowhere{"/nonexistent/box", 1};
    SettingsBlock block = blockOf(512, 3);
    RecordingPrompter p;
    EXPECT_TRUE(failed(readSettingsFromBox(block, link, p, nowhere)));
    EXPECT_TRUE(failed(writeSettingsToBox(block, link, p, nowhere)));
    EXPECT_EQ(p.messageIds(), (std::vector<int>{108, 108}));
    EXPECT_EQ(block.settingsLength, 512);
}

// A longer file is cut to 512 bytes with one notice, and an empty file loads as length 0 with a
// notice too. Save writes exactly settingsLength bytes, so the 600-byte file comes back as its
// first 512; lastFilePath records the loaded path.
TEST(SettingsFile, LoadTakesAtMost512BytesAndSaveWritesTheLength) {
    test::TempDir dir;
    struct Case {
        std::size_t fileBytes;
        int length;
        bool notice;
    };
    for (const Case& c :
         {Case{205, 205, false}, Case{512, 512, false}, Case{600, 512, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.fileBytes);
        Bytes file(c.fileBytes);
        // i * 31 + 5 differs from blockOf's pattern, so a saved byte taken from the earlier block
        // shows.
        for (std::size_t i = 0; i < file.size(); ++i)
            file[i] = static_cast<std::uint8_t>(i * 31 + 5);
        const std::string in = dir.file("in.dss"), out = dir.file("out.dss");
        test::writeBytes(in, file);
        SettingsBlock block = blockOf(512, 0);
        RecordingPrompter p;
        ASSERT_TRUE(done(loadSettingsFile(block, in, p)));
        EXPECT_EQ(block.settingsLength, c.length);
        EXPECT_EQ(block.lastFilePath, in);
        EXPECT_EQ(p.notices.size(), c.notice ? 1u : 0u);
        ASSERT_TRUE(done(saveSettingsFile(block, out, p)));
        EXPECT_EQ(test::readBytes(out),
                  Bytes(file.begin(), file.begin() + static_cast<long>(c.length)));
        EXPECT_TRUE(p.messages.empty());
    }
}

TEST(SettingsFile, ShortFilesAreRefusedAndNoEarlierBytesRemain) {
    test::TempDir dir;
    const SettingsBlock before = blockOf(512, 7);
    // Too short for the pages: refused with both sizes, the block unchanged.
    for (std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{204}}) {
        SCOPED_TRACE(size);
        const std::string in = dir.file("short.dss");
        test::writeBytes(in, Bytes(size, 0x11));
        SettingsBlock block = before;
        RecordingPrompter p;
        EXPECT_TRUE(failed(loadSettingsFile(block, in, p)));
        ASSERT_EQ(p.messageIds(), std::vector<int>{settings_text::kFileTooShort});
        // The message names the file's size and the 205-byte minimum, and the path of a refused
        // file is not recorded.
        EXPECT_NE(p.messages[0].text.find(std::to_string(size) + " bytes"), std::string::npos);
        EXPECT_NE(p.messages[0].text.find("205 bytes"), std::string::npos);
        EXPECT_EQ(block.bytes, before.bytes);
        EXPECT_EQ(block.settingsLength, 512);
        EXPECT_NE(block.lastFilePath, in);
    }
    // A file shorter than the block held before leaves zeros, not the old
    // block's bytes, beyond its end.
    const std::string in = dir.file("mid.dss");
    test::writeBytes(in, Bytes(300, 0x22));
    SettingsBlock block = before;
    RecordingPrompter p;
    ASSERT_TRUE(done(loadSettingsFile(block, in, p)));
    EXPECT_EQ(block.settingsLength, 300);
    EXPECT_EQ(block.bytes[299], 0x22);
    for (std::size_t i = 300; i < block.bytes.size(); ++i)
        ASSERT_EQ(block.bytes[i], 0) << i;
}

// Each failure adds one message in order: 102 for the missing file, 104 each for the directory and
// the FIFO, 106 for the save into a missing directory and, where the system has it, 106 for
// /dev/full. Every failed load leaves the block's bytes and length as they were.
TEST(SettingsFile, FilesThatCannotBeReadOrWritten) {
    test::TempDir dir;
    RecordingPrompter p;
    SettingsBlock block = blockOf(512, 4);
    const SettingsBlock before = block;
    EXPECT_TRUE(failed(loadSettingsFile(block, dir.file("missing.dss"), p)));
    EXPECT_EQ(block.bytes, before.bytes);
    EXPECT_EQ(block.settingsLength, 512);
    // A directory or a FIFO holds no settings file: "Read error.", the block stays.
    const std::string fifo = dir.file("fifo.dss");
    // A named pipe with no writer; the load must fail on it just as on the directory.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& notAFile : {dir.path(), fifo}) {
        EXPECT_TRUE(failed(loadSettingsFile(block, notAFile, p))) << notAFile;
        EXPECT_EQ(block.bytes, before.bytes);
        EXPECT_EQ(block.settingsLength, 512);
    }

    EXPECT_TRUE(failed(saveSettingsFile(block, dir.file("no/such/dir.dss"), p)));
    std::vector<int> expected{102, 104, 104, 106};
    if (std::filesystem::exists("/dev/full")) { // a device is no file to save to
        EXPECT_TRUE(failed(saveSettingsFile(block, "/dev/full", p)));
        expected.push_back(106);
    }
    EXPECT_EQ(p.messageIds(), expected);
}

} // namespace
} // namespace cf
