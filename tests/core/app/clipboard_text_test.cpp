// The plain text copied channels carry for other programs: its lines and
// cells, and that Copy and Cut put it on the clipboard beside the block.

#include "core/app/clipboard_text.h"

#include "core/app/workspace.h"
#include "core/base/command_ids.h"
#include "core/ui/channel_clipboard.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "core/view/list_rows.h"
#include "support/store_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

using test::Ch;

// TV rows: 0 "Das Erste" on 11836 H at 19.2 east, 1 free, 2 a name with a
// tab and an e-acute, 3 a cable channel, 4 a channel whose transponder
// names a satellite the table does not have. One radio row.
ChannelStore textStore() {
    // Channel indexes name the transponders: channel 0 uses 11836 on satellite 0 (position 192,
    // shown as 19.2° O), and channel 2 uses polarisation 1, which gives the V cell. The cable
    // channel has satellite 255, and the last channel names satellite 7 in a two-entry table. The
    // radio row shares transponder 0.
    return test::loadedStore(
        {.tv = test::makeChannels({{"Das Erste", 0},
                                   test::kFree,
                                   {"T\xE9l\xE9\tSud", 1},
                                   {"Kabel Eins", 2},
                                   {"Lost Sat", 3}}),
         .radio = test::makeChannels({{"Radio Eins", 0}}),
         .transponders =
             {test::makeTransponder({.frequency = 11836, .satellite = 0}),
              test::makeTransponder({.frequency = 10714, .satellite = 1, .polarisation = 1}),
              test::makeTransponder(
                  {.frequency = 346, .satellite = 255, .system = DeliverySystem::Cable}),
              test::makeTransponder({.frequency = 12000, .satellite = 7})},
         .satellites = {test::makeSatellite("Astra", 192), test::makeSatellite("Hotbird", 130)}});
}

// Each case builds a fresh store and row view, then compares the whole text. The Nr. cell is the
// row index plus one, so row 2 gives 3, and rows 3 and 4 give 4 and 5.
TEST(ClipboardText, OneTabSeparatedLinePerChannelUnderAHeader) {
    struct Case {
        const char* what;
        bool radio;
        Lang lang;
        std::vector<int> rows;
        std::string text;
    };
    // English header. The German one differs only in the satellite-name cell, as the fourth case
    // shows.
    const std::string header = "Nr.\tName\tFrq\tPol\tSat Name\tPosition\n";
    const Case cases[] = {
        {"a satellite channel",
         false,
         Lang::English,
         {0},
         header + "1\tDas Erste\t11836\tH\tAstra\t19.2\xC2\xB0 O\n"},
        {"free slots are left out, names keep their accents, a tab becomes a space",
         false,
         Lang::English,
         {1, 2},
         header + "3\tT\xC3\xA9l\xC3\xA9 Sud\t10714\tV\tHotbird\t13.0\xC2\xB0 O\n"},
        {"cable and a missing satellite leave the satellite cells empty",
         false,
         Lang::English,
         {3, 4},
         header + "4\tKabel Eins\t346\t\t\t\n5\tLost Sat\t12000\tH\t\t\n"},
        {"the German header names the satellite column as the export does",
         false,
         Lang::German,
         {0},
         "Nr.\tName\tFrq\tPol\tSatname\tPosition\n1\tDas Erste\t11836\tH\tAstra\t19.2\xC2\xB0 O\n"},
        {"the radio sub-list",
         true,
         Lang::English,
         {0},
         header + "1\tRadio Eins\t11836\tH\tAstra\t19.2\xC2\xB0 O\n"},
        {"only free slots: no text", false, Lang::English, {1}, ""},
        {"rows beyond the list: no text", false, Lang::English, {7, -1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store = textStore();
        ListRows rows;
        (void)rows.rebuildList(store, c.radio, true, ViewOptions{});
        // The store's name is ISO-8859-1, so \xE9 comes out as the two UTF-8 bytes C3 A9, and the
        // embedded tab becomes a space so it cannot split the cell. When no listed row yields a
        // line, the header is dropped too and the text is empty.
        EXPECT_EQ(clipboardText(store, &rows, c.rows, c.lang), c.text);
    }
}

// After a header sort the lines carry the numbers the rows show.
TEST(ClipboardText, NumbersAreTheRowsLabels) {
    ChannelStore store = textStore();
    ListRows rows;
    (void)rows.rebuildList(store, false, true, ViewOptions{});
    // Row 0 is given the label 12, and the expected line starts with 12 rather than 1, so the Nr.
    // cell comes from the row's label and not from the slot order.
    rows.setLabel(0, 12);
    store.numbersUnsorted = true;
    EXPECT_EQ(clipboardText(store, &rows, {0}, Lang::English),
              "Nr.\tName\tFrq\tPol\tSat Name\tPosition\n12\tDas "
              "Erste\t11836\tH\tAstra\t19.2\xC2\xB0 O\n");
}

// Both commands run with rows 0 and 3 selected and must leave the same text. The text lists the
// rows as they stood when the command ran, even for Cut, which takes them out of the list.
TEST(ClipboardText, CopyAndCutPlaceItBesideTheBlock) {
    for (const int command : {cmd::Copy, cmd::Cut}) {
        RecordingPrompter prompter;
        RecordingHost host;
        MemoryClipboard clipboard;
        Workspace ws{prompter, host, clipboard};
        ws.store() = textStore();
        ws.adoptStore();
        ws.setSelection({0, 3});
        (void)ws.run(command);
        // The clipboard must offer the channel block itself; the text is checked as a second form
        // alongside it.
        ASSERT_TRUE(clipboard.offers(false)) << command;
        EXPECT_EQ(clipboard.plainText(), "Nr.\tName\tFrq\tPol\tSat Name\tPosition\n"
                                         "1\tDas Erste\t11836\tH\tAstra\t19.2\xC2\xB0 O\n"
                                         "4\tKabel Eins\t346\t\t\t\n")
            << command;
    }
}

} // namespace
} // namespace cf
