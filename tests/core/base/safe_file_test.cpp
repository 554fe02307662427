// The safe writer and the file reader through the system's own calls: names
// beyond ASCII, the backup rule and what is no regular file. The same cases
// run on Linux and, cross-built, on Windows.

#include "core/base/file_read.h"
#include "core/base/platform.h"
#include "core/base/safe_file.h"

#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace cf {
namespace {

using Bytes = std::vector<std::uint8_t>;

SafeWriteResult save(const std::string& path, const Bytes& bytes, const std::string& backup) {
    return writeFileSafely(path, bytes, backup);
}

Bytes read(const std::string& path, FileReadResult& result) {
    Bytes bytes;
    result = readRegularFile(path, 1 << 20, OverLimit::Refuse, bytes);
    return bytes;
}

// Only what was asked for is in the folder: no temporary is left behind.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(dir)))
        names.push_back(utf8FromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeFile, NamesBeyondAsciiSaveReadAndKeepTheirBackup) {
    test::TempDir tmp;
    const std::string dir = tmp.file("Listen \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC");
    ASSERT_TRUE(std::filesystem::create_directory(pathFromUtf8(dir)));
    const std::string list = dir + "/Sender \xC3\x96sterreich.cxf";
    const std::string backup = dir + "/Sender \xC3\x96sterreich.bak";
    const Bytes first{1, 2, 3};
    const Bytes second{4, 5, 6, 7};
    const Bytes third{8};

    ASSERT_EQ(save(list, first, backup), SafeWriteResult::Ok);
    FileReadResult result{};
    EXPECT_EQ(read(list, result), first);
    EXPECT_EQ(result, FileReadResult::Ok);
    EXPECT_FALSE(test::fileExists(backup)) << "nothing to keep on the first save";

    ASSERT_EQ(save(list, second, backup), SafeWriteResult::Ok);
    EXPECT_EQ(read(list, result), second);
    EXPECT_EQ(read(backup, result), first);

    // An older backup stays as it is.
    ASSERT_EQ(save(list, third, backup), SafeWriteResult::Ok);
    EXPECT_EQ(read(list, result), third);
    EXPECT_EQ(read(backup, result), first);

    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"Sender \xC3\x96sterreich.bak",
                                                      "Sender \xC3\x96sterreich.cxf"}));
}

TEST(SafeFile, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
    test::TempDir tmp;
#ifdef _WIN32
    // Device names are devices in every folder and with any extension.
    const std::vector<std::string> devices{"NUL", "nul", "COM1", tmp.file("con.txt"), "\\\\.\\NUL"};
#else
    const std::vector<std::string> devices{"/dev/null", "/dev/zero"};
#endif
    std::vector<std::string> targets = devices;
    targets.push_back(tmp.path()); // a folder
    for (const std::string& target : targets) {
        EXPECT_EQ(save(target, Bytes{1}, ""), SafeWriteResult::CannotCreate) << target;
        const int fd = openStreamFile(target);
        EXPECT_LT(fd, 0) << target;
        if (fd >= 0)
            closeStreamFile(fd);
        FileReadResult result{};
        EXPECT_TRUE(read(target, result).empty()) << target;
        EXPECT_EQ(result, FileReadResult::ReadError) << target;
    }
    EXPECT_TRUE(namesIn(tmp.path()).empty());
}

TEST(SafeFile, AStreamFileIsCreatedOrEmptied) {
    test::TempDir tmp;
    const std::string path = tmp.file("trace \xC3\x9F.txt");
    test::writeBytes(path, Bytes(100, 'x'));
    const int fd = openStreamFile(path);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(writeWholly(fd, "abc", 3));
    closeStreamFile(fd);
    FileReadResult result{};
    EXPECT_EQ(read(path, result), (Bytes{'a', 'b', 'c'}));
}

} // namespace
} // namespace cf
