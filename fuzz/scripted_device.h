#pragma once
// A serial device that plays the box from fuzz input: each read takes one
// length byte from the script, then up to that many bytes (255: as many as
// asked) of the following data; a length of 0 is a failed read, the end of
// the script a time-out. Writes all succeed.

#include "core/link/serial_device.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class ScriptedDevice : public cf::SerialDevice {
public:
    ScriptedDevice(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool open(const std::string&) override { return open_ = true; }
    bool configure(const cf::LineSettings&) override { return true; }
    void setTimeouts(const cf::ReadTimeouts&) override {}
    void purge() override {}
    int read(std::uint8_t* buffer, std::size_t n) override {
        if (pos_ >= size_)
            return 0;
        const std::uint8_t len = data_[pos_++];
        if (len == 0)
            return -1;
        std::size_t take = len == 255 ? n : std::min<std::size_t>(n, len);
        take = std::min(take, size_ - pos_);
        std::memcpy(buffer, data_ + pos_, take);
        pos_ += take;
        return static_cast<int>(take);
    }
    int write(const std::uint8_t*, std::size_t n) override { return static_cast<int>(n); }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

} // namespace fuzz
