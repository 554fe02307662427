/*
 * Tests the steps run before a list is replaced or an update list is opened. prepareReplace and
 * prepareOpenUpdate ask their questions through a RecordingPrompter fed with scripted answers.
 * They report to a RecordingHost, whose notices are compared, and return whether the operation may
 * go on. Each case builds a store from the sample list and rebuilds the rows. It then marks the
 * list modified and sets the unsorted-numbers flag before calling in.
 */
#include "core/app/prepare_replace.h"

#include "../edit/edit_fixture.h"
#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "core/view/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

// Question ids are compared in the order asked. A renumber answered Yes adds, after the cancel
// notice, a rows notice spanning every row and a document notice, and clears numbersUnsorted.
TEST(PrepareReplace, GesturesUnsortedNumbersAndTheSaveQuestion) {
    struct Case {
        const char* what;
        bool updateShown;
        bool unsorted;
        std::vector<Answer> answers;
        bool goesOn;
        std::vector<int> questionIds; // 0 is the renumber question
        bool renumbered;
    };
    const std::vector<Case> cases{
        {"No: go on without saving", false, false, {Answer::No}, true, {129}, false},
        {"Cancel to saving", false, false, {Answer::Cancel}, false, {129}, false},
        // Unsorted numbers are settled only while the update list is shown.
        {"main list shown: numbers left alone", false, true, {Answer::No}, true, {129}, false},
        {"renumber, then No", true, true, {Answer::Yes, Answer::No}, true, {60132, 129}, true},
        {"Cancel to renumbering", true, true, {Answer::Cancel}, false, {60132}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore store;
        loadIntoStore(store, makeSampleList());
        // Sharing the main list as the update list gives an update list to show without loading a
        // second file.
        if (c.updateShown) {
            store.updateList = store.mainList;
            store.shown = ShownList::Update;
        }
        ListRows rows;
        rows.rebuildList(store, false, true, ViewOptions{});
        store.listModified = true;
        store.numbersUnsorted = c.unsorted;
        DocumentState doc;
        doc.documentPath = "/lists/edited.cxf";
        RecordingPrompter p;
        p.answers = {c.answers.begin(), c.answers.end()};
        RecordingHost host;
        host.rows = &rows;

        EXPECT_EQ(prepareReplace(store, doc, p, host), c.goesOn);
        std::vector<int> asked;
        for (const auto& q : p.questions)
            asked.push_back(q.id);
        EXPECT_EQ(asked, c.questionIds);
        std::vector<std::string> notices{"cancel"};
        if (c.renumbered) {
            // E.g. with 10 rows the host must have noted "rows 0-9".
            notices.push_back("rows 0-" + std::to_string(rows.rowCount() - 1));
            notices.push_back("document");
        }
        EXPECT_EQ(host.notices, notices);
        // Only a renumber clears the unsorted mark. Cancel, or a shown main list, leaves it set.
        EXPECT_EQ(store.numbersUnsorted, c.unsorted && !c.renumbered);
        // Whatever was answered, the old list keeps its unsaved mark.
        EXPECT_TRUE(store.listModified);
    }
}

// Lost changes: an edited list, "No" to saving, and a file that cannot be
// read. The edited list stays, and so does its mark; only a list that did
// load is unmodified.
TEST(PrepareReplace, AFailedLoadKeepsTheModifiedMark) {
    // Two prepare-then-read rounds on one store. The first reads a file that does not exist; the
    // second reads a file written from another sample store.
    test::TempDir dir;
    ChannelStore store;
    loadIntoStore(store, makeSampleList());
    store.listModified = true;
    DocumentState doc;
    RecordingPrompter p;
    p.answers = {Answer::No, Answer::No};
    RecordingHost host;

    ASSERT_TRUE(prepareReplace(store, doc, p, host));
    EXPECT_EQ(readListFile(store, dir.file("gone.cxf"), p, host), Outcome::Failed);
    // The failed read shows exactly one message, id 102, and the host sees nothing beyond the
    // cancel notice.
    EXPECT_EQ(p.messageIds(), std::vector<int>{102});
    EXPECT_TRUE(store.listModified);
    EXPECT_EQ(host.notices, std::vector<std::string>{"cancel"});

    ChannelStore other;
    loadIntoStore(other, makeSampleList());
    const std::string good = dir.file("good.cxf");
    ASSERT_EQ(writeListFile(other, good, p), Outcome::Done);
    host.notices.clear();
    ASSERT_TRUE(prepareReplace(store, doc, p, host));
    EXPECT_EQ(readListFile(store, good, p, host), Outcome::Done);
    EXPECT_FALSE(store.listModified);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"cancel", "replaced", "document"}));
}

// Open Update keeps the main list: no save question, only the renumber
// question while the main list is shown with unsorted numbers.
TEST(PrepareOpenUpdate, SettlesNumbersOnlyOnTheMainList) {
    struct Case {
        const char* what;
        bool updateShown;
        bool unsorted;
        Answer answer;
        bool goesOn;
        std::vector<int> questions;
    };
    // With the update list shown nothing is asked, and the call goes on even though the scripted
    // answer is Cancel. On the main list, Cancel to renumbering stops it.
    const Case cases[] = {
        {"sorted main list", false, false, Answer::Yes, true, {}},
        {"unsorted main list, renumber", false, true, Answer::Yes, true, {60132}},
        {"unsorted main list, cancel", false, true, Answer::Cancel, false, {60132}},
        {"update list shown", true, true, Answer::Cancel, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelStore s = test::storeWithUpdate();
        s.shown = c.updateShown ? ShownList::Update : ShownList::Main;
        ListRows rows;
        rows.rebuildList(s, false, true, ViewOptions{});
        s.numbersUnsorted = c.unsorted;
        s.listModified = true;
        RecordingPrompter p;
        p.answers = {c.answer};
        RecordingHost host;
        host.rows = &rows;
        EXPECT_EQ(prepareOpenUpdate(s, p, host), c.goesOn);
        std::vector<int> asked;
        for (const auto& q : p.questions)
            asked.push_back(q.id);
        EXPECT_EQ(asked, c.questions);
        // Every case, including those that ask nothing, expects cancel as the host's first notice.
        // The main list keeps its modified mark in every case.
        EXPECT_EQ(host.notices.front(), "cancel");
        EXPECT_TRUE(s.listModified);
    }
}

} // namespace
} // namespace cf
