/*
 * Turns the names COM1 to COM4 into serial device paths through a table the user can fill, with an
 * empty entry falling back to the platform's default device.
 */
#include "core/link/com_ports.h"

#include <algorithm>
#include <cctype>

namespace cf {

ComDevices defaultComDevices() {
    ComDevices out;
    std::copy(kDefaultComDevices.begin(), kDefaultComDevices.end(), out.begin());
    return out;
}

std::string_view defaultComDevice(int port) {
    // Out of range gives an empty view.
    if (port < 1 || port > kComPortCount)
        return {};
    return kDefaultComDevices[static_cast<std::size_t>(port - 1)];
}

int comPortNumber(std::string_view name) {
    if (name.size() < 4)
        return -1;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i])
            return -1;
    }
    const std::string_view digits = name.substr(3);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return -1;
    // Only one digit from 1 to 4 counts as known; "COM01" gives 0.
    const bool known = digits.size() == 1 && digits[0] >= '1' && digits[0] < '1' + kComPortCount;
    return known ? digits[0] - '0' : 0;
}

std::string comPortName(int port) {
    if (port < 1 || port > kComPortCount)
        port = 1;
    return "COM" + std::to_string(port);
}

std::string resolvePortDevice(std::string_view port, const ComDevices& devices) {
    const int number = comPortNumber(port);
    // Any name that is not COM1 to COM4, such as "COM7" or a path, is passed through unchanged.
    if (number < 1)
        return std::string(port);
    const std::string& mapped = devices[static_cast<std::size_t>(number - 1)];
    return mapped.empty() ? std::string(defaultComDevice(number)) : mapped;
}

} // namespace cf
