#include "core/base/file_read.h"

#include "core/model/model_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace cf {
namespace {

TEST(FileRead, LimitsAndWhatIsNoRegularFile) {
    test::TempDir dir;
    const std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    test::writeBytes(dir.file("ten"), ten);
    test::writeBytes(dir.file("empty"), {});
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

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
        {"fifo", 10, OverLimit::TakeFirst, FileReadResult::ReadError, {}}, // must not wait
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{42};
        EXPECT_EQ(readRegularFile(dir.file(c.name), c.limit, c.over, bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name << " limit " << c.limit;
    }
}

} // namespace
} // namespace cf
