#include "core/app/resolve_unsorted.h"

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
        int firstRowShows; // the slot whose channel row 0 showed before; 2 when unchanged
    };
    const std::vector<Case> cases{
        {"in order: nothing asked", false, Answer::Yes, true, {"3", "2", "1"}, false, 2},
        {"Yes: present order numbered anew", true, Answer::Yes, true, {"1", "2", "3"}, false, 2},
        {"No: back into the order of the numbers",
         true,
         Answer::No,
         true,
         {"1", "2", "3"},
         false,
         0},
        {"Cancel: aborts", true, Answer::Cancel, false, {"3", "2", "1"}, true, 2},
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
            const std::vector<ChannelRecord> before = store.mainList->channels;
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
            EXPECT_TRUE(p.messages.empty());
            // Yes keeps the channels where they are; No puts them back into
            // the order of their numbers, which changes the list.
            EXPECT_EQ(store.mainList->channels[std::size_t(rows.slotOf(store, 0))],
                      before[std::size_t(c.firstRowShows)]);
            EXPECT_EQ(store.listModified, c.firstRowShows == 0);
            // Only a settled question changes anything, and then says so.
            const bool settled = c.unsorted && c.continues;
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
