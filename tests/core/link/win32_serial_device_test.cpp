// The Windows serial device where no port is needed: which names reach a
// COM port, and how an open that cannot succeed ends. The line itself is
// tested against the stand-in through a Wine COM port (scripts/windows-test.sh).
#ifdef _WIN32

#include "core/link/win32_serial_device.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <windows.h>

namespace cf {
namespace {

TEST(Win32SerialDevice, ComNamesBecomeDevicePaths) {
    struct Case {
        const char* path;
        const char* device; // empty: no serial device
    };
    const Case cases[] = {
        {"COM1", "\\\\.\\COM1"},
        {"com7", "\\\\.\\COM7"},
        {"Com12", "\\\\.\\COM12"},
        {"\\\\.\\COM3", "\\\\.\\COM3"},
        {"COM0", ""},
        {"COM", ""},
        {"COM1x", ""},
        {"/dev/ttyS0", ""},
        {"C:\\list.cxf", ""},
        {"", ""},
        {"\\\\.\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win32DeviceName(c.path), c.device) << c.path;
}

TEST(Win32SerialDevice, AnOpenThatCannotSucceedSaysWhy) {
    Win32SerialDevice device;
    for (const char* path : {"/dev/ttyS0", "COM0", "COM199", "NUL"}) {
        EXPECT_FALSE(device.open(path)) << path;
        EXPECT_FALSE(device.isOpen()) << path;
        EXPECT_NE(device.lastOpenError(), 0ul) << path;
        // No name of a port: the same reason as a missing device on POSIX.
        EXPECT_EQ(device.openError(), ENOENT) << path;
    }
    // Nothing is held after a failed open: calls on a closed device fail
    // without touching the system.
    std::uint8_t byte = 0;
    EXPECT_EQ(device.read(&byte, 1), -1);
    EXPECT_EQ(device.write(&byte, 1), -1);
    EXPECT_FALSE(device.configure({}));
}

TEST(Win32SerialDevice, SystemReasonsReadAsTheCLibrarysNumbers) {
    struct Case {
        unsigned long code;
        int error;
    };
    const Case cases[] = {
        {ERROR_SUCCESS, 0},
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_ACCESS_DENIED, EBUSY}, // a port another program holds
        {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_BAD_DEVICE, ENOTTY},
        {ERROR_GEN_FAILURE, EIO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errnoFromSystemError(c.code), c.error) << c.code;
}

// A failed open holds nothing: the next try at the same port, from another
// device of this program, hears that the port is missing, not in use.
TEST(Win32SerialDevice, AMissingPortIsNotReportedAsInUse) {
    Win32SerialDevice a;
    Win32SerialDevice b;
    EXPECT_FALSE(a.open("COM199"));
    EXPECT_FALSE(b.open("COM199"));
    EXPECT_EQ(b.openError(), ENOENT);
}

} // namespace
} // namespace cf

#endif
