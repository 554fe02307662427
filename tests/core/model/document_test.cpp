#include "core/model/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cf {
namespace {

struct PathCase {
    std::string in, out;
};

TEST(Document, TitleFromPath) {
    const std::vector<PathCase> cases{
        {"C:\\lists\\my.cxf", "my.cxf"},
        {"/home/u/lists/my.cxf", "my.cxf"},
        {"mixed/dir\\name.cxf", "name.cxf"},
        {"plain.cxf", "plain.cxf"},
        {"dir/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleFromPath(c.in), c.out) << c.in;
}

TEST(Document, DirectoryOfPath) {
    const std::vector<PathCase> cases{
        {"C:\\lists\\my.cxf", "C:\\lists"},
        {"/home/u/my.cxf", "/home/u"},
        {"/my.cxf", "/"},
        {"my.cxf", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directoryOfPath(c.in), c.out) << c.in;
    // Only the first 255 characters are looked at.
    const std::string longDir(250, 'd');
    EXPECT_EQ(directoryOfPath(longDir + "/" + std::string(10, 'f') + "/g"), longDir);
}

TEST(Document, WindowTitle) {
    const std::vector<PathCase> cases{
        {"", "Chanforge"},
        {"my.cxf", "my - Chanforge"},
        {"my.CxF", "my - Chanforge"},
        {"my.list.cxf", "my.list - Chanforge"},
        {"my.txt", "my.txt - Chanforge"},
        {"my.cxf.bak", "my.cxf.bak - Chanforge"},
        {"cxf", "cxf - Chanforge"},
        {".cxf", " - Chanforge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowTitle(c.in), c.out) << c.in;
    // Only the first 255 characters count, so a long name keeps a cut extension.
    const std::string longName = std::string(253, 'n') + ".cxf";
    EXPECT_EQ(windowTitle(longName), std::string(253, 'n') + ".c - Chanforge");
}

// The backup always lands next to the file: only a dot in the file name
// itself starts the part that ".bak" replaces.
TEST(Document, BackupPath) {
    const std::string longDir = "/d." + std::string(300, 'x');
    const std::vector<PathCase> cases{
        {"C:\\lists\\my.list.cxf", "C:\\lists\\my.list.bak"},
        {"/home/u/lists/my.cxf", "/home/u/lists/my.bak"},
        {"/home/u/my.lists/mylist", "/home/u/my.lists/mylist.bak"},
        {"dotdir/lists.v2/channels", "dotdir/lists.v2/channels.bak"},
        {"C:\\my.lists\\mylist", "C:\\my.lists\\mylist.bak"},
        {"/home/u/lists/mylist", "/home/u/lists/mylist.bak"},
        {"/home/u/.hidden", "/home/u/.hidden.bak"},
        {"/home/u/.hidden.cxf", "/home/u/.hidden.bak"},
        {"mylist", "mylist.bak"},
        {"old.bak", "old.bak"},
        {longDir + "/list.cxf", longDir + "/list.bak"}, // long paths are not cut
        {longDir + "/list", longDir + "/list.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupPath(c.in), c.out) << c.in;
}

} // namespace
} // namespace cf
