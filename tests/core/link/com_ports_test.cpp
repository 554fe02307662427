// COM names and the devices behind them: which texts name a port, and which
// device a port name or path opens.

#include "core/link/com_ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace cf {
namespace {

// The defaults of the system the tests run on.
#ifdef _WIN32
const std::string kDefaults[] = {"COM1", "COM2", "COM3", "COM4"};
#else
// Indexed by port number minus one, so port 1 maps to the first entry; the loop below also
// compares defaultComDevices() element by element against this array.
const std::string kDefaults[] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
#endif

// comPortNumber ignores the case of "COM". It gives 1 to kComPortCount for a name in range, 0 for
// a well-formed name outside it (COM0, COM5, COM12), and -1 for any text that is not exactly "COM"
// followed by digits, such as one with a leading space, a sign, a trailing letter or a device
// path.
TEST(ComPorts, PortNumberOfAName) {
    struct Case {
        std::string_view name;
        int number;
    };
    const std::vector<Case> cases{
        {"COM1", 1},        {"com2", 2},  {"Com3", 3},   {"cOM4", 4},  {"COM5", 0},
        {"COM0", 0},        {"COM12", 0}, {"COM", -1},   {"COMx", -1}, {"COM1x", -1},
        {"/dev/ttyS0", -1}, {"", -1},     {" COM1", -1}, {"CON1", -1}, {"COM-1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comPortNumber(c.name), c.number) << c.name;
}

TEST(ComPorts, NamesAndDefaultDevices) {
    for (int port = 1; port <= kComPortCount; ++port) {
        EXPECT_EQ(comPortName(port), "COM" + std::to_string(port));
        EXPECT_EQ(defaultComDevice(port), kDefaults[port - 1]);
        // The name made for each port must read back as that same port number.
        EXPECT_EQ(comPortNumber(comPortName(port)), port);
    }
    // Out-of-range numbers still give a name (COM1) but never a default device.
    EXPECT_EQ(comPortName(0), "COM1");
    EXPECT_EQ(comPortName(5), "COM1");
    EXPECT_TRUE(defaultComDevice(0).empty());
    EXPECT_TRUE(defaultComDevice(5).empty());
    const ComDevices defaults = defaultComDevices();
    EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(), std::begin(kDefaults)));
}

TEST(ComPorts, PortNamesUseTheDeviceTable) {
    // The empty second slot makes COM2 fall back to the system default rather than resolve to an
    // empty device.
    const ComDevices table{"/dev/ttyUSB0", "", "/dev/ttyS9", "/dev/ttyACM0"};
    struct Case {
        std::string_view port;
        std::string device;
    };
    const std::vector<Case> cases{
        {"COM1", "/dev/ttyUSB0"}, {"COM2", kDefaults[1]}, // empty entry: the default
        {"com3", "/dev/ttyS9"},   {"COM4", "/dev/ttyACM0"},
        {"COM5", "COM5"},         {"/tmp/box", "/tmp/box"},
    };
    // COM5 lies outside the table and is passed through unchanged, as is any text that is not a
    // port name.
    for (const Case& c : cases)
        EXPECT_EQ(resolvePortDevice(c.port, table), c.device) << c.port;
    EXPECT_EQ(resolvePortDevice("Com4", defaultComDevices()), kDefaults[3]);
}

} // namespace
} // namespace cf
