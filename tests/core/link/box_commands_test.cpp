// Box version, channel switching, key presses and the event text, against
// the box stand-in on a pseudo-terminal.

#include "core/link/box_commands.h"
#include "core/link/box_exchange.h"

#include "core/link/stand_in.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace cf {
namespace {

using test::BoxSetup;
using test::StandIn;

// The cases trace the mapping. TV number n gives slot n - 1 (17 gives 16). Radio number n gives tv
// + n - 1 (5 with 999 gives 1003, and 1 with 100 gives 100). Any number of 0 or below gives -1.
TEST(ChannelSlot, RadioSlotsFollowTheTvSlots) {
    struct Case {
        int number;
        bool radio;
        int tv;
        int slot;
    };
    for (const Case& c :
         {Case{1, false, 999, 0}, Case{5, true, 999, 1003}, Case{1, true, 100, 100},
          Case{17, false, 999, 16}, Case{0, false, 999, -1}, Case{-3, true, 999, -1}})
        EXPECT_EQ(channelSlotFor(c.number, c.radio, c.tv), c.slot) << c.number << " " << c.radio;
}

// With sorted numbers the result is the row plus one (row 3 gives 4, row 0 gives 1). With unsorted
// numbers it is the label, whatever the row, and nullopt when the label is 0 or negative.
TEST(ChannelSlot, UnsortedNumbersComeFromTheRowLabel) {
    struct Case {
        bool unsorted;
        int row;
        int label;
        std::optional<int> number;
    };
    const Case cases[] = {
        {false, 3, 17, 4}, {true, 3, 17, 17},           {true, 3, 0, std::nullopt},
        {false, 0, 0, 1},  {true, 0, -5, std::nullopt}, {true, 998, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(switchNumberForRow(c.unsorted, c.row, c.label), c.number)
            << c.unsorted << " " << c.row << " " << c.label;
}

// Each switch opens the port, sends the slot and closes the port again. The last case is radio 2
// with tv 120, which gives slot 121.
TEST(SwitchToChannel, SendsTheSlotOfTheShownSubList) {
    StandIn s(BoxSetup{});
    ASSERT_TRUE(s.started());
    struct Case {
        int number;
        bool radio;
        int tv;
    };
    const Case cases[] = {{1, false, 999}, {5, true, 999}, {17, false, 120}, {2, true, 120}};
    for (const Case& c : cases) {
        RecordingPrompter p;
        EXPECT_EQ(switchToChannel(s.link(), p, s.connection(), c.number, c.radio, c.tv),
                  Outcome::Done);
        EXPECT_TRUE(p.messages.empty());
        EXPECT_FALSE(s.port().isOpen());
    }
    // Waiting for the last command line makes sure the box has handled all four before its slots
    // are read.
    ASSERT_TRUE(s.box().waitForLine("502 0 121 1", std::chrono::seconds(2)));
    EXPECT_EQ(s.box().tunedSlots(), (std::vector<int>{0, 1003, 16, 121}));

    RecordingPrompter p;
    // Number 0 fails before anything reaches the box, so the slot count stays at 4.
    EXPECT_EQ(switchToChannel(s.link(), p, s.connection(), 0, false, 999), Outcome::Failed);
    EXPECT_EQ(s.box().tunedSlots().size(), 4u) << "no channel 0";
}

// Label 17 gives slot 16. Going by position, row 3 gives number 4 and so slot 3.
TEST(SwitchToChannel, ARowWithUnsortedNumbersTunesByItsLabel) {
    StandIn s(BoxSetup{});
    ASSERT_TRUE(s.started());
    RecordingPrompter p;
    // Ctrl+Enter on row 3 labelled 17, then a right double click on the same
    // row, which goes by the row position.
    const auto number = switchNumberForRow(true, 3, 17);
    ASSERT_TRUE(number);
    EXPECT_EQ(switchToChannel(s.link(), p, s.connection(), *number, false, 999), Outcome::Done);
    EXPECT_EQ(switchToChannel(s.link(), p, s.connection(), 3 + 1, false, 999), Outcome::Done);
    ASSERT_TRUE(s.box().waitForLine("502 0 3 1", std::chrono::seconds(2)));
    EXPECT_EQ(s.box().tunedSlots(), (std::vector<int>{16, 3}));
}

// The box is resynchronised with 998 before 501 is asked. The text is shown as message 0, cut
// after 1024 bytes, and the wait depth is back to 0 afterwards.
TEST(BoxVersion, ShowsWhatTheBoxSendsUpTo1024Bytes) {
    struct Case {
        std::string sent;
        std::string shown;
    };
    const std::string exact(1024, 'v');
    const std::string longer = std::string(1024, 'w') + "tail";
    for (const Case& c : {Case{"vesta 2.1\r\nbuild 7\r\n", "vesta 2.1\r\nbuild 7\r\n"},
                          Case{exact, exact}, Case{longer, longer.substr(0, 1024)}}) {
        BoxSetup setup;
        setup.versionText = c.sent;
        StandIn s(setup);
        ASSERT_TRUE(s.started());
        RecordingPrompter p;
        EXPECT_EQ(showBoxVersion(s.link(), p, s.connection()), Outcome::Done);
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].id, 0);
        EXPECT_EQ(p.messages[0].text, c.shown);
        EXPECT_EQ(p.waitDepth, 0);
        EXPECT_FALSE(s.port().isOpen());
        EXPECT_EQ(s.commandLines(), (std::vector<std::string>{"998", "501"}));
    }
}

// The failure comes before the question: message 131 is shown and 501 is never sent.
TEST(BoxVersion, NoAnswerToTheResynchronisation) {
    BoxSetup setup;
    setup.faults = {"resync-bytes:20"};
    StandIn s(setup);
    ASSERT_TRUE(s.started());
    RecordingPrompter p;
    EXPECT_EQ(showBoxVersion(s.link(), p, s.connection()), Outcome::Failed);
    EXPECT_EQ(p.messageIds(), std::vector<int>{131});
    EXPECT_EQ(p.waitDepth, 0);
    EXPECT_FALSE(s.received("501"));
    EXPECT_FALSE(s.port().isOpen());
}

TEST(BoxVersion, ABoxThatSendsNoVersionIsNamedAndAskedOnce) {
    BoxSetup setup;
    setup.faults = {"silent:501"};
    setup.scale = 0.02; // the silent question costs 2000 + 10 x 1024 ms
    StandIn s(setup);
    ASSERT_TRUE(s.started());
    for (const Lang lang : {Lang::English, Lang::German}) {
        RecordingPrompter p;
        p.lang = lang;
        EXPECT_EQ(showBoxVersion(s.link(), p, s.connection()), Outcome::Failed);
        ASSERT_EQ(p.messageIds(), std::vector<int>{60308});
        EXPECT_EQ(p.messages[0].text,
                  lang == Lang::English
                      ? "No reply from Box on " + s.box().slavePath() + "."
                      : "Keine Antwort von der Box an " + s.box().slavePath() + ".");
        EXPECT_FALSE(s.port().isOpen());
    }
    EXPECT_EQ(s.commandLines(), (std::vector<std::string>{"998", "501", "998", "501"}))
        << "one resynchronisation and one question each time";
}

// A port that cannot be opened makes each of the four commands show message 108. No wait status is
// set, because nothing was sent.
TEST(BoxCommands, PortThatCannotBeOpened) {
    BoxPort port;
    Timing timing(0.1);
    BoxLink link{port, timing, {}};
    BoxConnection c;
    c.portName = "/nonexistent/chanforge-tty";
    RecordingPrompter p;
    EXPECT_EQ(showBoxVersion(link, p, c), Outcome::Failed);
    EXPECT_EQ(switchToChannel(link, p, c, 1, false, 999), Outcome::Failed);
    EXPECT_EQ(readEventInfo(link, p, c), Outcome::Failed);
    EXPECT_EQ(pressKeys(link, p, c, {1}), Outcome::Failed);
    EXPECT_EQ(p.messageIds(), (std::vector<int>{108, 108, 108, 108}));
    EXPECT_EQ(p.waitDepth, 0);
    EXPECT_TRUE(p.statuses.empty()) << "nothing to wait for";
}

// Status texts and messages in the order the user sees them.
struct OrderedPrompter : RecordingPrompter {
    std::vector<std::string> seen;
    void status(std::string_view text) override {
        RecordingPrompter::status(text);
        seen.push_back("status: " + std::string(text));
    }
    void message(int id, std::string_view text, Icon icon) override {
        RecordingPrompter::message(id, text, icon);
        seen.push_back("message " + std::to_string(id));
    }
};

// Each command sets the wait status, clears it with an empty text, and only then shows its result.
// Switching and key presses show nothing afterwards.
TEST(BoxCommands, StatusSaysWhatTheProgramWaitsForWhileTheBoxHasThePort) {
    struct Case {
        const char* what;
        const char* fault;
        Outcome (*run)(StandIn&, Prompter&);
        std::vector<std::string> after; // what follows the cleared status
    };
    const Case cases[] = {
        {"version",
         nullptr,
         [](StandIn& s, Prompter& p) { return showBoxVersion(s.link(), p, s.connection()); },
         {"message 0"}},
        {"version, no answer",
         "resync-bytes:20",
         [](StandIn& s, Prompter& p) { return showBoxVersion(s.link(), p, s.connection()); },
         {"message 131"}},
        {"switch",
         nullptr,
         [](StandIn& s, Prompter& p) {
             return switchToChannel(s.link(), p, s.connection(), 3, false, 999);
         },
         {}},
        {"keys",
         nullptr,
         [](StandIn& s, Prompter& p) {
             return pressKeys(s.link(), p, s.connection(), {1, 2});
         },
         {}},
        {"event",
         nullptr,
         [](StandIn& s, Prompter& p) { return readEventInfo(s.link(), p, s.connection()); },
         {"message 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxSetup setup;
        setup.eventText = "Now: News";
        if (c.fault)
            setup.faults = {c.fault};
        StandIn s(setup);
        ASSERT_TRUE(s.started());
        OrderedPrompter p;
        (void)c.run(s, p); // what it says on the way is checked, not its outcome
        // Set when the exchange starts, cleared before its result is shown.
        std::vector<std::string> want{
            "status: Waiting for the box on " + s.box().slavePath() + " ...", "status: "};
        // The expected sequence is the two status texts followed by what each case shows.
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(p.seen, want);
    }

    // A COM name is shown as the device behind it; German has its own text.
    BoxPort port;
    // COM2 is looked up as comDevices[1], and the device found there is shown in place of the COM
    // name.
    port.comDevices[1] = "/nonexistent/chanforge-usb7";
    EXPECT_EQ(boxWaitText(Lang::English, port, "COM2"),
              "Waiting for the box on /nonexistent/chanforge-usb7 ...");
    EXPECT_EQ(boxWaitText(Lang::German, port, "/dev/ttyS0"), "Warte auf die Box an /dev/ttyS0 ...");
}

// The text is cut after 4095 bytes. A silent box still ends Done but shows no message. Only "503
// 87" is sent, with no resynchronisation before it.
TEST(EventInfo, ShowsTheBoxTextCutAt4095Bytes) {
    struct Case {
        std::optional<std::string> sent; // nullopt: the box says nothing
        std::size_t messages;
        std::string shown;
    };
    const std::string exact(4095, 'e');
    const std::string longer = std::string(4095, 'f') + "rest";
    const Case cases[] = {
        {std::string("Now: News\r\nNext: Weather\r\n"), 1, "Now: News\r\nNext: Weather\r\n"},
        {exact, 1, exact},
        {longer, 1, longer.substr(0, 4095)},
        {std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        BoxSetup setup;
        setup.eventText = c.sent;
        if (!c.sent) {
            setup.faults = {"silent:503 87"};
            setup.scale = 0.02; // a silent box costs the whole 2000 + 10 x 4095 ms
        }
        StandIn s(setup);
        ASSERT_TRUE(s.started());
        RecordingPrompter p;
        EXPECT_EQ(readEventInfo(s.link(), p, s.connection()), Outcome::Done);
        ASSERT_EQ(p.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(p.messages[0].id, 0);
            EXPECT_EQ(p.messages[0].text, c.shown);
        }
        EXPECT_EQ(s.commandLines(), std::vector<std::string>{"503 87"});
        EXPECT_FALSE(s.port().isOpen());
    }
}

// The last key's line is awaited before keysPressed is read, so all four keys have arrived in
// order.
TEST(RemoteKeys, PressedInOrder) {
    StandIn s(BoxSetup{});
    ASSERT_TRUE(s.started());
    RecordingPrompter p;
    EXPECT_EQ(pressKeys(s.link(), p, s.connection(), {69, 1, 2, 32}), Outcome::Done);
    ASSERT_TRUE(s.box().waitForLine("503 32", std::chrono::seconds(2)));
    EXPECT_EQ(s.box().keysPressed(), (std::vector<int>{69, 1, 2, 32}));
    EXPECT_TRUE(p.messages.empty());

    // The cases mark the edges of the accepted keys: 9 is in, 10 and 11 are out, 12 and 14 are in,
    // 15 is out, 87 is in and 88 is out.
    for (int key : {0, 9, 12, 14, 37, 60, 87})
        EXPECT_TRUE(isRemoteKey(key)) << key;
    for (int key : {-1, 10, 11, 15, 88, 503})
        EXPECT_FALSE(isRemoteKey(key)) << key;
}

} // namespace
} // namespace cf
