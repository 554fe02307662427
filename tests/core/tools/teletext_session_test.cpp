// The teletext viewer's logic against the box stand-in on a pseudo-terminal:
// page loads and reloads, digit entry, stepping, subpages of a rotating page,
// the teletext modes and the messages of failed requests.

#include "core/tools/teletext_session.h"

#include "core/tools/teletext_texts.h"
#include "core/tools/teletext_viewer_fixture.h"

#include <gtest/gtest.h>

#include <future>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace cf {
namespace {

// Builds box options from the shared test defaults with the listed fault strings, then sets the
// teletext mode and ttxNewEvery; each test picks the mode it exercises, and mode 3 is the one the
// session refuses at start-up.
boxsim::BoxSimOptions ttxBox(int mode, std::initializer_list<const char*> faults = {},
                             int newEvery = 0) {
    boxsim::BoxSimOptions o = test::standInOptions(faults);
    o.teletextMode = mode;
    o.ttxNewEvery = newEvery;
    return o;
}

// Reads the 40 cells of one row and keeps only the low seven bits of each byte, so a set top bit
// does not spoil a search for plain ASCII text such as "page 100".
std::string rowText(const TeletextPageRecord& r, int row) {
    std::string s;
    for (int c = 0; c < kPageColumns; ++c)
        s += static_cast<char>(r[pageCellOffset(row, c)] & 0x7F);
    return s;
}

using test::Viewer;

TEST(TeletextSession, OpensOnPage100AndLoadsTypedPages) {
    Viewer v(ttxBox(2));
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    // Initialising must already have exchanged both commands with the box before any page is
    // typed.
    EXPECT_TRUE(v.s.received("503 60"));
    EXPECT_TRUE(v.s.received("504 1"));
    EXPECT_EQ(v.t().mode(), 2);
    EXPECT_TRUE(v.t().options().controlBox); // forced on from mode 1
    EXPECT_EQ(v.t().currentPage(), 100);
    EXPECT_NE(rowText(v.t().display(), 1).find("page 100"), std::string::npos);

    // '9' and '0' cannot start a page number.
    v.on([&] { v.t().typeDigit('9'); });
    v.on([&] { v.t().typeDigit('0'); });
    // Both rejected digits leave the entry empty, so the next '1' starts a fresh number rather
    // than becoming a second digit.
    EXPECT_EQ(v.t().digitCount(), 0);
    v.on([&] { v.t().typeDigit('1'); });
    v.on([&] { v.t().typeDigit('2'); });
    EXPECT_EQ(v.t().digitCount(), 2);
    // Two typed digits are drawn in overlay cells 1 and 2 in blue on light grey, with a dash in
    // cell 3 standing for the digit still missing.
    const OverlayCell blue1{true, '1', kTtxBlue, kTtxLightGrey};
    const OverlayCell blue2{true, '2', kTtxBlue, kTtxLightGrey};
    const OverlayCell dash{true, '-', kTtxBlue, kTtxLightGrey};
    EXPECT_EQ(v.t().overlay()[1], blue1);
    EXPECT_EQ(v.t().overlay()[2], blue2);
    EXPECT_EQ(v.t().overlay()[3], dash);
    // Only the third digit completes a number, and it costs exactly one page request: 1, 2, 3
    // loads page 123 and makes 100 the previous page.
    const long before = v.pageRequests();
    v.on([&] { v.t().typeDigit('3'); });
    EXPECT_EQ(v.pageRequests(), before + 1);
    EXPECT_EQ(v.t().currentPage(), 123);
    EXPECT_EQ(v.t().previousPageNumber(), 100);
    EXPECT_NE(rowText(v.t().display(), 1).find("page 123"), std::string::npos);
    EXPECT_FALSE(v.t().overlay()[1].shown); // the rendered page replaces the digits

    // An 8 may start a number, and 899 loads like any other page, with no message reported.
    for (char c : {'8', '9', '9'})
        v.on([&] { v.t().typeDigit(c); });
    EXPECT_EQ(v.t().currentPage(), 899);
    EXPECT_TRUE(v.s.observer().messages().empty());
}

TEST(TeletextSession, PageSteppingAndItsEnds) {
    Viewer v(ttxBox(4));
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    // Each step names a session action as a member-function pointer, the current and previous page
    // expected after it, and whether it sends exactly one page request.
    struct Step {
        void (TeletextSession::*action)();
        int page, previous;
        bool request;
    };
    const Step steps[] = {
        {&TeletextSession::previousPage, 100, 100, false}, // nothing below 100
        {&TeletextSession::nextPage, 101, 100, true},
        {&TeletextSession::nextPage, 102, 101, true},
        {&TeletextSession::backspace, 101, 102, true}, // swaps current and previous
        {&TeletextSession::backspace, 102, 101, true},
        {&TeletextSession::previousPage, 101, 102, true},
        {&TeletextSession::home, 100, 101, true},
    };
    // The page requests are counted before and after each step. For example, previousPage at 100
    // leaves both numbers at 100 and adds no request.
    for (const Step& s : steps) {
        const long before = v.pageRequests();
        v.on([&] { (v.t().*s.action)(); });
        EXPECT_EQ(v.t().currentPage(), s.page);
        EXPECT_EQ(v.t().previousPageNumber(), s.previous);
        EXPECT_EQ(v.pageRequests(), before + (s.request ? 1 : 0)) << "to " << s.page;
    }
    // Typing the page number directly reaches the top page, so the next step can check the upper
    // end.
    for (char c : {'8', '9', '9'})
        v.on([&] { v.t().typeDigit(c); });
    const long before = v.pageRequests();
    v.on([&] { v.t().nextPage(); }); // nothing above 899
    EXPECT_EQ(v.t().currentPage(), 899);
    EXPECT_EQ(v.pageRequests(), before);
}

TEST(TeletextSession, MissingPageShowsItsNumberAndAReloadKeepsTheDisplay) {
    Viewer v(ttxBox(2, {"ttx-missing:456"}));
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    // The first byte of page 100's record is kept to show that loading a missing page leaves that
    // byte as it was.
    const std::uint8_t status = v.t().display()[0];
    for (char c : {'4', '5', '6'})
        v.on([&] { v.t().typeDigit(c); });
    EXPECT_EQ(v.t().currentPage(), 456);
    EXPECT_EQ(v.t().currentSubpage(), 0);
    // The missing page's row 0 holds only its number: 8 spaces, "456" and 29 spaces make the 40
    // columns.
    EXPECT_EQ(rowText(v.t().display(), 0), std::string(8, ' ') + "456" + std::string(29, ' '));
    EXPECT_EQ(v.t().display()[0], status);
    // Every row below the header is blank, because no content of page 100 is left behind.
    for (int row = 1; row < kPageRows; ++row)
        EXPECT_EQ(rowText(v.t().display(), row), std::string(40, ' '));
    // A missing page on a typed load reports nothing.
    EXPECT_TRUE(v.s.observer().messages().empty());

    const TeletextPageRecord shown = v.t().display();
    // A Tab reload of the missing page reports message 165 once and leaves the shown record
    // untouched.
    v.on([&] { v.t().tab(); });
    EXPECT_EQ(v.messageIds(), std::vector<int>{165});
    EXPECT_EQ(v.t().display(), shown);
    v.s.observer().clear();
    // Called with true, the reload of the same missing page fails and adds no message, unlike the
    // Tab reload above.
    EXPECT_TRUE(failed(v.run([&] { return v.t().reloadPage(true); })));
    EXPECT_TRUE(v.s.observer().messages().empty()); // quiet
}

TEST(TeletextSession, FailedRequestsReportAndKeepTheDisplay) {
    struct Case {
        const char* fault;
        int message;
    };
    // Each fault spoils the request for page 200 in its own way and must raise exactly the listed
    // message id.
    for (const Case& c : {Case{"silent:504 0 200", 131}, Case{"garbage:504 0 200", 122},
                          Case{"short:ttx:30", 122}}) {
        // A fresh viewer for each case keeps one case's fault from reaching the next.
        Viewer v(ttxBox(2, {c.fault}));
        ASSERT_TRUE(v.opened);
        ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
        v.s.observer().clear(); // short:ttx spoils page 100 as well
        const TeletextPageRecord shown = v.t().display();
        for (char d : {'2', '0', '0'})
            v.on([&] { v.t().typeDigit(d); });
        // A failed load reports once, keeps 100 as the current page and keeps its display, so the
        // screen never shows a half-loaded page.
        EXPECT_EQ(v.messageIds(), std::vector<int>{c.message}) << c.fault;
        EXPECT_EQ(v.t().currentPage(), 100) << c.fault;
        EXPECT_EQ(v.t().display(), shown) << c.fault;
        // The typed digits are wiped in white on black.
        const OverlayCell blank{true, ' ', kTtxWhite, kTtxBlack};
        EXPECT_EQ(v.t().overlay()[1], blank) << c.fault;
        EXPECT_EQ(v.t().overlay()[3], blank) << c.fault;
    }
}

TEST(TeletextSession, BasicModePressesTheDigitKeysBeforeEveryLoad) {
    Viewer v(ttxBox(0), TeletextOptions{.controlBox = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    EXPECT_EQ(v.t().mode(), 0);
    // Keeps only the key presses ("503 ") and the page requests ("504 0 ") from the lines sent to
    // the box, in the order they were sent.
    auto keysBeforeRequests = [&v] {
        std::vector<std::string> keysAndRequests;
        for (const auto& l : v.s.commandLines())
            if (l.rfind("503 ", 0) == 0 || l.rfind("504 0 ", 0) == 0)
                keysAndRequests.push_back(l);
        return keysAndRequests;
    };
    // After "503 60", opening page 100 presses its digits 1, 0, 0 as keys before requesting the
    // page by number.
    const std::vector<std::string> opening = {"503 60", "503 1", "503 0", "503 0", "504 0 100"};
    EXPECT_EQ(keysBeforeRequests(), opening);

    v.on([&] { v.t().nextPage(); });
    v.on([&] { v.t().tab(); }); // a reload in mode 0 requests the page by number, without keys
    std::vector<std::string> expected = opening;
    // nextPage presses 1, 0, 1 before its request for 101, while the Tab reload adds a bare
    // request for 101.
    for (const char* l : {"503 1", "503 0", "503 1", "504 0 101", "504 0 101"})
        expected.push_back(l);
    EXPECT_EQ(keysBeforeRequests(), expected);
    EXPECT_NE(rowText(v.t().display(), 1).find("page 101"), std::string::npos);

    // The poller never runs in mode 0, and the menu offers only Control Box.
    v.on([&] { v.t().toggleAutoPageLoad(); });
    // Toggling automatic loading in mode 0 starts no poller.
    EXPECT_FALSE(v.t().pollerRunning());
    const TeletextMenuState m = v.t().menuState();
    EXPECT_TRUE(m.controlBoxEnabled);
    EXPECT_FALSE(m.autoPageLoadEnabled);
    EXPECT_FALSE(m.onBoxEnabled);
}

TEST(TeletextSession, NoTeletextModeClosesTheViewer) {
    Viewer v(ttxBox(3));
    ASSERT_TRUE(v.opened);
    // Mode 3 makes initialise fail with kTextNoTeletext before any page is requested.
    EXPECT_TRUE(failed(v.run([&] { return v.t().initialise(); })));
    EXPECT_EQ(v.messageIds(), std::vector<int>{kTextNoTeletext});
    EXPECT_EQ(v.pageRequests(), 0);
}

TEST(TeletextSession, RotatingPageCollectsSubpagesWhileTheFirstStaysShown) {
    for (int mode : {2, 4}) {
        Viewer v(ttxBox(mode));
        ASSERT_TRUE(v.opened);
        ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
        // Page 150 has subpages, and typing it shows subpage 1.
        for (char c : {'1', '5', '0'})
            v.on([&] { v.t().typeDigit(c); });
        ASSERT_EQ(v.t().currentSubpage(), 1) << "mode " << mode;
        const TeletextPageRecord first = v.t().display();
        // Automatic reloads: the bar grows, the page on screen stays.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(done(v.run([&] { return v.t().reloadPage(true); })));
        // Each of the three automatic reloads adds a subpage to the cache, making 4 with the first
        // load, while subpage 1 stays on screen.
        EXPECT_EQ(v.t().currentSubpage(), 1);
        EXPECT_EQ(v.t().display(), first);
        EXPECT_EQ(v.t().cache().count(), 4);
        // The bar lists the cached subpages in order from entry 0. Entry 0 is marked current, and
        // entry 4, past the fourth subpage, reads -1.
        const auto bar = v.t().barEntries();
        EXPECT_EQ(bar[0].subpage, 1);
        EXPECT_TRUE(bar[0].current);
        EXPECT_EQ(bar[3].subpage, 4);
        EXPECT_EQ(bar[4].subpage, -1);

        v.on([&] { v.t().previousSubpage(); }); // at 1: nothing
        EXPECT_EQ(v.t().currentSubpage(), 1);
        v.on([&] { v.t().space(); }); // with subpages, Space is next subpage
        EXPECT_EQ(v.t().currentSubpage(), 2);
        EXPECT_NE(rowText(v.t().display(), 3).find("Subpage 2"), std::string::npos);
        v.on([&] { v.t().selectBarEntry(3); });
        EXPECT_EQ(v.t().currentSubpage(), 4);
        v.on([&] { v.t().nextSubpage(); }); // wraps
        EXPECT_EQ(v.t().currentSubpage(), 1);
        // Click x is in pixels of 16-pixel cells: 39 * 16 + 3 = 627 falls in column 39.
        v.on([&] { v.t().clickAt(39 * 16 + 3, 5, true); }); // bar column 39: next subpage
        EXPECT_EQ(v.t().currentSubpage(), 2);
        v.on([&] { v.t().clickAt(16, 19, false); }); // bar column 1: previous subpage
        EXPECT_EQ(v.t().currentSubpage(), 1);
        v.on([&] { v.t().clickAt(9 * 16, 10, true); }); // column 9: entry 2
        EXPECT_EQ(v.t().currentSubpage(), 3);

        // A page load by number starts the cache anew.
        v.on([&] { v.t().nextPage(); });
        // Stepping to page 151 empties the subpage cache, so the bar and subpage state of page 150
        // do not carry over.
        EXPECT_FALSE(v.t().cache().holdsSubpages());
        EXPECT_EQ(v.t().currentPage(), 151);
        v.on([&] { v.t().clickAt(100, 20, false); }); // below the bar: previous page
        EXPECT_EQ(v.t().currentPage(), 150);
        EXPECT_TRUE(v.s.observer().messages().empty()) << "mode " << mode;
    }
}

TEST(TeletextSession, HoldStopsPollingAndResumes) {
    Viewer v(ttxBox(2), TeletextOptions{.autoPageLoad = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    // With autoPageLoad set in the options, initialise starts the poller.
    EXPECT_TRUE(v.t().pollerRunning());
    // Space on a page without subpages acts as hold: it stops the poller and writes STOP into
    // overlay cells 1 to 4.
    v.on([&] { v.t().space(); });
    EXPECT_FALSE(v.t().pollerRunning());
    const char* stop = "STOP";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v.t().overlay()[static_cast<std::size_t>(1 + i)],
                  (OverlayCell{true, stop[i], kTtxBlue, kTtxLightGrey}));
    const long before = v.pageRequests();
    // A second Space releases the hold, restarts the poller and reloads the page once.
    v.on([&] { v.t().space(); });
    EXPECT_TRUE(v.t().pollerRunning());
    EXPECT_EQ(v.pageRequests(), before + 1);
    EXPECT_FALSE(v.t().overlay()[1].shown); // the reloaded page is rendered over the blanks
}

TEST(TeletextSession, OpenedRecordReplacesSubpagesAndStopsPolling) {
    // The observer outlives the viewer, whose poller may still report to it.
    struct Renders : TeletextObserver {
        // Counts view changes so the test can check that showing a record renders exactly once.
        int count = 0;
        void viewChanged(const TeletextView&) override { ++count; }
    } renders;
    Viewer v(ttxBox(2), TeletextOptions{.autoPageLoad = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    for (char c : {'1', '5', '0'})
        v.on([&] { v.t().typeDigit(c); });
    ASSERT_TRUE(v.t().cache().holdsSubpages());
    v.on([&] { v.t().toggleReveal(); });
    // The observer is attached only after the earlier loads and the reveal toggle, so the count
    // covers showRecord alone.
    v.on([&] { v.t().setObserver(&renders); });
    // A record of 0x41 bytes throughout is easy to tell apart from any page the box sends.
    TeletextPageRecord file{};
    file.fill(0x41);
    const long before = v.pageRequests();
    v.on([&] { v.t().showRecord(file); });
    EXPECT_EQ(v.t().display(), file);
    EXPECT_EQ(renders.count, 1);
    EXPECT_FALSE(v.t().pollerRunning());
    EXPECT_FALSE(v.t().revealOn());
    EXPECT_FALSE(v.t().cache().holdsSubpages());
    EXPECT_EQ(v.t().currentSubpage(), 0);
    EXPECT_EQ(v.t().currentPage(), 150);
    // Showing the record makes the previous page 150, though typing 150 had left 100 there.
    EXPECT_EQ(v.t().previousPageNumber(), 150);
    EXPECT_EQ(v.pageRequests(), before); // nothing asked of the box
}

TEST(TeletextSession, SettingsMenuRules) {
    Viewer v(ttxBox(2), TeletextOptions{.beepOnPage = true});
    ASSERT_TRUE(v.opened);
    ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
    // In mode 2 the Control Box item is greyed out, the automatic-load and on-box items can be
    // chosen, and the beep item reflects the option passed in.
    TeletextMenuState m = v.t().menuState();
    EXPECT_FALSE(m.controlBoxEnabled);
    EXPECT_TRUE(m.autoPageLoadEnabled);
    EXPECT_TRUE(m.onBoxEnabled);
    EXPECT_TRUE(m.beepChecked);

    v.on([&] { v.t().toggleAutoPageLoad(); });
    EXPECT_TRUE(v.t().pollerRunning());
    // Control Box and automatic loading depend on each other: turning the first off clears the
    // second and stops the poller, and turning the second on sets the first again.
    v.on([&] { v.t().toggleControlBox(); }); // off takes automatic loading with it
    EXPECT_FALSE(v.t().options().controlBox);
    EXPECT_FALSE(v.t().options().autoPageLoad);
    EXPECT_FALSE(v.t().pollerRunning());
    v.on([&] { v.t().toggleAutoPageLoad(); }); // on sets Control Box again
    EXPECT_TRUE(v.t().options().controlBox);
    EXPECT_TRUE(v.t().pollerRunning());

    // Hiding teletext on the box sends "503 45", and the setting is carried in the option bits, as
    // the fromBits round trip shows. The poller keeps running.
    v.on([&] { v.t().setTeletextOnBox(false); });
    EXPECT_TRUE(v.s.saw("503 45"));
    EXPECT_TRUE(v.t().boxTeletextHidden());
    EXPECT_TRUE(v.t().menuState().dontShowChecked);
    EXPECT_EQ(TeletextOptions::fromBits(v.t().options().bits()).hideOnBox, true);
    EXPECT_TRUE(v.t().pollerRunning());
    v.on([&] { v.t().setTeletextOnBox(true); });
    // Showing teletext on the box again sends "503 60" a second time, counting the one sent at
    // opening.
    EXPECT_EQ(v.s.countAfterWait("503 60", 2), 2);
    EXPECT_FALSE(v.t().boxTeletextHidden());
}

TEST(TeletextSession, ClosingSendsExitUnlessTeletextIsHiddenOnTheBox) {
    // Either way "503 45" is sent once: at closing when shown on the box, at start-up when hidden.
    for (bool hide : {false, true}) {
        Viewer v(ttxBox(2), TeletextOptions{.hideOnBox = hide});
        ASSERT_TRUE(v.opened);
        ASSERT_TRUE(done(v.run([&] { return v.t().initialise(); })));
        EXPECT_EQ(v.t().boxTeletextHidden(), hide);
        v.closeTool();
        // Closing the tool runs its release, which closes the session and leaves the port closed.
        EXPECT_FALSE(v.s.session().port().isOpen());
        // Hidden: the one Exit of the start-up, none at closing.
        EXPECT_EQ(v.s.countAfterWait("503 45", 1), 1) << "hideOnBox " << hide;
        EXPECT_EQ(v.s.count("503 45"), 1) << "hideOnBox " << hide;
    }
}

TEST(TeletextSession, OptionBitsAndPageInformation) {
    struct Bits {
        int bits;
        TeletextOptions o;
    };
    // Bits 1, 2, 4 and 8 are the four options in declaration order. 0xF0F5 has low nibble 5 and so
    // sets only controlBox and hideOnBox, and bits() gives back 0xF0F5 & 0xF = 5, dropping the
    // high bits.
    for (const Bits& b :
         {Bits{0, {}}, Bits{1, {.controlBox = true}}, Bits{2, {.autoPageLoad = true}},
          Bits{4, {.hideOnBox = true}}, Bits{8, {.beepOnPage = true}},
          Bits{0xF0F5, {true, false, true, false}}}) {
        const TeletextOptions o = TeletextOptions::fromBits(b.bits);
        EXPECT_EQ(o.controlBox, b.o.controlBox) << b.bits;
        EXPECT_EQ(o.autoPageLoad, b.o.autoPageLoad) << b.bits;
        EXPECT_EQ(o.hideOnBox, b.o.hideOnBox) << b.bits;
        EXPECT_EQ(o.beepOnPage, b.o.beepOnPage) << b.bits;
        EXPECT_EQ(o.bits(), b.bits & 0xF);
    }

    TeletextPageRecord r{};
    r.fill(0x20);
    // Units 7, tens 4, S1 5, S2 2, S3 bad, S4 1, C7-C10 0, C11-C14 9 (language 4).
    const std::uint8_t header[8] = {
        hammingEncode(7), hammingEncode(4), hammingEncode(5), hammingEncode(2), 0x00,
        hammingEncode(1), hammingEncode(0), hammingEncode(9)};
    // Writes the eight encoded header bytes just after the status byte, at record bytes 1 to 8.
    for (int i = 0; i < 8; ++i)
        r[static_cast<std::size_t>(1 + i)] = header[i];
    r[1023] = 0xF8; // magazine 0 stands for 8
    // The information text starts with a hex dump of the eight header bytes plus the byte at 1023,
    // the unreadable S3 byte appearing as 00, followed by the decoded page line.
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "%02x %02x %02x %02x 00 %02x %02x %02x f8\nPage:847, Subpage:1025, "
                  "Language:German",
                  header[0], header[1], header[2], header[3], header[5], header[6], header[7]);
    EXPECT_EQ(pageInformation(r, Lang::English), expected);
    // With the language byte unreadable, the text still names a language: English here.
    r[8] = 0x00; // unreadable language byte
    EXPECT_NE(pageInformation(r, Lang::English).find("Language:English"), std::string::npos);
}

} // namespace
} // namespace cf
