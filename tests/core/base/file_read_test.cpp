/*
 * Runs readRegularFile over a table of files, byte limits and over-limit policies, and checks both
 * its result and the bytes it leaves behind. A limit equal to the size still reads, Refuse fails
 * above the limit, and TakeFirst cuts the file down to the limit. A folder, a FIFO or a Windows
 * device gives ReadError.
 */
#include "core/base/file_read.h"

#include "core/model/model_test_support.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace cf {
namespace {

TEST(FileRead, LimitsAndWhatIsNoRegularFile) {
    test::TempDir dir;
    const std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    test::writeBytes(dir.file("ten"), ten);
    test::writeBytes(dir.file("empty"), {});
#ifndef _WIN32
    // The FIFO has no writer, so a read that treated it as a file could block; its case below
    // expects ReadError at once.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
#endif

    struct Case {
        const char* name;
        std::uint64_t limit;
        OverLimit over;
        FileReadResult result;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"ten", 10, OverLimit::Refuse, FileReadResult::Ok, ten},
        {"ten", 9, OverLimit::Refuse, FileReadResult::TooLarge, {}},
        {"ten", 4, OverLimit::TakeFirst, FileReadResult::Ok, {0, 1, 2, 3}},
        {"ten", 100, OverLimit::TakeFirst, FileReadResult::Ok, ten},
        {"empty", 10, OverLimit::Refuse, FileReadResult::Ok, {}},
        {"missing", 10, OverLimit::Refuse, FileReadResult::CannotOpen, {}},
        {"", 10, OverLimit::Refuse, FileReadResult::ReadError, {}},        // the directory itself
#ifndef _WIN32
        {"fifo", 10, OverLimit::TakeFirst, FileReadResult::ReadError, {}}, // must not wait
#endif
    };
    for (const Case& c : cases) {
        // The 42 already in the vector shows that each call replaces the output: no expected
        // vector keeps it, not even after a failure.
        std::vector<std::uint8_t> bytes{42};
        EXPECT_EQ(readRegularFile(dir.file(c.name), c.limit, c.over, bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name << " limit " << c.limit;
    }
#ifdef _WIN32
    // A device, as a name or as a path, is no file either.
    for (const char* device : {"NUL", "\\\\.\\NUL"}) {
        std::vector<std::uint8_t> bytes{42};
        EXPECT_EQ(readRegularFile(device, 10, OverLimit::TakeFirst, bytes),
                  FileReadResult::ReadError)
            << device;
        EXPECT_TRUE(bytes.empty());
    }
#endif
}

} // namespace
} // namespace cf
