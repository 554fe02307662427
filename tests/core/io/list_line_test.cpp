// The fixed-column channel line: every column's piece at its width for a
// satellite, a cable, a terrestrial and a radio channel, the header, the
// numbers, and what out-of-range indices print.

#include "core/io/list_line.h"
#include "core/view/list_rows.h"
#include "io_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

unsigned only(int column) {
    return 1u | (1u << column);
}

struct PieceCase {
    int column;
    const char* satellite;   // slot 0, TV
    const char* cable;       // slot 1
    const char* terrestrial; // slot 2
};

// Each line is "%3d" of the number followed by the column's piece.
const PieceCase kPieces[] = {
    {ColName, " Das Erste           ", " Kabel Eins          ", " DVB-T Eins          "},
    {ColSatNumber, "  1 ", "    ", "    "},
    {ColSatName, " Astra 19.2E      19.2\xB0 O", "                         ",
     "                         "},
    {ColFrequency, " 11836", "   346", "   538"},
    {ColPolarisation, " H ", "   ", "   "},
    {ColSymbolRate, " 27500", "  6900", "      "},
    {ColPcrPid, "   101", "   255", "    33"},
    {ColVideoPid, "   101", "   511", "    33"},
    {ColAudioPid, "   102", "   512", "    34"},
    {ColTeletextPid, "   104", "     0", "    35"},
    {ColServiceId, " 28106", "    12", "     7"},
};

TEST(ListLine, EachColumnPieceForSatelliteCableAndTerrestrial) {
    const ChannelStore s = test::ioStore();
    for (const PieceCase& c : kPieces) {
        SCOPED_TRACE(c.column);
        ListLineOptions o{.mask = only(c.column)};
        EXPECT_EQ(formatListLine(s, *s.mainList, o, 0, 1), std::string("  1") + c.satellite);
        EXPECT_EQ(formatListLine(s, *s.mainList, o, 1, 2), std::string("  2") + c.cable);
        EXPECT_EQ(formatListLine(s, *s.mainList, o, 2, 3), std::string("  3") + c.terrestrial);
    }
}

TEST(ListLine, AllColumnsLineUpUnderTheHeader) {
    const ChannelStore s = test::ioStore();
    ListLineOptions o{.mask = 0xFFF};
    const std::string line = formatListLine(s, *s.mainList, o, 0, 1);
    EXPECT_EQ(line, "  1 Das Erste             1  Astra 19.2E      19.2\xB0 O 11836 H  27500   101 "
                    "  101   102   104 28106");
    const std::string header = listHeaderLine(o);
    EXPECT_EQ(header, "Nr. Name                Sat     Sat Name               Frq Pol   SR   PCR "
                      "  VPID  APID  TPID  SID ");
    EXPECT_EQ(header.size(), line.size());
    EXPECT_EQ(listDashLine(o), std::string(header.size(), '-'));
    o.lang = Lang::German;
    EXPECT_EQ(listHeaderLine(o).find("     Satname              "), 27u);
}

TEST(ListLine, NumberOnlyAndDefaultSelection) {
    const ChannelStore s = test::ioStore();
    const ListLineOptions numberOnly{.mask = 0};
    EXPECT_EQ(listHeaderLine(numberOnly), "Nr.");
    EXPECT_EQ(listDashLine(numberOnly), "---");
    EXPECT_EQ(formatListLine(s, *s.mainList, numberOnly, 0, 7), "  7");
    // The default selection leaves the service id out.
    const ListLineOptions defaults{.mask = 0x7FF};
    EXPECT_EQ(listHeaderLine(defaults).find("SID"), std::string::npos);
}

TEST(ListLine, RadioRowsHexPidsAndOutOfRangeIndices) {
    const ChannelStore s = test::ioStore();
    ListLineOptions o{.mask = only(ColVideoPid) | only(ColAudioPid), .radioShown = true};
    EXPECT_EQ(formatListLine(s, *s.mainList, o, 4, 1), "  1         201");
    o.hexPid = true;
    o.radioShown = false;
    EXPECT_EQ(formatListLine(s, *s.mainList, o, 0, 1), "  1  0065  0066");
    // Transponder index 900 of a table of 6 reads transponder 0.
    const ListLineOptions freq{.mask = only(ColFrequency) | only(ColSatNumber)};
    EXPECT_EQ(formatListLine(s, *s.mainList, freq, 5, 2), "  2  1  11836");
    // A satellite index beyond the table prints the blanks, the rest stays.
    const ListLineOptions sat{.mask =
                                  only(ColSatNumber) | only(ColSatName) | only(ColPolarisation)};
    EXPECT_EQ(formatListLine(s, *s.mainList, sat, 6, 3), "  3                              V ");
    // Slots outside the table give no line.
    EXPECT_EQ(formatListLine(s, *s.mainList, o, -1, 1), "");
    EXPECT_EQ(formatListLine(s, *s.mainList, o, 7, 1), "");
}

TEST(ListLine, NameIsCutAtTwentyAndDecodedFromTheListFormat) {
    ChannelStore s = test::ioStore();
    encodeName("ABCDEFGHIJKLMNOPQRST", s.mainList->channels[0].name(), true);
    const ListLineOptions o{.mask = only(ColName)};
    EXPECT_EQ(formatListLine(s, *s.mainList, o, 0, 1), "  1 ABCDEFGHIJKLMNOPQRST");
    encodeName("M\xFCnchen", s.mainList->channels[0].name(), true);
    EXPECT_EQ(formatListLine(s, *s.mainList, o, 0, 1), "  1 M\xFCnchen             ");
}

TEST(ListLine, RowsSkipFreeSlotsAndFollowLabelsWhileUnsorted) {
    ChannelStore s = test::ioStore();
    ListRows rows;
    rows.rebuildList(s, false, true, ViewOptions{});
    std::vector<int> slots;
    for (const ListLineRow& r : listLineRows(s, &rows, nullptr))
        slots.push_back(r.slot);
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));

    // The selection: ascending, free slots and rows out of range dropped.
    const std::vector<int> selected{3, 2, 0, 99, -1};
    const auto picked = listLineRows(s, &rows, &selected);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].slot, 0);
    EXPECT_EQ(picked[1].slot, 2);

    rows.setLabel(0, 42);
    EXPECT_EQ(listLineRows(s, &rows, nullptr)[0].number, 1);
    s.numbersUnsorted = true;
    EXPECT_EQ(listLineRows(s, &rows, nullptr)[0].number, 42);

    // The radio sub-list without a view: slot = TV slots + row.
    s.radioShown = true;
    const auto radio = listLineRows(s, nullptr, nullptr);
    ASSERT_EQ(radio.size(), 3u);
    EXPECT_EQ(radio[0].slot, 4);
    EXPECT_EQ(radio[2].number, 3);
}

} // namespace
} // namespace cf
