/*
 * Tests the block edits on the channel store: deleting and cutting rows, pasting a clipboard block
 * by inserting or by filling free slots, freeing one slot, swapping two slots, and deciding what
 * the block keys do. Each case builds a new store from a fixture pattern, runs one operation with
 * a RecordingHost and a RecordingPrompter, and then compares three things: the shown sub-list read
 * back as a pattern, the host's notices in order, and the ids or texts the prompter received.
 * Clipboard blocks are built by buildClipboardBlock from a second fixture store, so the source and
 * target share the same transponder and satellite tables unless a test edits them.
 */
#include "core/edit/block_ops.h"

#include "block_fixture.h"
#include "core/base/command_ids.h"
#include "core/model/list_file.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace cf {
namespace {

using namespace blockfixture;

using Notices = std::vector<std::string>;

// A block of channels on transponder 0 at 19.2, as a copy from this list gives.
std::vector<std::uint8_t> blockOf(const std::string& ids) {
    // Pads the ids with free slots to the six TV slots, so "XY" gives the source "XY....", and
    // then copies rows 0 to size-1. Every channel made by channel() is on transponder index 0.
    ChannelStore source = makeStore(ids + std::string(6 - ids.size(), '.'));
    std::vector<int> rows;
    for (std::size_t i = 0; i < ids.size(); ++i)
        rows.push_back(static_cast<int>(i));
    return buildClipboardBlock(source, rows);
}

// Keeps only the message ids, so the paste cases check which message was raised without depending
// on its language.
std::vector<int> messageIds(const RecordingPrompter& p) {
    std::vector<int> ids;
    for (const auto& m : p.messages)
        ids.push_back(m.id);
    return ids;
}

TEST(DeleteChannels, ClosesTheGapAndFreesTheEnd) {
    struct Case {
        const char* tv;
        std::vector<int> rows;
        const char* after;
        Notices notices;
    };
    // Deleted rows are closed up and the freed slots go to the end of the TV sub-list. For
    // example, {2, 4} on "ABCDEF" drops C and E, moves D and F up to give "ABDF..", and refreshes
    // rows 2-5, from the first deleted row to the end. The {5, 0, 5} case shows that order and
    // duplicates do not matter. Empty or out-of-range rows leave only the "cancel" notice.
    const Case cases[] = {
        {"ABCDEF", {2, 4}, "ABDF..", {"cancel", "select @-1", "rows 2-5", "document"}},
        {"ABCDEF", {0, 1, 2, 3, 4, 5}, "......", {"cancel", "select @-1", "rows 0-5", "document"}},
        {"AB.DEF", {5}, "AB.DE.", {"cancel", "select @-1", "rows 5-5", "document"}},
        {"ABCDEF", {5, 0, 5}, "BCDE..", {"cancel", "select @-1", "rows 0-5", "document"}},
        {"ABCDEF", {}, "ABCDEF", {"cancel"}},
        {"ABCDEF", {6, -1}, "ABCDEF", {"cancel"}},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore(c.tv);
        RecordingHost host;
        RecordingPrompter prompter;
        const bool deleted = deleteChannels(store, c.rows, host, prompter);
        EXPECT_EQ(pattern(store), c.after) << c.tv;
        EXPECT_EQ(host.notices, c.notices) << c.tv;
        // The return value must agree with the modified flag in every case, including the cases
        // that change nothing.
        EXPECT_EQ(store.listModified, deleted) << c.tv;
        EXPECT_EQ(store.radioShown, false);
        // Slot 6 is the first radio slot ('r'), so deleting in the TV sub-list must leave the
        // radio sub-list untouched.
        EXPECT_EQ(store.mainList->channels[6], channel('r')) << "the radio sub-list stays";
        for (int i = 0; i < 6; ++i) {
            // A freed slot must be all ones, not just something that reads as free.
            if (store.mainList->channels[i].isFree()) {
                EXPECT_EQ(store.mainList->channels[i], ChannelRecord::allOnes()) << c.tv;
            }
        }
        EXPECT_TRUE(prompter.messages.empty());
    }
}

TEST(DeleteChannels, OnlyOnTheMainListAndInTheShownSubList) {
    ChannelStore store = makeStore();
    // The update list starts as a copy of the main list, so the equality check after the refused
    // delete shows that neither list changed.
    store.updateList = *store.mainList;
    store.shown = ShownList::Update;
    RecordingHost host;
    RecordingPrompter prompter;
    EXPECT_FALSE(deleteChannels(store, {0}, host, prompter));
    EXPECT_EQ(*store.updateList, *store.mainList);

    store.shown = ShownList::Main;
    // With radio shown, row 0 is the 'r' slot: "rs.." becomes "s...", and the TV pattern read back
    // afterwards is unchanged.
    store.radioShown = true;
    EXPECT_TRUE(deleteChannels(store, {0}, host, prompter));
    EXPECT_EQ(pattern(store), "s...");
    store.radioShown = false;
    EXPECT_EQ(pattern(store), "ABCDEF");
}

TEST(DeleteChannels, AStoredSlotThatLooksMarkedIsKept) {
    ChannelStore store = makeStore();
    // Slot 1 carries a deletion mark before the delete, yet deleting row 3 removes only D. A mark
    // already in the list is not treated as a row chosen for deletion.
    putDeletionMark(store.mainList->channels[1]); // as a damaged file could hold it
    RecordingHost host;
    RecordingPrompter prompter;
    ASSERT_TRUE(deleteChannels(store, {3}, host, prompter));
    EXPECT_EQ(pattern(store), "ABCEF.");
}

TEST(CompactMarkedSlots, RemovesEveryMarkedSlotAndNoMarkSurvives) {
    ChannelStore store = makeStore("ABCDEF");
    auto& ch = store.mainList->channels;
    for (int i : {0, 2, 3, 5})
        putDeletionMark(ch[i]);
    // The span limits the compaction to the six TV slots. Marks on 0, 2, 3 and 5 leave B and E at
    // the front, followed by four free slots. The check after it runs over the whole vector, radio
    // slots included.
    compactMarkedSlots(std::span<ChannelRecord>(ch).first(6));
    EXPECT_EQ(pattern(store), "BE....");
    for (const ChannelRecord& c : ch)
        EXPECT_FALSE(hasDeletionMark(c));
}

TEST(CutChannels, SelectsTheRowAboveTheFirstCutRow) {
    struct Case {
        std::vector<int> rows;
        const char* after;
        std::string lastNotice;
    };
    // After the cut, the host's last notice selects the row above the first cut row: {3, 4}
    // selects 2 and {2} selects 1. When the first cut row is 0 or 1, the last notice is "document"
    // instead.
    const Case cases[] = {
        {{3, 4}, "ABCF..", "select 2 @2"},
        {{2}, "ABDEF.", "select 1 @1"},
        {{1}, "ACDEF.", "document"},
        {{0, 5}, "BCDE..", "document"},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore();
        RecordingHost host;
        RecordingPrompter prompter;
        EXPECT_TRUE(cutChannels(store, c.rows, host, prompter));
        EXPECT_EQ(pattern(store), c.after);
        EXPECT_EQ(host.notices.back(), c.lastNotice) << c.after;
    }
}

TEST(PasteChannels, InsertsOrFillsWhereThereIsRoom) {
    struct Case {
        const char* what;
        const char* tv;
        std::vector<int> selected;
        const char* clip;
        PasteMode mode;
        const char* after;
        int message; // 0: none
    };
    const auto I = PasteMode::Insert;
    const auto D = PasteMode::Direct;
    // Insert puts the clip after a used selected row, or at row 0 when row 0 is selected and free.
    // It needs enough free slots at the end of the sub-list, so "A...E." has only one trailing
    // slot for "XY" and fails with 127. Direct fills free slots in a row, starting after the
    // selected row or at a free row 0, and fails with 112 when the run is too short. Any selection
    // other than one row gives 113. Example: "ABCD.." with row 1 selected and "XY" gives "ABXYCD",
    // with C and D pushed into the trailing slots.
    const Case cases[] = {
        {"insert after the selected row", "ABCD..", {1}, "XY", I, "ABXYCD", 0},
        {"row 0 selected and free: insert at row 0", ".BCD..", {0}, "XY", I, "XY.BCD", 0},
        {"row 0 selected and used: insert at row 1", "ABCD..", {0}, "XY", I, "AXYBCD", 0},
        {"free slots in the middle do not count", "A...E.", {0}, "XY", I, "A...E.", 127},
        {"one free slot too few at the end", "ABC...", {0}, "WXYZ", I, "ABC...", 127},
        {"after the last row", "ABC...", {5}, "X", I, "ABC...", 127},
        {"direct into free slots", "A..D..", {0}, "XY", D, "AXYD..", 0},
        {"direct, row 0 free", "..CD..", {0}, "XY", D, "XYCD..", 0},
        {"direct, not enough free slots in a row", "A..D..", {0}, "XYZ", D, "A..D..", 112},
        {"direct onto the last free slot", "ABCDE.", {4}, "XY", D, "ABCDE.", 112},
        {"no row selected", "ABC...", {}, "X", I, "ABC...", 113},
        {"two rows selected", "ABC...", {0, 1}, "X", D, "ABC...", 113},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore(c.tv);
        RecordingHost host;
        RecordingPrompter prompter;
        const auto block = blockOf(c.clip);
        const PasteResult r =
            pasteChannels(store, c.selected, std::span(block), c.mode, host, prompter);
        EXPECT_EQ(pattern(store), c.after) << c.what;
        EXPECT_EQ(messageIds(prompter),
                  c.message ? std::vector<int>{c.message} : std::vector<int>{})
            << c.what;
        EXPECT_EQ(r.pasted, c.message == 0) << c.what;
        EXPECT_EQ(store.listModified, c.message == 0) << c.what;
        // "cancel" comes first even when the paste is refused.
        EXPECT_EQ(host.notices.front(), "cancel") << c.what;
        EXPECT_EQ(store.mainList->channels[6], channel('r')) << c.what;
        if (r.pasted) {
            // Insert refreshes down to the end of the sub-list (row 5), while Direct refreshes
            // only the rows it wrote.
            const int last = c.mode == I ? 5 : r.firstRow + r.count - 1;
            EXPECT_EQ(host.notices,
                      (Notices{"cancel",
                               "rows " + std::to_string(r.firstRow) + "-" + std::to_string(last),
                               "document"}))
                << c.what;
            // The clip and the target use the same fixture transponders, so no transponder is
            // added and no channel is dropped.
            EXPECT_EQ(r.merge.added + r.merge.notCopied, 0) << c.what;
        }
    }
}

TEST(PasteChannels, NoOrDamagedBlockStopsSilently) {
    auto block = blockOf("XY");
    // Dropping the last byte damages the block. Both the damaged block and an absent clip must
    // give no paste, no message and no modification.
    block.pop_back();
    for (const auto& clip : {std::optional<std::span<const std::uint8_t>>{},
                             std::optional<std::span<const std::uint8_t>>{std::span(block)}}) {
        ChannelStore store = makeStore("ABC...");
        RecordingHost host;
        RecordingPrompter prompter;
        EXPECT_FALSE(pasteChannels(store, {0}, clip, PasteMode::Insert, host, prompter).pasted);
        EXPECT_EQ(pattern(store), "ABC...");
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_FALSE(store.listModified);
    }
}

TEST(PasteChannels, RadioGoesIntoTheRadioSubList) {
    ChannelStore store = makeStore();
    store.radioShown = true;
    RecordingHost host;
    RecordingPrompter prompter;
    const auto block = blockOf("X");
    // Row 0 of "rs.." is used, so X goes in after it, giving "rXs.". The radio sub-list receives
    // the clip even though X was built as a TV channel with video PID 100.
    ASSERT_TRUE(
        pasteChannels(store, {0}, std::span(block), PasteMode::Insert, host, prompter).pasted);
    EXPECT_EQ(pattern(store), "rXs.");
    store.radioShown = false;
    EXPECT_EQ(pattern(store), "ABCDEF");
}

TEST(PasteChannels, ReportsAddedTranspondersAndChannelsNotCopied) {
    // From a list whose transponder 1 (10700) is unknown here and whose
    // transponder 0 sits on a satellite position this list does not have.
    ChannelStore source = makeStore("XYZ...");
    auto& s = *source.mainList;
    s.transponders[1] = transponder(10700, 1);
    s.satellites[0] = satellite(450);
    s.channels[0].setTransponderIndex(1); // X: added
    s.channels[1].setTransponderIndex(0); // Y: 45.0 is unknown
    // X's transponder (10700 on satellite 1, which is known here) is missing from the target, so
    // it is added at index 3, the fixture's vacant transponder. Y's transponder is on satellite 0,
    // now at position 450, which the target lacks, so Y is not copied. Z finds the transponder
    // that X added.
    s.channels[2].setTransponderIndex(1); // Z: finds the one X added
    const auto block = buildClipboardBlock(source, {0, 1, 2});

    struct Case {
        Lang lang;
        const char* text;
    };
    for (const Case& c :
         {Case{Lang::English, "1 Transponders added.\n1 Channels not copied.\n"},
          Case{Lang::German, "1 Transponder hinzugefügt.\n1 Sender nicht kopiert.\n"}}) {
        ChannelStore store = makeStore("AB....");
        RecordingHost host;
        RecordingPrompter prompter;
        prompter.lang = c.lang;
        const PasteResult r =
            pasteChannels(store, {1}, std::span(block), PasteMode::Direct, host, prompter);
        ASSERT_TRUE(r.pasted);
        EXPECT_EQ(pattern(store), "ABX.Z.");
        EXPECT_EQ(r.merge.added, 1);
        EXPECT_EQ(r.merge.notCopied, 1);
        const auto& ch = store.mainList->channels;
        EXPECT_EQ(ch[2].transponderIndex(), 3u);
        EXPECT_EQ(ch[4].transponderIndex(), 3u);
        // The slot reads as free in the pattern but still holds Y's service id.
        EXPECT_EQ(ch[3].serviceId(), unsigned('Y')) << "a channel not copied stays as a free slot";
        EXPECT_EQ(store.mainList->transponders[3].frequency(), 10700u);
        ASSERT_EQ(prompter.messages.size(), 1u);
        // One message, 197, reports both counts, with its text in the prompter's language.
        EXPECT_EQ(prompter.messages[0].id, 197);
        EXPECT_EQ(prompter.messages[0].text, c.text);
    }
}

TEST(PasteChannels, CopyAndPasteWithinTheSampleListAddsNothingAndSavesAlike) {
    ChannelStore store;
    loadIntoStore(store, makeSampleList());
    store.shown = ShownList::Main;
    const std::vector<int> rows = {0, 1, 2, 3};
    const auto block = buildClipboardBlock(store, rows);
    const auto transpondersBefore = store.mainList->transponders;
    // Walks back from the last TV slot to the last used row, so the block is inserted directly
    // after it.
    int last = store.tvSlotCount - 1;
    while (store.mainList->channels[last].isFree())
        --last;
    RecordingHost host;
    RecordingPrompter prompter;
    const PasteResult r =
        pasteChannels(store, {last}, std::span(block), PasteMode::Insert, host, prompter);
    ASSERT_TRUE(r.pasted);
    EXPECT_TRUE(prompter.messages.empty());
    // A paste within the same list finds every transponder it needs and adds none, and each pasted
    // channel equals its source row.
    EXPECT_EQ(store.mainList->transponders, transpondersBefore);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(store.mainList->channels[last + 1 + k], store.mainList->channels[k]) << k;

    // A zeroed time is enough here, because the check compares only the tables read back and not
    // the header.
    std::tm time{};
    const auto bytes = serializeListFile(store, time);
    ListFileContents reread;
    ASSERT_EQ(parseListFile(bytes.data(), bytes.size(), reread), ParseResult::Ok);
    EXPECT_EQ(reread.tables, *store.mainList);
}

TEST(DeleteChannel, FreesOneSlotAndMovesNothing) {
    ChannelStore store = makeStore();
    RecordingHost host;
    ASSERT_TRUE(deleteChannel(store, 3, host));
    EXPECT_EQ(pattern(store), "ABC.EF");
    EXPECT_EQ(store.mainList->channels[3], ChannelRecord::allOnes());
    // Unlike deleteChannels, no "cancel" notice appears and no row moves. Rows 6 and -1 lie
    // outside the TV sub-list and are refused.
    EXPECT_EQ(host.notices, (Notices{"rows 3-3", "document"}));
    EXPECT_TRUE(store.listModified);
    EXPECT_FALSE(deleteChannel(store, 6, host));
    EXPECT_FALSE(deleteChannel(store, -1, host));
}

TEST(SwapChannels, ExchangesTwoSlots) {
    struct Case {
        const char* tv;
        int a, b;
        const char* after;
    };
    // The swap exchanges whole slots, so in "AB.DEF" with rows 1 and 2 the free slot ends up at
    // row 1. The same row twice, or a row outside 0-5, swaps nothing and leaves no notices.
    const Case cases[] = {
        {"ABCDEF", 1, 4, "AECDBF"},
        {"AB.DEF", 1, 2, "A.BDEF"}, // the free slot is left at the source row
        {"ABCDEF", 2, 2, "ABCDEF"},
        {"ABCDEF", 2, -1, "ABCDEF"}, // a click below the last row
        {"ABCDEF", 2, 6, "ABCDEF"},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore(c.tv);
        RecordingHost host;
        const bool swapped = swapChannels(store, c.a, c.b, host);
        EXPECT_EQ(pattern(store), c.after) << c.a << "<->" << c.b;
        EXPECT_EQ(store.listModified, swapped);
        if (swapped) {
            EXPECT_EQ(
                host.notices,
                (Notices{"rows " + std::to_string(c.a) + "-" + std::to_string(c.a),
                         "rows " + std::to_string(c.b) + "-" + std::to_string(c.b), "document"}));
        } else {
            EXPECT_TRUE(host.notices.empty());
        }
    }
}

TEST(BlockKeys, RunTheCommandOrExplainWhyNot) {
    struct Case {
        const char* what;
        int key;
        bool loaded, view, update, unsorted;
        KeyDecision decision;
    };
    // With a list loaded, a view present, the main list shown and numbers sorted, each key maps to
    // its command. With unsorted numbers the command is 0 and message 186-188 is raised instead,
    // with both paste keys sharing 188. The "no list" and "update list shown" cases also have
    // unsorted numbers, yet give an empty decision, so those checks win over the unsorted message.
    const Case cases[] = {
        {"Del", cmd::KeyDelete, true, true, false, false, {cmd::Delete, 0}},
        {"Ctrl+X", cmd::KeyCut, true, true, false, false, {cmd::Cut, 0}},
        {"Ctrl+V", cmd::KeyPaste, true, true, false, false, {cmd::Paste, 0}},
        {"Ctrl+B", cmd::KeyPasteDirect, true, true, false, false, {cmd::PasteDirect, 0}},
        {"Del unsorted", cmd::KeyDelete, true, true, false, true, {0, 186}},
        {"Ctrl+X unsorted", cmd::KeyCut, true, true, false, true, {0, 187}},
        {"Ctrl+V unsorted", cmd::KeyPaste, true, true, false, true, {0, 188}},
        {"Ctrl+B unsorted", cmd::KeyPasteDirect, true, true, false, true, {0, 188}},
        {"no list", cmd::KeyDelete, false, true, false, true, {}},
        {"no view", cmd::KeyPaste, true, false, false, false, {}},
        {"update list shown", cmd::KeyCut, true, true, true, true, {}},
        {"another command", cmd::Copy, true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        ChannelStore store = makeStore();
        store.listLoaded = c.loaded;
        store.numbersUnsorted = c.unsorted;
        if (c.update) {
            store.updateList = *store.mainList;
            store.shown = ShownList::Update;
        }
        EXPECT_EQ(blockKeyDecision(c.key, store, c.view), c.decision) << c.what;
    }
}

} // namespace
} // namespace cf
