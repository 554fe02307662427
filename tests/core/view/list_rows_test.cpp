/*
 * Tests ListRows, which builds one row per TV or radio slot of the shown list and fills the text
 * of each visible column from the channel, transponder and satellite tables. A test first calls
 * rebuildList with the store, the radio flag, a renumber flag and the view options, then reads
 * texts through the visible order that rows.columns() holds. fillRow and fillRows refill the
 * texts, renumberRows resets the number labels, and slotOf and slotFree map a row back to its
 * channel slot. rebuildList returns whether it recreated the rows, and all tests run on the
 * fixture's loaded main list.
 */
#include "core/view/list_rows.h"

#include "core/model/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace cf {
namespace {

// Six TV and four radio slots over a small table set that covers every kind
// of row: satellite, cable, terrestrial, free and slots that do not show.
class ListRowsTest : public ::testing::Test {
protected:
    // TV slots come first and radio slots follow them, so slot 6 is radio row 0 and slot 9 is
    // radio row 3.
    void SetUp() override {
        store.tvSlotCount = 6;
        store.radioSlotCount = 4;
        store.channelSlotCount = 10;
        store.transponderCount = 5;
        store.satelliteCount = 3;
        store.newListFormat = true;

        ListTables t;
        t.satellites.resize(3);
        encodeName("Astra", t.satellites[0].name(), true);
        // The satellite at 192 shows as 19.2 O, and the one at 3550 shows as 5.0 W in a later
        // test.
        t.satellites[0].setPosition(192);
        // Transponder 4 points at this vacant satellite, so channel 5, which uses that
        // transponder, shows only its number.
        t.satellites[1].setVacant(true);
        encodeName("Westsat", t.satellites[2].name(), true);
        t.satellites[2].setPosition(3550);

        t.transponders.resize(5);
        t.transponders[0] = transponder(11494, 0, 22000, 0, DeliverySystem::Satellite);
        t.transponders[1] = transponder(346, 1, 6900, 255, DeliverySystem::Cable);
        t.transponders[2] = transponder(474, 2, 0, 255, DeliverySystem::Terrestrial);
        t.transponders[3] = transponder(12000, 1, 27500, 0, DeliverySystem::Satellite);
        // Channel 7 uses this vacant transponder, so radio row 1 stays blank apart from its
        // number.
        t.transponders[3].setVacant(true);
        t.transponders[4] =
            transponder(12100, 3, 27500, 1, DeliverySystem::Satellite); // vacant sat

        // A slot holding all ones counts as free; slots 3 and 8 keep that value.
        t.channels.assign(10, ChannelRecord::allOnes());
        t.channels[0] = channel("Das Erste   ", 0, 101, 102, 101, 104, 28006);
        t.channels[1] = channel("Kabel Eins", 1, 201, 202, 201, 204, 2);
        t.channels[2] = channel("Antenne", 2, 301, 302, 301, 0, 3);
        // slot 3 stays free
        t.channels[4] = channel("Out of range", 7, 401, 402, 401, 404, 4);
        t.channels[5] = channel("Lost satellite", 4, 501, 502, 501, 504, 5);
        // The video PID 1601 is set here only to show that the radio list leaves that column
        // empty.
        t.channels[6] = channel("Radio Eins", 0, 1601, 1602, 1602, 0, 6);
        t.channels[7] = channel("Vacant tp", 3, 0, 1702, 1702, 0, 7);
        t.channels[9] = channel("Radio Drei", 1, 0, 1902, 1902, 0, 9);
        store.mainList = t;
        store.shown = ShownList::Main;
        store.listLoaded = true;
    }

    static TransponderRecord transponder(unsigned freq, unsigned pol, unsigned sr, unsigned sat,
                                         DeliverySystem system) {
        TransponderRecord tp;
        tp.setFrequency(freq);
        tp.setPolarisation(pol);
        tp.setSymbolRate(sr);
        tp.setSatelliteIndex(sat);
        tp.setDeliverySystem(system);
        return tp;
    }

    static ChannelRecord channel(const char* name, unsigned tp, unsigned vpid, unsigned apid,
                                 unsigned pcr, unsigned tpid, unsigned sid) {
        ChannelRecord c;
        encodeName(name, c.name(), true);
        c.setTransponderIndex(tp);
        c.setVideoPid(vpid);
        c.setAudioPid(apid);
        c.setPcrPid(pcr);
        c.setTeletextPid(tpid);
        c.setServiceId(sid);
        return c;
    }

    // Text of a logical column ("" when it is hidden).
    std::string cell(int row, int logicalColumn) const {
        // A hidden column yields the marker text <hidden>, so a test that expects an empty string
        // can tell a blank cell from a hidden one.
        const int v = rows.columns().visible(logicalColumn);
        return v < 0 ? std::string("<hidden>") : rows.text(row, v);
    }

    // The row's texts in logical column order, so each expected vector reads from column 0 to
    // column 11.
    std::vector<std::string> rowTexts(int row) const {
        std::vector<std::string> out;
        for (int c = 0; c < kColumnCount; ++c)
            out.push_back(cell(row, c));
        return out;
    }

    ChannelStore store;
    // 0xFFF shows all twelve columns, so cell() finds every logical column at a visible position.
    ViewOptions options{.screenMask = 0xFFF};
    ListRows rows;
};

using Texts = std::vector<std::string>;

// rebuildList with radio false builds one row per TV slot and records the choice in
// store.radioShown.
TEST_F(ListRowsTest, TvRowsShowEachDeliverySystemAndBlankNonShowingSlots) {
    rows.rebuildList(store, false, true, options);
    ASSERT_EQ(rows.rowCount(), 6);
    EXPECT_FALSE(store.radioShown);

    // Trailing blanks of the name are removed; the satellite name is followed by its position.
    EXPECT_EQ(rowTexts(0), (Texts{"1", "Das Erste", "1", "Astra 19.2\xB0 O", "11494", "H", "22000",
                                  "101", "101", "102", "104", "28006"}));
    // Cable: no satellite number, satellite name or polarisation, but a symbol rate.
    EXPECT_EQ(rowTexts(1), (Texts{"2", "Kabel Eins", "", "", "346", "", "6900", "201", "201", "202",
                                  "204", "2"}));
    // Terrestrial: the symbol rate is blank as well.
    EXPECT_EQ(rowTexts(2),
              (Texts{"3", "Antenne", "", "", "474", "", "", "301", "301", "302", "0", "3"}));
    // Free slot, transponder index out of range, satellite vacant: only the number.
    for (int row : {3, 4, 5}) {
        // Only the number column has text, and the number is the row index plus one.
        Texts expected(kColumnCount, "");
        expected[0] = std::to_string(row + 1);
        EXPECT_EQ(rowTexts(row), expected) << "row " << row;
    }
}

TEST_F(ListRowsTest, RadioRowsHaveNoVideoPid) {
    rows.rebuildList(store, true, true, options);
    EXPECT_TRUE(store.radioShown);
    ASSERT_EQ(rows.rowCount(), 4);
    // Slot 6 holds video PID 1601, yet the radio list shows none.
    EXPECT_EQ(rowTexts(0), (Texts{"1", "Radio Eins", "1", "Astra 19.2\xB0 O", "11494", "H", "22000",
                                  "1602", "", "1602", "0", "6"}));
    // Radio row 1 is slot 7, which sits on the vacant transponder 3, so only its number shows.
    EXPECT_EQ(rowTexts(1), (Texts{"2", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(cell(3, ColName), "Radio Drei");
    // Slot 9 uses transponder 1, which is a cable transponder, so the satellite name is blank.
    EXPECT_EQ(cell(3, ColSatName), "");
}

// With hexPid the PIDs and the service ID print as four uppercase hex digits (101 gives 0065,
// 28006 gives 6D66), while the frequency, the symbol rate and the satellite number stay decimal.
TEST_F(ListRowsTest, HexadecimalPidsButDecimalFrequencyAndSymbolRate) {
    options.hexPid = true;
    rows.rebuildList(store, false, true, options);
    EXPECT_EQ(cell(0, ColServiceId), "6D66");
    EXPECT_EQ(cell(0, ColVideoPid), "0065");
    EXPECT_EQ(cell(0, ColPcrPid), "0065");
    EXPECT_EQ(cell(0, ColAudioPid), "0066");
    EXPECT_EQ(cell(0, ColTeletextPid), "0068");
    EXPECT_EQ(cell(0, ColFrequency), "11494");
    EXPECT_EQ(cell(0, ColSymbolRate), "22000");
    EXPECT_EQ(cell(0, ColSatNumber), "1");
}

// The satellite number is the index plus one, so index 2 shows as 3.
TEST_F(ListRowsTest, WestPositionAndSatelliteNumber) {
    store.mainList->transponders[0].setSatelliteIndex(2);
    rows.rebuildList(store, false, true, options);
    EXPECT_EQ(cell(0, ColSatNumber), "3");
    EXPECT_EQ(cell(0, ColSatName), "Westsat 5.0\xB0 W");
}

// With the same row count, rebuildList keeps the same RowItem objects and returns false, but it
// still refills their texts. A different count recreates the rows and returns true.
TEST_F(ListRowsTest, RowsAreReusedWhileTheLengthStaysAndRecreatedWhenItChanges) {
    EXPECT_TRUE(rows.rebuildList(store, false, true, options));
    const RowItem* first = &rows.item(0);
    const RowItem* last = &rows.item(5);

    store.mainList->channels[0].setServiceId(7);
    EXPECT_FALSE(rows.rebuildList(store, false, false, options));
    EXPECT_EQ(&rows.item(0), first);
    EXPECT_EQ(&rows.item(5), last);
    EXPECT_EQ(cell(0, ColServiceId), "7"); // reused rows are refilled

    // Radio has four slots: the rows are recreated, numbered even without renumbering.
    EXPECT_TRUE(rows.rebuildList(store, true, false, options));
    ASSERT_EQ(rows.rowCount(), 4);
    // A recreated row gets its number from its position even though the renumber flag is false.
    EXPECT_EQ(rows.numberText(0), "1");
    EXPECT_EQ(rows.numberText(3), "4");
}

// Labels set with setLabel survive a rebuild without renumbering and a fillRow. setLabel on a row
// that does not exist has no effect, and label() returns 0 for it.
TEST_F(ListRowsTest, NumberColumnChangesOnlyThroughRenumber) {
    rows.rebuildList(store, false, true, options);
    // A column sort leaves old labels on reordered rows.
    rows.setLabel(0, 3);
    rows.setLabel(2, 1);
    rows.setLabel(9, 5); // no such row
    // Set here so the test can show that only renumberRows clears the flag.
    store.numbersUnsorted = true;

    rows.rebuildList(store, false, false, options);
    rows.fillRow(store, 0, options);
    EXPECT_EQ(rows.label(0), 3);
    EXPECT_EQ(rows.numberText(0), "3");
    EXPECT_EQ(rows.label(2), 1);
    EXPECT_EQ(rows.numberText(2), "1");
    EXPECT_EQ(rows.label(9), 0);
    EXPECT_TRUE(store.numbersUnsorted);

    // renumberRows sets each label to its row index plus one and clears store.numbersUnsorted.
    rows.renumberRows(store);
    for (int i = 0; i < rows.rowCount(); ++i) {
        EXPECT_EQ(rows.label(i), i + 1);
        EXPECT_EQ(rows.numberText(i), std::to_string(i + 1));
    }
    EXPECT_FALSE(store.numbersUnsorted);
}

// A TV row maps to the slot of the same index, and a radio row maps to tvSlotCount plus its index.
// A row outside the list has slot -1 and counts as free.
TEST_F(ListRowsTest, RowsKnowTheirSlotAndWhetherItIsFree) {
    rows.rebuildList(store, false, true, options);
    struct Case {
        bool radio;
        int row;
        int slot;
        bool free;
    };
    const Case cases[] = {
        {false, 0, 0, false},  {false, 3, 3, true}, {false, 5, 5, false}, {false, 6, -1, true},
        {false, -1, -1, true}, {true, 0, 6, false}, {true, 2, 8, true},   {true, 3, 9, false},
    };
    for (const Case& c : cases) {
        rows.rebuildList(store, c.radio, true, options);
        EXPECT_EQ(rows.slotOf(store, c.row), c.slot) << c.radio << " row " << c.row;
        EXPECT_EQ(rows.slotFree(store, c.row), c.free) << c.radio << " row " << c.row;
    }
    // A slot beyond a short table counts as free.
    store.mainList->channels.resize(9);
    EXPECT_TRUE(rows.slotFree(store, 3));
}

// fillRow writes the row's own index into rowIndex and overwrites the stale 0.
TEST_F(ListRowsTest, RowIndexIsStoredOnFill) {
    rows.rebuildList(store, false, true, options);
    rows.item(4).rowIndex = 0;
    rows.fillRow(store, 4, options);
    EXPECT_EQ(rows.item(4).rowIndex, 4);
}

// text() takes a visible position, so with mask 5 only positions 0 and 1 have text, and any other
// position gives an empty string.
TEST_F(ListRowsTest, TextsFollowTheVisibleColumns) {
    options.screenMask = 5; // number and satellite number
    rows.rebuildList(store, false, true, options);
    EXPECT_EQ(rows.columns().count(), 2);
    EXPECT_EQ(rows.text(0, 0), "1");
    EXPECT_EQ(rows.text(0, 1), "1");
    EXPECT_EQ(rows.text(0, 2), "");
    EXPECT_EQ(rows.text(0, 12), ""); // beyond the twelve columns

    // Showing more columns again refills the texts in the new visible order.
    options.screenMask = 0x7FF;
    // fillRows applies the new mask without a rebuild; with 0x7FF eleven columns show, so position
    // 10 is the teletext PID and position 11 is past the end.
    rows.fillRows(store, options);
    EXPECT_EQ(rows.text(0, 1), "Das Erste");
    EXPECT_EQ(rows.text(0, 10), "104");
    EXPECT_EQ(rows.text(0, 11), "");
}

// kMarkRed needs redLines, an update list and the main list shown, and the predicate must report
// the row's slot. On the TV list only slot 1 qualifies, because slot 7 is a radio slot.
TEST_F(ListRowsTest, RedMarkOnlyForMissingChannelsOfTheMainListWithRedLines) {
    store.updateList = store.mainList;
    options.redLines = true;
    const MissingFromUpdate missing = [](int slot) { return slot == 1 || slot == 7; };

    rows.rebuildList(store, false, true, options, missing);
    for (int row = 0; row < rows.rowCount(); ++row)
        EXPECT_EQ(rows.item(row).mark, row == 1 ? kMarkRed : 0) << "row " << row;

    // The predicate gets absolute slots: radio row 1 is slot 7.
    rows.rebuildList(store, true, true, options, missing);
    EXPECT_EQ(rows.item(1).mark, kMarkRed);

    struct Case {
        const char* what;
        bool redLines;
        bool withUpdate;
        ShownList shown;
    };
    for (const Case& c : {Case{"RedLines off", false, true, ShownList::Main},
                          Case{"no update list", true, false, ShownList::Main},
                          Case{"update list shown", true, true, ShownList::Update}}) {
        // Each case sets the update list again, since an earlier case may have reset it.
        options.redLines = c.redLines;
        if (!c.withUpdate)
            store.updateList.reset();
        else
            store.updateList = store.mainList;
        store.shown = c.shown;
        rows.rebuildList(store, false, true, options, missing);
        EXPECT_EQ(rows.item(1).mark, 0) << c.what;
    }
}

// Without a loaded list, rebuildList builds no rows and returns false but still records
// radioShown. Asking for the update list when there is none gives the same result.
TEST_F(ListRowsTest, NothingHappensWithoutALoadedList) {
    store.listLoaded = false;
    EXPECT_FALSE(rows.rebuildList(store, true, true, options));
    EXPECT_TRUE(store.radioShown);
    EXPECT_EQ(rows.rowCount(), 0);

    store.listLoaded = true;
    store.shown = ShownList::Update; // no update list present
    EXPECT_FALSE(rows.rebuildList(store, false, true, options));
    EXPECT_EQ(rows.rowCount(), 0);
}

TEST_F(ListRowsTest, ShortChannelTableIsNeverReadPastItsEnd) {
    // Radio rows 2 and 3 now point past the table's end, and they get a number but no texts.
    store.mainList->channels.resize(8); // two radio slots missing
    rows.rebuildList(store, true, true, options);
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.text(3, 1), "");
    EXPECT_EQ(rows.numberText(3), "4");
}

} // namespace
} // namespace cf
