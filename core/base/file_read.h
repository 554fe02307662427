#pragma once
// Reading a file the user named: regular files only, since a FIFO, a pipe or
// a device has no size to check against and may never deliver its end (the
// open does not wait for a FIFO's writer either).

#include <cstdint>
#include <string>
#include <vector>

namespace cf {

enum class FileReadResult { Ok, CannotOpen, ReadError, TooLarge };

// What a file longer than the limit gets: refused (TooLarge, nothing read) or
// read up to the limit.
enum class OverLimit { Refuse, TakeFirst };

// Reads the file at path into bytes: the whole file when it holds at most
// `limit` bytes, else as `over` says. ReadError for anything but a regular
// file and for a read that ends early.
FileReadResult readRegularFile(const std::string& path, std::uint64_t limit, OverLimit over,
                               std::vector<std::uint8_t>& bytes);

} // namespace cf
