/*
 * Tests askSaveChanges, which decides whether work on the current list may go on. With no changes
 * or no list it continues without asking. Cancel aborts, and No continues but leaves the list
 * marked modified. Yes saves to the document path, or hands over to save-as when there is none,
 * and a failed or refused save aborts. The fixture builds a modified store whose document path
 * lies in a temporary directory; the prompter hands out p.answers in order and records each
 * question, and the host records notices.
 */
#include "core/app/save_question.h"

#include "core/model/list_file.h"
#include "core/model/model_test_support.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

using test::fileExists;
using test::randomStore;
using test::TempDir;

class SaveQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        store = randomStore(true, 4, 4, 4, 2, 0, 51);
        // Marked modified so that each test starts where the question is asked; tests that want no
        // question clear it.
        store.listModified = true;
        // Inside the temporary directory, so fileExists can tell whether a save happened.
        doc.documentPath = dir.file("list.cxf");
        doc.documentTitle = "list.cxf";
    }
    SaveDecision ask() { return askSaveChanges(store, doc, p, host); }
    ChannelStore store;
    DocumentState doc;
    RecordingPrompter p;
    RecordingHost host;
    TempDir dir;
};

TEST_F(SaveQuestion, NotAskedWithoutChangesOrList) {
    store.listModified = false;
    EXPECT_EQ(ask(), SaveDecision::Continue);
    // A default-constructed store stands for the case without a list: even marked modified, it is
    // not asked about.
    ChannelStore none;
    none.listModified = true;
    EXPECT_EQ(askSaveChanges(none, doc, p, host), SaveDecision::Continue);
    EXPECT_TRUE(p.questions.empty());
}

TEST_F(SaveQuestion, CancelAbortsAndNoContinuesWithoutSaving) {
    p.answers = {Answer::Cancel, Answer::No};
    EXPECT_EQ(ask(), SaveDecision::Abort);
    EXPECT_EQ(ask(), SaveDecision::Continue);
    ASSERT_EQ(p.questions.size(), 2u);
    EXPECT_EQ(p.questions[0].id, 129);
    EXPECT_FALSE(fileExists(doc.documentPath));
    EXPECT_TRUE(host.notices.empty());
    // No leaves the changes marked: they are lost only once another list is in place.
    EXPECT_TRUE(store.listModified);
}

TEST_F(SaveQuestion, NamesTheListAsTheTitleBarDoes) {
    struct Case {
        const char* title;
        Lang lang;
        const char* question;
    };
    // A .cxf extension is dropped whatever its case, any other extension stays, and an empty title
    // falls back to a default name in the prompter's language.
    const Case cases[] = {
        {"list.cxf", Lang::English, "Would you like to save changes in list ?"},
        {"Astra.CXF", Lang::English, "Would you like to save changes in Astra ?"},
        {"notes.txt", Lang::English, "Would you like to save changes in notes.txt ?"},
        {"", Lang::English, "Would you like to save changes in Untitled ?"},
        {"", Lang::German,
         "M\xC3\xB6"
         "chten Sie die \xC3\x84nderungen in Unbenannt speichern ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        doc.documentTitle = c.title;
        p.lang = c.lang;
        // Cleared so that index 0 is this case's question.
        p.questions.clear();
        // Cancel keeps each case from saving a file that the next case would then find.
        p.answers = {Answer::Cancel};
        EXPECT_EQ(ask(), SaveDecision::Abort);
        ASSERT_EQ(p.questions.size(), 1u);
        EXPECT_EQ(p.questions[0].text, c.question);
    }
}

TEST_F(SaveQuestion, YesSavesToTheDocumentPath) {
    p.answers = {Answer::Yes};
    EXPECT_EQ(ask(), SaveDecision::Continue);
    EXPECT_TRUE(fileExists(doc.documentPath));
    EXPECT_FALSE(store.listModified);
    EXPECT_EQ(host.notices, std::vector<std::string>{"document"});
}

TEST_F(SaveQuestion, FailedOrRefusedSaveAborts) {
    doc.documentPath = dir.file("list.cxf") + "/nested.cxf"; // parent is no directory
    // One byte written makes list.cxf a plain file, so the nested path above cannot be created and
    // the save fails.
    test::writeBytes(dir.file("list.cxf"), {1});
    p.answers = {Answer::Yes};
    EXPECT_EQ(ask(), SaveDecision::Abort);
    EXPECT_EQ(p.messageIds(), std::vector<int>{106});
    EXPECT_TRUE(store.listModified);

    // Unsorted numbers: Yes to saving, then No to message 143.
    doc.documentPath = dir.file("other.cxf");
    store.numbersUnsorted = true;
    p.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(ask(), SaveDecision::Abort);
    EXPECT_EQ(p.questions.back().id, 143);
    // Refusing message 143 stops before any file is written, and the list stays marked.
    EXPECT_FALSE(fileExists(doc.documentPath));
    EXPECT_TRUE(store.listModified);
}

TEST_F(SaveQuestion, WithoutPathSaveAsDecides) {
    doc.documentPath.clear();
    // Two Yes answers, one for each ask() call below; the result then rests on host.saveAsResult,
    // and each call leaves a "saveAs" notice.
    p.answers = {Answer::Yes, Answer::Yes};
    host.saveAsResult = true;
    EXPECT_EQ(ask(), SaveDecision::Continue);
    host.saveAsResult = false;
    EXPECT_EQ(ask(), SaveDecision::Abort);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"saveAs", "saveAs"}));
}

} // namespace
} // namespace cf
