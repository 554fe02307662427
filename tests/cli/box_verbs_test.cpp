// The box verbs of chanforge-cli against the box stand-in on a
// pseudo-terminal: run in this process through the binary's entry point on
// the scaled timing of the core tests, and a few runs of the binary itself
// for what only a process shows (exit codes, stderr, signals).

#include "boxsim/teletext_pages.h"
#include "cli/png_file.h"
#include "cli_runner.h"
#include "core/link/stand_in.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/text/catalogue.h"
#include "core/tools/teletext_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace cf {
namespace {

using test::CliResult;

// Reads and parses a list file. A parse failure is recorded without stopping the test, and the
// contents are returned as far as they were filled.
ListFileContents parseFile(const std::string& path) {
    const std::string s = test::slurp(path);
    ListFileContents c;
    EXPECT_EQ(parseListFile(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), c),
              ParseResult::Ok)
        << path;
    return c;
}

// Each test runs the CLI against a simulated box on a pseudo-terminal, inside a folder of its own.
class BoxVerbs : public ::testing::Test {
protected:
    // Stops the box before the folder goes.
    void TearDown() override { standIn.reset(); }

    // Starts the stand-in serving list (written to a file) as a box of that type.
    void startBox(const ChannelStore& list, int boxType, std::vector<std::string> faults = {},
                  std::optional<std::string> eventText = std::nullopt) {
        test::BoxSetup setup;
        setup.boxType = boxType;
        setup.list = &list;
        setup.faults = std::move(faults);
        setup.eventText = std::move(eventText);
        setup.versionText = "vesta 9.9 stand-in\r\n";
        standIn.reset(); // the previous box leaves before the next one starts
        standIn = std::make_unique<test::StandIn>(setup);
        // Stops the test at once if the box did not start; box is then left unset.
        ASSERT_TRUE(standIn->started());
        box = &standIn->box();
    }

    void SetUp() override {
        // Uploads back up the box's list under the data folder: keep that in
        // the test's own folder.
        ::setenv("XDG_DATA_HOME", (dir + "/.data").c_str(), 1);
    }

    std::vector<std::string> withPort(std::vector<std::string> args) const {
        // With no box running, the port is a path that does not exist, so port opening fails with
        // status 1.
        args.insert(args.begin(), {"--port", box ? box->slavePath() : "/nonexistent/tty"});
        return args;
    }
    // In this process on 0.2-scaled timing; runBinary starts the real program instead.
    CliResult run(std::vector<std::string> args) { return test::runCliInProcess(withPort(args), dir, 0.2); }
    CliResult runBinary(std::vector<std::string> args) { return test::runCli(withPort(args), dir); }

    // English catalogue text for a message number, used to search stderr.
    std::string message(int id) const { return std::string(text(Lang::English, id)); }

    test::TempDir tmp;
    // Initialised from tmp, which is declared first and so is built first.
    const std::string dir = tmp.path();
    std::unique_ptr<test::StandIn> standIn;
    // Points into standIn's box; valid only while standIn holds it.
    boxsim::BoxSimulator* box = nullptr;
};

// A box-type 2 download saves the tables, TV/radio slot counts and 40 favourites. The
// no-favourites note 60302 must not appear.
TEST_F(BoxVerbs, DownloadSavesWhatTheBoxHolds) {
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 40, 1);
    startBox(list, 2);
    const std::string out = dir + "/from-box.cxf";
    const CliResult r = run({"--box-type", "2", "download", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const ListFileContents got = parseFile(out);
    EXPECT_TRUE(got.newFormat);
    EXPECT_EQ(got.tvSlotCount, 50);
    EXPECT_EQ(got.radioSlotCount, 20);
    EXPECT_TRUE(got.tables == *list.mainList);
    EXPECT_EQ(got.favourites, *list.favourites);
    EXPECT_EQ(r.err.find(message(60302)), std::string::npos) << r.err;
}

TEST_F(BoxVerbs, DownloadTellsWhenTheBoxReportsNoFavourites) {
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 40, 1);
    // A silent reply and a garbled one to the favourites size query both leave the list saved,
    // with no favourites.
    for (const char* fault : {"silent:500 3", "garbage:500 3 001"}) {
        SCOPED_TRACE(fault);
        startBox(list, 2, {fault});
        const std::string out = dir + "/no-favourites.cxf";
        const CliResult r = run({"--box-type", "2", "download", out});
        // Older box software may not answer: the list is saved, with a word on stderr.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(message(60302)), std::string::npos) << r.err;
        const ListFileContents got = parseFile(out);
        EXPECT_TRUE(got.tables == *list.mainList);
        EXPECT_TRUE(got.favourites.empty());
    }
}

TEST_F(BoxVerbs, UploadHasTheBoxStoreTheFile) {
    startBox(test::randomStore(true, 50, 20, 12, 4, 0, 1), 1);
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 2);
    const std::string in = dir + "/to-box.cxf";
    test::writeBytes(in, serializeListFile(list, test::fixedTime()));
    const CliResult r = run({"upload", in});
    ASSERT_EQ(r.status, 0) << r.err;
    // Message 124 must not appear on stderr.
    EXPECT_EQ(r.err.find(message(124)), std::string::npos) << "no question";
    EXPECT_EQ(box->storeCount(), 1);
    const auto held = box->storedFile();
    ListFileContents c;
    ASSERT_EQ(parseListFile(held.data(), held.size(), c), ParseResult::Ok);
    EXPECT_TRUE(c.tables == *list.mainList);
}

TEST_F(BoxVerbs, UploadBacksUpTheBoxListUnlessToldNot) {
    const ChannelStore held = test::randomStore(true, 50, 20, 12, 4, 0, 1);
    const ChannelStore list = test::randomStore(true, 50, 20, 12, 4, 0, 2);
    const std::string in = dir + "/to-box.cxf";
    test::writeBytes(in, serializeListFile(list, test::fixedTime()));
    struct Case {
        std::vector<std::string> options;
        std::string folder; // where the backup goes; empty: none
    };
    const Case cases[] = {
        {{}, dir + "/.data/Chanforge/backups"}, // the runner's XDG_DATA_HOME
        {{"--backup-dir", dir + "/mine"}, dir + "/mine"},
        {{"--no-backup"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Clears both folders, so the .data check reflects only this case.
        std::system(("rm -rf '" + dir + "/.data' '" + dir + "/mine'").c_str());
        startBox(held, 1);
        std::vector<std::string> args{"upload"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(in);
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(box->storeCount(), 1);
        // .data exists only when the default backup folder was used.
        EXPECT_EQ(test::fileExists(dir + "/.data"), c.folder == dir + "/.data/Chanforge/backups");
        if (c.folder.empty()) {
            EXPECT_FALSE(test::fileExists(dir + "/mine"));
            continue;
        }
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(c.folder))
            names.push_back(e.path().string());
        // Exactly one backup, holding the box's list from before the upload.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(parseFile(names[0]).tables == *held.mainList);
    }
    const CliResult both = run({"upload", "--no-backup", "--backup-dir", dir, in});
    // --no-backup together with --backup-dir is a usage error.
    EXPECT_EQ(both.status, 2) << both.err;
}

TEST_F(BoxVerbs, TraceRecordsTheLineOfAnyBoxVerb) {
    startBox(test::randomStore(true, 50, 20, 12, 4, 0, 1), 1);
    const std::string trace = dir + "/line.txt";
    const CliResult r = run({"--trace", trace, "version"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string recorded = test::slurp(trace);
    // Control bytes are written as <0A> and <0D>; TX marks sent lines and RX received ones.
    EXPECT_NE(recorded.find(" TX 501<0A>\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" RX vesta 9.9 stand-in<0D><0A>\n"), std::string::npos) << recorded;

    const CliResult refused = run({"--trace", dir + "/missing/line.txt", "version"});
    EXPECT_EQ(refused.status, 1);
    // A trace file that cannot be created fails the run with status 1, and the error names the
    // path.
    EXPECT_NE(refused.err.find(dir + "/missing/line.txt"), std::string::npos) << refused.err;
    // Only the first run sent 501.
    EXPECT_EQ(standIn->count("501"), 1) << "the refused run did not reach the box";
}

TEST_F(BoxVerbs, FailuresExitWithTheMessage) {
    struct Case {
        const char* fault;
        std::vector<std::string> args;
        int message;
    };
    const std::string in = dir + "/in.cxf";
    const std::string out = dir + "/out.cxf";
    const ChannelStore list = test::randomStore(true, 30, 10, 6, 2, 0, 3);
    // crc:2 on upload appears twice, so both the reason (183) and the hint for sending without a
    // backup (61604) are checked.
    const Case cases[] = {
        {"crc:0", {"download", out}, 185},
        {"format:3", {"download", out}, 199},
        {"refuse-store", {"upload", in}, 192},
        {"refuse-announce:1", {"upload", in}, 184},
        // The backup's download fails: the reason, and how to send without it.
        {"crc:2", {"upload", in}, 183},
        {"crc:2", {"upload", in}, 61604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        startBox(list, 1, {c.fault});
        test::writeBytes(in, serializeListFile(list, test::fixedTime()));
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 1);
        // A text with an argument is looked for up to the argument.
        const std::string m = message(c.message);
        // find gives npos when there is no %1, so the whole text is searched for.
        EXPECT_NE(r.err.find(m.substr(0, m.find("%1"))), std::string::npos) << r.err;
        // out is never written by any case, so this holds for every row.
        EXPECT_FALSE(test::fileExists(out)) << "nothing saved after a failed download";
        EXPECT_EQ(box->storeCount(), 0);
    }
}

TEST_F(BoxVerbs, VersionSwitchKeysAndEvent) {
    startBox(test::randomStore(true, 120, 30, 6, 2, 0, 4), 1, {}, "Now: Late News\r\n");
    CliResult r = run({"version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "vesta 9.9 stand-in\r\n");

    EXPECT_EQ(run({"switch", "1"}).status, 0);
    EXPECT_EQ(run({"switch", "--radio", "5"}).status, 0);
    EXPECT_EQ(run({"switch", "--radio", "--tv-slots", "120", "2"}).status, 0);
    // Waits for the last switch's line, so all three have reached the box before tunedSlots is
    // read.
    ASSERT_TRUE(box->waitForLine("502 0 121 1", std::chrono::seconds(3)));
    EXPECT_EQ(box->tunedSlots(), (std::vector<int>{0, 1003, 121}));

    EXPECT_EQ(run({"key", "69", "1", "87"}).status, 0);
    // Likewise waits for the last key before keysPressed is read.
    ASSERT_TRUE(box->waitForLine("503 87", std::chrono::seconds(3)));
    EXPECT_EQ(box->keysPressed(), (std::vector<int>{69, 1, 87}));

    r = run({"event"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Now: Late News\r\n");
}

TEST_F(BoxVerbs, TeletextSavesThePageRecord) {
    struct Case {
        int mode;
        std::vector<std::string> faults;
        std::string page;
        int status, message; // message 0: none
    };
    // Modes 2, 4 and 0 save pages; mode 3 on page 100 fails with 61201. A missing page fails with
    // 165 and a teletext CRC fault with 122.
    const Case cases[] = {
        {2, {}, "150", 0, 0},
        {4, {}, "777", 0, 0},
        {0, {}, "123", 0, 0},
        {3, {}, "100", 1, 61201},
        {2, {"ttx-missing:456"}, "456", 1, 165},
        {2, {"crc:ttx"}, "100", 1, 122},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " page " + c.page);
        boxsim::BoxSimOptions o;
        o.teletextMode = c.mode;
        for (const auto& f : c.faults)
            o.faults.push_back(test::parsedFault(f));
        // The previous box goes before the next one starts.
        standIn.reset();
        standIn = std::make_unique<test::StandIn>(o);
        ASSERT_TRUE(standIn->started());
        box = &standIn->box();
        const std::string out = dir + "/page" + c.page + ".ttx";
        const CliResult r = run({"teletext", c.page, out});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.message != 0) {
            EXPECT_NE(r.err.find(message(c.message)), std::string::npos) << r.err;
            continue;
        }
        // Page 150 rotates; its first request is subpage 1.
        const int page = std::stoi(c.page);
        const auto expected = boxsim::generatedPage(page, page == 150 ? 1 : 0);
        std::string want(expected.begin(), expected.end());
        if (c.mode >= 3) // the short transfer ends before the trailer
            std::fill(want.begin() + 961, want.end(), ' ');
        EXPECT_EQ(test::slurp(out), want);
        if (c.mode == 0) {
            EXPECT_TRUE(box->waitForLine("503 3", std::chrono::seconds(3)));
        }
    }
}

// The output format follows the file's extension: .TXT, .bmp and .png must equal what the renderer
// makes from the same page in screen mode.
TEST_F(BoxVerbs, TeletextDrawsThePageAsTheViewerDoes) {
    boxsim::BoxSimOptions o;
    o.teletextMode = 2;
    standIn = std::make_unique<test::StandIn>(o);
    ASSERT_TRUE(standIn->started());
    box = &standIn->box();
    const auto page = boxsim::generatedPage(123, 0);
    TeletextPageRecord record{};
    std::copy(page.begin(), page.end(), record.begin());
    TeletextRenderer renderer;
    ASSERT_TRUE(renderer.selectCharacterSet(kAutomaticCharacterSet));
    renderer.renderPage(record, RenderMode::Screen);
    const auto asString = [](const std::vector<std::uint8_t>& b) {
        return std::string(b.begin(), b.end());
    };
    struct Case {
        const char* out;
        std::string expected;
    };
    const Case cases[] = {
        {"p.TXT", asString(pageTextFileBytes(renderer.pageText(record)))},
        {"p.bmp", asString(bitmapFileBytes(renderer.pageImage()))},
        {"p.png", asString(cli::pagePngBytes(renderer.pageImage()))},
    };
    for (const Case& c : cases) {
        const CliResult r = run({"teletext", "123", dir + "/" + c.out});
        EXPECT_EQ(r.status, 0) << c.out << ": " << r.err;
        EXPECT_EQ(test::slurp(dir + "/" + c.out), c.expected) << c.out;
    }
    // The text names the page where the stand-in wrote it, so it is no blank.
    EXPECT_NE(test::slurp(dir + "/p.TXT").find("page 123"), std::string::npos);
    // Bytes 1 to 3 of a PNG signature spell PNG.
    EXPECT_EQ(test::slurp(dir + "/p.png").substr(1, 3), "PNG");
}

TEST_F(BoxVerbs, TeletextUsageErrors) {
    // Pages 99 and 900 lie outside the range, .gif and .cxf are not output types, and a missing
    // output file is an error; every one of these is status 2.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"teletext", "99", "p.ttx"},
          {"teletext", "900", "p.ttx"},
          {"teletext", "100", "p.gif"},
          {"teletext", "100", "p.cxf"},
          {"teletext", "100"}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    }
}

TEST_F(BoxVerbs, UsageErrorsAndAMissingPort) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"switch", "0"}, 2}, {{"switch", "x"}, 2}, {{"switch", "--tv-slots", "-1", "3"}, 2},
        {{"key", "88"}, 2},   {{"key"}, 2},         {{"version", "extra"}, 2},
        {{"version"}, 1}, // the port cannot be opened
        {{"event"}, 1},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.err;
        if (c.status == 1) {
            // The device and why it could not be opened.
            EXPECT_NE(r.err.find(message(108) + "\n\n/nonexistent/tty: there is no such device."),
                      std::string::npos)
                << r.err;
        }
    }
    // The device reason follows --lang.
    const CliResult german = run({"--lang", "de", "version"});
    EXPECT_NE(german.err.find("/nonexistent/tty: Dieses Gerät gibt es nicht."), std::string::npos)
        << german.err;
    // The binary itself: the exit statuses and the text on stderr.
    const CliResult missing = runBinary({"version"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("/nonexistent/tty: there is no such device."), std::string::npos);
    // Without --port, download is a usage error that names the option.
    const CliResult r = test::runCli({"download", dir + "/x.cxf"}, dir);
    EXPECT_EQ(r.status, 2) << "no --port";
    EXPECT_NE(r.err.find("--port"), std::string::npos);
}

TEST_F(BoxVerbs, ABoxThatSendsNoVersionIsNamedAndAskedOnce) {
    startBox(test::randomStore(true, 30, 10, 6, 2, 0, 3), 1, {"silent:501"});
    // Runs at 0.02 timing, so waiting for the missing reply is short.
    const CliResult r = test::runCliInProcess(withPort({"version"}), dir, 0.02);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No reply from Box on " + box->slavePath() + ".\n");
    // One 998 and then a single 501: the silent command is not sent again.
    EXPECT_EQ(standIn->commandLines(), (std::vector<std::string>{"998", "501"}));
}

// The exit status is 128 plus the signal number: 2 + 128 = 130 for SIGINT and 15 + 128 = 143 for
// SIGTERM. At 10 bits a byte, 102400 bytes take about 8.9 s at 115200 baud.
TEST_F(BoxVerbs, SignalsCallTheUpdateOffAndPutThePortBack) {
    // The binary, as a user interrupts it: the box reads 100 KB at 115200,
    // some 9 s, so the signal comes while the file goes out.
    const std::vector<std::uint8_t> app(100 * 1024, 0x3C);
    const std::string appPath = dir + "/big.app";
    test::writeBytes(appPath, app);
    struct Case {
        int signal, status;
    };
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        SCOPED_TRACE(c.signal);
        boxsim::BoxSimOptions o;
        o.boxType = 2;
        o.baud = 115200;
        o.paceInput = true;
        standIn = std::make_unique<test::StandIn>(o);
        ASSERT_TRUE(standIn->started());
        box = &standIn->box();
        termios before{};
        {
            // Non-blocking, and without becoming this process's controlling terminal, just to read
            // the line settings.
            const int fd = ::open(box->slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::tcgetattr(fd, &before), 0);
            ::close(fd);
        }
        const pid_t pid = test::startCli(withPort({"--box-type", "2", "swupdate", appPath}), dir);
        ASSERT_GT(pid, 0);
        // Into the file: the loader has taken some of it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits up to 10 s for 5000 bytes, so the signal arrives mid-transfer.
        while (box->bytesReceived() < 5000 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(box->bytesReceived(), 5000u);
        ASSERT_EQ(::kill(pid, c.signal), 0);
        const CliResult r = test::finishCli(pid, dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find("Interrupted by signal"), std::string::npos) << r.err;
        // The loader heard "030" after the cut file and stored nothing.
        EXPECT_TRUE(box->waitForLine("[loader cancelled after", std::chrono::seconds(5)));
        // A cancelled load keeps no app.
        EXPECT_TRUE(box->receivedApp().empty());
        termios after{};
        const int fd = ::open(box->slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::tcgetattr(fd, &after), 0);
        ::close(fd);
        // The CLI must restore the port's flags and speed as they were before the run.
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(::cfgetospeed(&after), ::cfgetospeed(&before));
        // Stops this box before the next signal's case starts its own.
        standIn.reset();
        box = nullptr;
    }
}

} // namespace
} // namespace cf
