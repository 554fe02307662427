// settings-read, settings-write and swupdate against the box stand-in on a
// pseudo-terminal, run in this process through the binary's entry point.

#include "cli_runner.h"
#include "core/link/stand_in.h"
#include "core/model/model_test_support.h"
#include "core/text/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace cf {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsVerbs : public ::testing::Test {
protected:
    void startBox(std::initializer_list<const char*> faults = {}) {
        standIn = std::make_unique<test::StandIn>(test::standInOptions(faults));
        // A fatal assertion in a void helper returns only from the helper, so the calling test
        // carries on after a failed start.
        ASSERT_TRUE(standIn->started());
    }
    test::CliResult run(std::vector<std::string> args) {
        // The port goes before the verb. startBox must have run first, because standIn is
        // dereferenced here.
        args.insert(args.begin(), {"--port", standIn->box().slavePath()});
        return test::runCliInProcess(args, tmp.path(), 0.2);
    }
    // The CLI's message is the catalogue text plus a newline, so the expected stderr is built the
    // same way from the English text.
    std::string message(int id) const { return std::string(text(Lang::English, id)) + "\n"; }

    test::TempDir tmp;
    std::unique_ptr<test::StandIn> standIn;
};

TEST_F(SettingsVerbs, ReadThenWriteAnEditedFile) {
    startBox();
    const std::string dss = tmp.file("box.dss");
    auto r = run({"settings-read", dss});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes block = test::readBytes(dss);
    EXPECT_EQ(block, boxsim::defaultSettingsBlock());

    block[98] = 20;
    block[511] ^= 0x5A;
    test::writeBytes(dss, block);
    r = run({"settings-write", dss});
    ASSERT_EQ(r.status, 0) << r.err;
    // The box must now hold the edited file byte for byte, including byte 511.
    EXPECT_EQ(standIn->box().settings(), block);
}

TEST_F(SettingsVerbs, RefusedSizesAndFiles) {
    struct Case {
        const char* fault;
        std::vector<std::string> args; // "@" stands for a file in the work directory
        Bytes file;
        int message;
    };
    // Size faults and files of the wrong size give catalogue id 121. A CRC fault or a refused
    // store gives 122, and a missing input file gives 102.
    const Case cases[] = {
        {"settings-size:204", {"settings-read", "@"}, {}, 121},
        {"settings-size:65535", {"settings-read", "@"}, {}, 121},
        {"crc:settings", {"settings-read", "@"}, {}, 122},
        {"settings-size:512", {"settings-write", "@"}, Bytes(300, 1), 121},
        {"settings-size:0", {"settings-write", "@"}, Bytes{}, 121},
        {"refuse-store:settings", {"settings-write", "@"}, Bytes(512, 2), 122},
        {"settings-size:512", {"settings-write", "/nonexistent/in.dss"}, {}, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        startBox({c.fault});
        const std::string path = tmp.file("case.dss");
        // Removing the file first means that any file present after a failed read can only have
        // come from that read.
        std::remove(path.c_str());
        std::vector<std::string> args = c.args;
        // Every case has a verb and a path, so args[1] exists. Only settings-write gets a file
        // written, so settings-read starts with none.
        if (args[1] == "@") {
            args[1] = path;
            if (args[0] == "settings-write")
                test::writeBytes(path, c.file);
        }
        const auto r = run(args);
        EXPECT_EQ(r.status, 1);
        // The message comes last (a notice on the file may come before it).
        const std::string m = message(c.message);
        // Only the end of stderr is checked, so notices printed before the message are allowed.
        EXPECT_TRUE(r.err.size() >= m.size() &&
                    r.err.compare(r.err.size() - m.size(), m.size(), m) == 0)
            << r.err;
        EXPECT_EQ(standIn->box().settings(), boxsim::defaultSettingsBlock());
        if (args[0] == "settings-read") {
            EXPECT_FALSE(std::filesystem::exists(path)) << "a failed read wrote a file";
        }
        standIn.reset();
    }
}

// A directory, a FIFO and /dev/null are each refused with message 104 alone on stderr. The empty
// receivedLines log afterwards shows that nothing reached the box.
TEST_F(SettingsVerbs, AnythingButAFileIsRefusedBeforeTheBoxIsAsked) {
    startBox();
    const std::string fifo = tmp.file("fifo.dss");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& notAFile : {tmp.path(), fifo, std::string("/dev/null")}) {
        SCOPED_TRACE(notAFile);
        const auto r = run({"settings-write", notAFile});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, message(104));
    }
    EXPECT_TRUE(standIn->box().receivedLines().empty()) << "the box was not contacted";
}

TEST_F(SettingsVerbs, SoftwareUpdateRelaysTheBoxAndSendsTheFileUnchanged) {
    startBox();
    Bytes app(6000);
    // The pattern does not repeat over a short stretch, so a dropped or shifted byte changes the
    // received copy: app[0] = 1, app[1] = 12, app[24] = 265 mod 256 = 9.
    for (std::size_t i = 0; i < app.size(); ++i)
        app[i] = static_cast<std::uint8_t>(i * 11 + 1);
    const std::string path = tmp.file("box.app");
    test::writeBytes(path, app);
    const auto r = run({"swupdate", path});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Loading Update"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("005 Writing 6000 bytes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("998 Update finished"), std::string::npos) << r.out;
    EXPECT_EQ(standIn->box().receivedApp(), app);
    EXPECT_TRUE(standIn->saw("030"));

    // An empty update file is refused with message 61381 and nothing else on stderr.
    test::writeBytes(path, {});
    const auto empty = run({"swupdate", path});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, message(61381));
}

TEST_F(SettingsVerbs, ASilentLoaderFailsTheUpdate) {
    // The loader takes 1000 of the 5000 bytes and says nothing more.
    startBox({"loader-silent:1000"});
    const std::string path = tmp.file("box.app");
    test::writeBytes(path, Bytes(5000, 9));
    const auto r = test::runCliInProcess({"--port", standIn->box().slavePath(), "swupdate", path}, tmp.path(), 0.05);
    EXPECT_EQ(r.status, 1);
    // The wait notice without "Transfer ok" shows the file went out but was never confirmed, and
    // the box records no app.
    EXPECT_EQ(r.out.find("Transfer ok"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("File sent; waiting for the box"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(message(61384)), std::string::npos) << r.err;
    EXPECT_TRUE(standIn->box().receivedApp().empty());
}

} // namespace
} // namespace cf
