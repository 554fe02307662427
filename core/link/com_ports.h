#pragma once
// COM1..COM4, the port names the box's users and the settings know, and the
// serial devices of this computer behind them. The one place that spells the
// default devices and reads a COM name.

#include <array>
#include <string>
#include <string_view>

namespace cf {

inline constexpr int kComPortCount = 4;
using ComDevices = std::array<std::string, kComPortCount>;

// What COM1..COM4 mean until the user maps them elsewhere: on Windows the
// ports of those names, elsewhere the first four serial devices.
// Whether COM5 and above are ports of the system itself (a USB adapter on
// COM7) rather than names nothing stands behind.
#ifdef _WIN32
inline constexpr std::array<std::string_view, kComPortCount> kDefaultComDevices{"COM1", "COM2",
                                                                                "COM3", "COM4"};
inline constexpr bool kSystemHasEveryComPort = true;
#else
inline constexpr std::array<std::string_view, kComPortCount> kDefaultComDevices{
    "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
inline constexpr bool kSystemHasEveryComPort = false;
#endif
ComDevices defaultComDevices();
// The default device of port 1..4; empty for any other number.
std::string_view defaultComDevice(int port);

// 1..4 for "COM1".."COM4" in any letter case, 0 for any other "COM"
// followed by digits only ("COM5", "com12"), -1 for everything else.
[[nodiscard]] int comPortNumber(std::string_view name);
// "COM1".."COM4"; a number outside 1..4 names COM1.
std::string comPortName(int port);

// The device for a port: "COM1".."COM4" map to devices (an empty entry to its
// default), anything else is taken as a device path.
[[nodiscard]] std::string resolvePortDevice(std::string_view port, const ComDevices& devices);

} // namespace cf
