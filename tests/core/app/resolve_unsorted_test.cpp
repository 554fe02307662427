#include "core/app/resolve_unsorted.h"

#include "core/app/shell_texts.h"
#include "core/model/channel_store.h"
#include "core/model/sample_list.h"
#include "core/ui/recording_host.h"
#include "core/ui/recording_prompter.h"
#include "core/view/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cf {
namespace {

// The number labels of the first rows.
std::vector<std::string> labels(const ListRows& rows, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(rows.numberText(i));
    return out;
}

TEST(ResolveUnsorted, WhatEachAnswerDoes) {
    struct Case {
        const char* what;
        bool unsorted;
        Answer answer;
        bool continues;
        std::vector<std::string> labelsAfter; // of rows 0..2
        bool unsortedAfter;
        bool notAvailableShown;
    };
    const std::vector<Case> cases{
        {"in order: nothing asked", false, Answer::Yes, true, {"3", "2", "1"}, false, false},
        {"Yes: present order numbered anew",
         true,
         Answer::Yes,
         true,
         {"1", "2", "3"},
         false,
         false},
        // The sort by numbers comes with the sorting commands.
        {"No: not available yet, aborts", true, Answer::No, false, {"3", "2", "1"}, true, true},
        {"Cancel: aborts", true, Answer::Cancel, false, {"3", "2", "1"}, true, false},
    };
    for (Lang lang : {Lang::English, Lang::German}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ChannelStore store;
            loadIntoStore(store, makeSampleList());
            ListRows rows;
            rows.rebuildList(store, false, true, ViewOptions{});
            // Rows 0 and 2 change places, as a column sort would leave them.
            std::swap(rows.items()[0], rows.items()[2]);
            ASSERT_EQ(labels(rows, 3), (std::vector<std::string>{"3", "2", "1"}));
            store.numbersUnsorted = c.unsorted;
            const std::uint64_t revision = store.revision;
            RecordingPrompter p;
            p.lang = lang;
            p.answers = {c.answer};
            RecordingHost host;

            EXPECT_EQ(resolveUnsortedNumbers(store, rows, p, host), c.continues);
            EXPECT_EQ(labels(rows, 3), c.labelsAfter);
            EXPECT_EQ(store.numbersUnsorted, c.unsortedAfter);
            if (c.unsorted) {
                ASSERT_EQ(p.questions.size(), 1u);
                EXPECT_EQ(p.questions[0].text, renumberQuestionText(lang));
            } else {
                EXPECT_TRUE(p.questions.empty());
            }
            if (c.notAvailableShown) {
                ASSERT_EQ(p.messages.size(), 1u);
                EXPECT_EQ(p.messages[0].text, shellText(lang, ShellText::NotAvailable));
            } else {
                EXPECT_TRUE(p.messages.empty());
            }
            // Only a settled question changes anything, and then says so.
            const bool settled = c.unsorted && c.continues;
            EXPECT_EQ(store.revision != revision, settled);
            const std::vector<std::string> notices =
                settled ? std::vector<std::string>{"rows 0-" + std::to_string(rows.rowCount() - 1),
                                                   "document"}
                        : std::vector<std::string>{};
            EXPECT_EQ(host.notices, notices);
        }
    }
}

} // namespace
} // namespace cf
