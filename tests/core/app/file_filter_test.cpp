/*
 * Checks, case by case, how dialogNameFilters turns "text|patterns|" pairs into ";;"-joined dialog
 * filters. Each filter ends with its patterns in parentheses, separated by spaces. "*.*" is
 * written as "*", and a pattern list that is blank after trimming also becomes "*". Empty text or
 * a lone "|" gives an empty result.
 */
#include "core/app/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, ClassicFilterTextBecomesDialogFilters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"vesta Channel Lists (*.cxf)|*.cxf|All Files (*.*)|*.*||",
         "vesta Channel Lists (*.cxf);;All Files (*)"},
        {"vesta Senderlisten (*.cxf)|*.cxf|Alle Dateien (*.*)|*.*||",
         "vesta Senderlisten (*.cxf);;Alle Dateien (*)"},
        {"Pages|*.ttx;*.txt||", "Pages (*.ttx *.txt)"},
        {"Odd (x|*.a|", "Odd (x (*.a)"}, // unbalanced parenthesis kept
        {"Empty patterns| ; |", "Empty patterns (*)"},
        {"", ""},
        {"|", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cf::dialogNameFilters(c.text), c.expected) << c.text;
}

} // namespace
