/*
 * Tests the column layer of the list view: which logical columns a visibility mask shows and at
 * which visible position, each column's alignment, the two width tables chosen by screen size and
 * their packing into one settings integer, and what a header click does. The helper logicalColumns
 * turns a mask into its list of logical indices, so masks compare as plain vectors. Each test
 * builds its own objects and shares no state with the others.
 */
#include "core/view/column_widths.h"
#include "core/view/header_click.h"
#include "core/view/list_columns.h"

#include "core/ui/settings_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace cf {
namespace {

// Walks the visible positions 0 to count()-1 and collects the logical column at each; mask 5 (bits
// 0 and 2) gives {0, 2}.
std::vector<int> logicalColumns(unsigned mask) {
    VisibleColumns cols(mask);
    std::vector<int> out;
    for (int v = 0; v < cols.count(); ++v)
        out.push_back(cols.logical(v));
    return out;
}

TEST(VisibleColumns, MaskSelectsColumnsInLogicalOrderWithTheNumberAlwaysShown) {
    EXPECT_EQ(logicalColumns(5), (std::vector<int>{0, 2}));
    EXPECT_EQ(logicalColumns(4), (std::vector<int>{0, 2})); // bit 0 forced on
    EXPECT_EQ(logicalColumns(0), (std::vector<int>{0}));
    EXPECT_EQ(logicalColumns(0x7FF).size(), 11u);
    // 0xFFFFF sets twenty bits, but only the twelve columns count, so the size stops at 12.
    EXPECT_EQ(logicalColumns(0xFFFFF).size(), 12u); // bits above 11 ignored
    EXPECT_EQ(logicalColumns(0x801), (std::vector<int>{0, 11}));

    // 0x211 sets bits 0, 4 and 9, so visible positions 0, 1 and 2 go to those logical columns in
    // ascending order.
    VisibleColumns cols(0x211); // number, frequency, audio PID
    EXPECT_EQ(cols.visible(ColNumber), 0);
    EXPECT_EQ(cols.visible(ColFrequency), 1);
    EXPECT_EQ(cols.visible(ColAudioPid), 2);
    // visible() gives -1 for a column the mask hides or one past the last column, and logical()
    // gives -1 for a position at or beyond count() or below zero.
    EXPECT_EQ(cols.visible(ColName), -1);
    EXPECT_EQ(cols.visible(12), -1);
    EXPECT_EQ(cols.logical(3), -1);
    EXPECT_EQ(cols.logical(-1), -1);
}

TEST(VisibleColumns, Alignment) {
    EXPECT_EQ(columnAlignment(ColNumber), ColumnAlign::Left);
    EXPECT_EQ(columnAlignment(ColName), ColumnAlign::Left);
    EXPECT_EQ(columnAlignment(ColSatName), ColumnAlign::Left);
    EXPECT_EQ(columnAlignment(ColSatNumber), ColumnAlign::Centre);
    EXPECT_EQ(columnAlignment(ColFrequency), ColumnAlign::Centre);
    EXPECT_EQ(columnAlignment(ColPolarisation), ColumnAlign::Centre);
    // The loop relies on the enumerators from ColSymbolRate through ColServiceId being
    // consecutive.
    for (int c = ColSymbolRate; c <= ColServiceId; ++c)
        EXPECT_EQ(columnAlignment(c), ColumnAlign::Right) << c;
}

// Class 1 needs a width of at least 1024 and a height of at least 768 together; 1280x720 is wide
// enough but too short, so it gets class 0.
TEST(ColumnWidths, ScreenClassNeedsBoth1024And768) {
    EXPECT_EQ(ColumnWidths::screenClassFor(1024, 768), 1);
    EXPECT_EQ(ColumnWidths::screenClassFor(1920, 1080), 1);
    EXPECT_EQ(ColumnWidths::screenClassFor(1023, 768), 0);
    EXPECT_EQ(ColumnWidths::screenClassFor(1280, 720), 0);
    EXPECT_EQ(ColumnWidths::screenClassFor(800, 600), 0);
}

// width(cls, c) reads either table directly, while width(c) reads the table of the class last
// passed to setScreenClass.
TEST(ColumnWidths, DefaultsPerScreenClass) {
    ColumnWidths w;
    const int small[] = {30, 120, 28, 108, 62, 28, 45, 40, 40, 40, 40, 45};
    const int large[] = {39, 160, 36, 143, 82, 36, 59, 52, 52, 52, 52, 59};
    for (int c = 0; c < kColumnCount; ++c) {
        EXPECT_EQ(w.width(0, c), small[c]) << c;
        EXPECT_EQ(w.width(1, c), large[c]) << c;
    }
    w.setScreenClass(0);
    EXPECT_EQ(w.width(ColName), 120);
    w.setScreenClass(1);
    EXPECT_EQ(w.width(ColName), 160);
}

// Each WidthN value holds the class 0 width in its high 16 bits and the class 1 width in its low
// 16 bits, so 100*65536+150 reads back as 100 and 150.
TEST(ColumnWidths, RegistryValuesHoldSmallHighAndLargeLow) {
    MemorySettings settings;
    settings.writeInt("Columns", "Width1", 100 * 65536 + 150);
    settings.writeInt("Columns", "Width11", 7 * 65536 + 9);
    ColumnWidths w;
    // The 99 does not survive read(), which returns columns with no stored value to their
    // defaults, 30 and 39 for the number column.
    w.setWidth(0, ColNumber, 99); // a missing value goes back to the default
    w.read(settings);
    EXPECT_EQ(w.width(0, ColName), 100);
    EXPECT_EQ(w.width(1, ColName), 150);
    EXPECT_EQ(w.width(0, ColServiceId), 7);
    EXPECT_EQ(w.width(1, ColServiceId), 9);
    EXPECT_EQ(w.width(0, ColNumber), 30);
    EXPECT_EQ(w.width(1, ColNumber), 39);

    // store() writes every column, including those still at their defaults, so Width0 becomes
    // 30*65536+39.
    MemorySettings out;
    w.store(out);
    for (int c = 0; c < kColumnCount; ++c)
        ASSERT_TRUE(out.readInt("Columns", "Width" + std::to_string(c)).has_value()) << c;
    EXPECT_EQ(out.readInt("Columns", "Width0", 0), 30 * 65536 + 39);
    EXPECT_EQ(out.readInt("Columns", "Width1", 0), 100 * 65536 + 150);

    ColumnWidths back;
    back.read(out);
    for (int cls = 0; cls < 2; ++cls)
        for (int c = 0; c < kColumnCount; ++c)
            EXPECT_EQ(back.width(cls, c), w.width(cls, c));

    // resetDefaults restores both tables and discards the widths that were read from the settings.
    w.resetDefaults();
    EXPECT_EQ(w.width(0, ColName), 120);
    EXPECT_EQ(w.width(1, ColServiceId), 59);
}

// encode clamps each width to 0..0xFFFF before packing, so 70000 becomes 0xFFFF and -5 becomes 0,
// and neither carries into the other half.
TEST(ColumnWidths, WidthsAboveSixteenBitsDoNotSpillIntoTheOtherTable) {
    ColumnWidths w;
    w.setWidth(1, ColName, 70000);
    w.setWidth(0, ColName, -5);
    int small = 0, large = 0;
    ColumnWidths::decode(ColumnWidths::encode(w.width(0, ColName), w.width(1, ColName)), small,
                         large);
    EXPECT_EQ(small, 0);
    EXPECT_EQ(large, 0xFFFF);
    // A value with the top bit set still decodes to two 16-bit widths.
    ColumnWidths::decode(static_cast<std::int32_t>(0xFFFF0001u), small, large);
    EXPECT_EQ(small, 0xFFFF);
    EXPECT_EQ(large, 1);
}

// With no list loaded the click is ignored. The audio PID, polarisation and service ID columns and
// column -1 beep. The main list beeps unless sortMainList is set, and every other case sorts by
// the clicked column.
TEST(HeaderClick, DecisionTable) {
    using A = HeaderClick::Action;
    struct Case {
        bool loaded;
        int column;
        bool mainShown;
        bool sortMainList;
        HeaderClick expected;
    };
    const Case cases[] = {
        {false, ColName, false, true, {A::Ignore, -1}},
        {true, ColAudioPid, false, true, {A::Beep, -1}}, // "APID" has no key
        {true, ColPolarisation, false, true, {A::Beep, -1}},
        {true, ColServiceId, false, true, {A::Beep, -1}},
        {true, ColName, true, false, {A::Beep, -1}}, // main list without SortMainList
        {true, ColName, true, true, {A::Sort, ColName}},
        {true, ColNumber, false, false, {A::Sort, ColNumber}}, // the update list always sorts
        {true, ColSatNumber, false, false, {A::Sort, ColSatNumber}},
        {true, ColSatName, true, true, {A::Sort, ColSatName}},
        {true, ColFrequency, true, true, {A::Sort, ColFrequency}},
        {true, -1, false, true, {A::Beep, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headerClickDecision(c.loaded, c.column, c.mainShown, c.sortMainList), c.expected)
            << "column " << c.column << " main " << c.mainShown << " sortMain " << c.sortMainList;
}

} // namespace
} // namespace cf
