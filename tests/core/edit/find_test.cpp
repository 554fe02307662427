/*
 * Checks the find commands on the shown sub-list. A search starts by name or by frequency. Each
 * findNext call scans from state.nextRow to the end, then wraps once from the top, skipping free
 * slots. A hit is returned and selected through the host, and nextRow moves to the row after it; a
 * miss shows message 114 and disables further searching. The remaining tests check the inputs:
 * Latin-1 case folding, the frequency field, the dialog's field order and messages, and the
 * satellite choices offered.
 */
#include "core/edit/find.h"

#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "edit_test_support.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

using test::Ch;
using test::kFree;
using test::makeStore;

// Rows: 0 ARD (tp 0: 11000, sat 1), 1 free slot whose stale name reads
// "ARD", 2 Standard (tp 2: 11000, sat 0), 3 ard sport (tp 1: 12000), 4 ZDF
// without a transponder.
ChannelStore findStore() {
    ChannelStore store =
        makeStore({{"ARD", 0}, kFree, {"Standard", 2}, {"ard sport", 1}, {"ZDF", 1023}});
    // Slot 1 is rebuilt with a matching name and then freed, so a hit on it would show that free
    // slots are searched.
    ChannelRecord& stale = store.mainList->channels[1];
    stale = test::makeChannel({"ARD", 0});
    stale.setFree(true);
    return store;
}

TEST(FindNext, SearchesWrapsOnceAndRemembersWhereItStopped) {
    struct Step {
        int expectedHit; // -1: nothing found
        // The row after the hit, 0 when the hit is the last of the five rows, and -1 after a miss.
        int nextRowAfter;
    };
    struct Case {
        const char* what;
        bool byName;
        std::string text;
        bool matchCase;
        unsigned frequency;
        int satellite;
        std::vector<Step> steps; // the search, then each F3
    };
    // Without matching case, 'ard' is also found inside 'Standard', and after row 3 the scan wraps
    // to row 0; with case, ARD does not match. Satellite -1 means any satellite, while filtering
    // on satellite 0 leaves only row 2, because row 0's transponder is on satellite 1.
    const std::vector<Case> cases{
        {"ard without case finds ARD, Standard and ard sport, then wraps",
         true,
         "ard",
         false,
         0,
         -1,
         {{0, 1}, {2, 3}, {3, 4}, {0, 1}}},
        {"ard with case", true, "ard", true, 0, -1, {{2, 3}, {3, 4}, {2, 3}}},
        {"only match found again and again", true, "ZDF", true, 0, -1, {{4, 0}, {4, 0}}},
        {"empty text: the first used slot", true, "", false, 0, -1, {{0, 1}}},
        {"nothing found disables F3", true, "NDR", false, 0, -1, {{-1, -1}}},
        {"frequency on every satellite", false, "", false, 11000, -1, {{0, 1}, {2, 3}, {0, 1}}},
        {"frequency on one satellite", false, "", false, 11000, 0, {{2, 3}, {2, 3}}},
        {"frequency without a channel", false, "", false, 11001, -1, {{-1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelStore store = findStore();
        FindState state;
        if (c.byName)
            startNameSearch(state, c.text, c.matchCase);
        else
            startFrequencySearch(state, c.frequency, c.satellite);
        for (const Step& step : c.steps) {
            // Each step gets fresh recorders so a message from an earlier step is not counted
            // again.
            RecordingPrompter p;
            RecordingHost host;
            const std::optional<int> hit = findNext(store, state, p, host);
            EXPECT_EQ(hit.value_or(-1), step.expectedHit);
            EXPECT_EQ(state.nextRow, step.nextRowAfter);
            if (step.expectedHit >= 0) {
                EXPECT_TRUE(p.messages.empty());
            } else {
                ASSERT_EQ(p.messages.size(), 1u);
                EXPECT_EQ(p.messages[0].id, 114);
                EXPECT_FALSE(state.canFindNext());
            }
        }
    }
}

TEST(FindNext, HitIsSelectedAndScrolledTo) {
    const ChannelStore store = findStore();
    FindState state;
    startNameSearch(state, "sport", false);
    RecordingPrompter p;
    struct SelectHost : RecordingHost {
        std::vector<int> selected;
        // Starts at -2 so it is plain whether selectRows was called.
        int current = -2;
        void selectRows(const std::vector<int>& chosen, int cur) override {
            selected = chosen;
            current = cur;
        }
    } host;
    ASSERT_EQ(findNext(store, state, p, host), 3);
    EXPECT_EQ(host.selected, std::vector<int>{3});
    EXPECT_EQ(host.current, 3);
    // Starting a new search resets the scan. On a miss the host is told to select nothing, which
    // clears the earlier hit.
    startNameSearch(state, "none", false);
    EXPECT_FALSE(findNext(store, state, p, host));
    EXPECT_TRUE(host.selected.empty()); // nothing stays selected
}

TEST(FindNext, ContinuesInAnotherSubListWithinItsLength) {
    ChannelStore store = makeStore({{"A"}, {"B"}, {"C"}, {"D"}}, {{"Radio A"}});
    FindState state;
    startNameSearch(state, "A", false);
    // Row 3 is past the single radio row, so the scan finds nothing before the end and wraps to
    // row 0.
    state.nextRow = 3; // left from the TV list
    store.radioShown = true;
    RecordingPrompter p;
    RecordingHost host;
    EXPECT_EQ(findNext(store, state, p, host), 0);
    // A table shorter than its counts claim is not read past its end.
    store.tvSlotCount = 40;
    store.radioShown = false;
    startNameSearch(state, "Radio", false);
    // Rows 5 to 39 lie past the five-slot table and are not read. The scan wraps and reaches the
    // radio channel at slot 4, which the enlarged TV count now covers.
    state.nextRow = 30;
    EXPECT_EQ(findNext(store, state, p, host), 4); // the radio channel sits at slot 4
}

TEST(FindName, CaseFoldingCoversLatin1Letters) {
    // a-z and the accented lower-case letters; the division sign and y with
    // diaeresis (no upper case of its own here) stay.
    EXPECT_EQ(upperLatin1("az\xE4\xF6\xFC\xF7\xFF!"), "AZ\xC4\xD6\xDC\xF7\xFF!");
}

TEST(FindFrequencyField, AcceptsOnlyTheRange) {
    struct Case {
        std::string text;
        FrequencyInput result;
        unsigned value;
    };
    // The range is 3000 to 12750 inclusive, and an out-of-range number still reports its value.
    // Text that is not a plain non-negative integer, or that is too large, gives NotANumber;
    // surrounding spaces are allowed.
    const std::vector<Case> cases{
        {"12000", FrequencyInput::Ok, 12000},
        {" 3000 ", FrequencyInput::Ok, 3000},
        {"12750", FrequencyInput::Ok, 12750},
        {"2999", FrequencyInput::OutOfRange, 2999},
        {"12751", FrequencyInput::OutOfRange, 12751},
        {"", FrequencyInput::NotANumber, 0},
        {"-5", FrequencyInput::NotANumber, 0},
        {"11o00", FrequencyInput::NotANumber, 0},
        {"99999999999999999999", FrequencyInput::NotANumber, 0},
        {"4294979296", FrequencyInput::NotANumber, 0}, // 2^32 + 12000 must not wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FrequencyField f = readFindFrequency(c.text);
        EXPECT_EQ(f.result, c.result);
        // value is only checked when the text was read as a number.
        if (c.result != FrequencyInput::NotANumber) {
            EXPECT_EQ(f.value, c.value);
        }
    }
}

TEST(FindDialog, ReadsTextThenFrequencyInOrder) {
    struct Case {
        const char* what;
        std::string text; // UTF-8, as the field holds it
        std::string frequency;
        FindField failed;
        int messageId;
        std::string message;  // English
        std::string readText; // ISO-8859-1
    };
    // Text length is counted in Latin-1 characters after converting from UTF-8, so the two-byte Ä
    // counts once and 17 characters pass. An empty text is allowed. The message ids are 60617 for
    // the text, 60816 for a non-number and 60817 for the range.
    const std::vector<Case> cases{
        {"both fine", "Das Erste", "12000", FindField::None, 0, "", "Das Erste"},
        {"umlaut counts once",
         "\xC3\x84"
         "BCDEFGHIJKLMNOPQ",
         "12000", FindField::None, 0, "",
         "\xC4"
         "BCDEFGHIJKLMNOPQ"},
        {"18 characters", "ABCDEFGHIJKLMNOPQR", "12000", FindField::Text, 60617,
         "Please enter no more than 17 characters.", ""},
        {"text is checked before the frequency", "ABCDEFGHIJKLMNOPQR", "x", FindField::Text, 60617,
         "Please enter no more than 17 characters.", ""},
        {"no number", "", "12 000", FindField::Frequency, 60816, "Please enter a positive integer.",
         ""},
        {"below the range", "", "2999", FindField::Frequency, 60817,
         "Please enter an integer between 3000 and 12750.", ""},
        {"above the range", "", "12751", FindField::Frequency, 60817,
         "Please enter an integer between 3000 and 12750.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FindDialogRead r = readFindDialog(Lang::English, c.text, c.frequency);
        EXPECT_EQ(r.failed, c.failed);
        EXPECT_EQ(r.message.id, c.messageId);
        EXPECT_EQ(r.message.text, c.message);
        // The converted text is only compared when both fields passed.
        if (r.ok()) {
            EXPECT_EQ(r.text, c.readText);
        }
    }
    // Messages follow the language passed in; '1' is a number below the range.
    EXPECT_EQ(readFindDialog(Lang::German, "", "1").message.text,
              "Bitte geben Sie eine ganze Zahl zwischen 3000 und 12750 ein.");
}

TEST(FindDialog, SatelliteChoicesListEverySlotOfTheShownList) {
    ChannelStore store = findStore();
    // Three satellite slots with the third vacant: a vacant slot is still offered, shown by its
    // one-based number and a marker.
    store.satelliteCount = 3;
    store.mainList->satellites.resize(3);
    store.mainList->satellites[2].setVacant(true);
    for (const Lang lang : {Lang::English, Lang::German}) {
        SCOPED_TRACE(lang == Lang::English ? "English" : "German");
        const std::vector<SatelliteChoice> choices = findSatelliteChoices(store, lang);
        ASSERT_EQ(choices.size(), 4u);
        const std::string all = lang == Lang::English ? "All" : "Alle";
        const std::string vacant = lang == Lang::English ? "3 <unused>" : "3 <ungenutzt>";
        const std::vector<std::pair<int, std::string>> expected{
            {-1, all}, {0, "Sat A"}, {1, "Sat B"}, {2, vacant}};
        // The first choice, satellite -1, stands for every satellite; each slot follows in table
        // order.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(choices[i].satellite, expected[i].first);
            EXPECT_EQ(choices[i].text, expected[i].second);
        }
        // satelliteChoiceFor maps a satellite index to its position among the choices and falls
        // back to 0, the All entry.
        EXPECT_EQ(satelliteChoiceFor(choices, 1), 2u);
        EXPECT_EQ(satelliteChoiceFor(choices, -1), 0u);
        EXPECT_EQ(satelliteChoiceFor(choices, 7), 0u); // not offered: "All"
    }
    // A count beyond the table never reads past it.
    store.satelliteCount = 40;
    // The choices stop at the table's three slots even though the count claims 40.
    EXPECT_EQ(findSatelliteChoices(store, Lang::English).size(), 4u);
}

} // namespace
} // namespace cf
