// The printout as data: the font height search and the paging rules.

#include "core/io/print_layout.h"
#include "io_fixture.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(PrintLayout, FontHeightIsTheLargestThatFitsOrTen) {
    struct Case {
        int pageWidth;
        double widthPerUnit; // header width = n * widthPerUnit
        int expected;
    };
    const Case cases[] = {
        {21000, 10.0, 400}, // 4000 < 20000: the first height fits
        {21000, 60.0, 330}, // 330 * 60 = 19800 < 20000, 340 * 60 = 20400 does not
        {5000, 200.0, 10},  // even 20 is too wide: height 10
        {21000, 50.0, 390}, // 400 * 50 = 20000 is not narrower than 20000
    };
    for (const Case& c : cases) {
        int asked = 0;
        const int n = choosePrintFontHeight(c.pageWidth, [&](int h) {
            ++asked;
            EXPECT_EQ((h - 10) % 10, 0);
            return h * c.widthPerUnit;
        });
        EXPECT_EQ(n, c.expected) << c.pageWidth << " " << c.widthPerUnit;
        EXPECT_GE(n, 10);
        EXPECT_LE(asked, 40);
    }
}

TEST(PrintLayout, PagesBreakBeforeTheBottomReserve) {
    // A4: 29700 tall; line height 400: first baseline 1300 + 600 = 1900;
    // a baseline may go down to 29700 - 1400 = 28300: (28300 - 1900) / 400 + 1 = 67 lines.
    const PrintPlan plan = planPrint(29700, 400, 150);
    ASSERT_EQ(plan.pages.size(), 3u);
    EXPECT_EQ(plan.pages[0].lines.size(), 67u);
    EXPECT_EQ(plan.pages[0].baselines.front(), 1900);
    EXPECT_EQ(plan.pages[0].baselines.back(), 1900 + 66 * 400);
    EXPECT_LE(plan.pages[0].baselines.back(), 28300);
    EXPECT_EQ(plan.pages[1].lines.front(), 67);
    EXPECT_EQ(plan.pages[1].baselines.front(), 1900);
    EXPECT_EQ(plan.pages[2].lines.size(), 150u - 134u);
    EXPECT_EQ(plan.pages[2].lines.back(), 149);
    // An odd line height rounds the half down.
    EXPECT_EQ(planPrint(29700, 333, 1).pages[0].baselines[0], 1300 + 333 + 166);
}

TEST(PrintLayout, EdgeCountsGiveNoEmptyPages) {
    EXPECT_EQ(planPrint(29700, 400, 0).pages.size(), 1u); // the header alone
    EXPECT_TRUE(planPrint(29700, 400, 0).pages[0].lines.empty());
    EXPECT_EQ(planPrint(29700, 400, 67).pages.size(), 1u);
    EXPECT_EQ(planPrint(29700, 400, 68).pages.size(), 2u);
    // A page too short for a second line still advances one line a page.
    EXPECT_EQ(planPrint(2000, 400, 3).pages.size(), 3u);
    // A zero line height cannot loop forever.
    EXPECT_EQ(planPrint(29700, 0, 5).pages.size(), 1u);
}

TEST(PrintLayout, TextHasTheHeaderAndOneLinePerRow) {
    const ChannelStore s = test::ioStore();
    const ListLineOptions o{.mask = 3};
    const PrintText t = printText(s, *s.mainList, o, listLineRows(s, nullptr, nullptr));
    EXPECT_EQ(t.header, "Nr. Name                ");
    EXPECT_EQ(t.lines,
              (std::vector<std::string>{"  1 Das Erste           ", "  2 Kabel Eins          ",
                                        "  3 DVB-T Eins          "}));
}

} // namespace
} // namespace cf
