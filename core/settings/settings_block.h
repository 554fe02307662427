#pragma once
// The box's system settings block as the program keeps it for the whole run,
// and the four things done with it: read from the box, write to the box,
// load from and save to a .dss file (the raw bytes, nothing else).

#include "core/link/list_transfer.h"
#include "core/link/protocol.h"
#include "core/settings/settings_map.h"
#include "core/ui/outcome.h"
#include "core/ui/prompter.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace cf {

// The smallest block the box may report; fewer bytes cannot hold the pages.
inline constexpr int kSettingsMinBytes = 205;

struct SettingsBlock {
    std::array<std::uint8_t, kSettingsBlockBytes> bytes{};
    int settingsLength = 0; // valid bytes, 0..512
    // The receive buffer of a read and the copy the sheet edits.
    std::array<std::uint8_t, kSettingsBlockBytes> work{};
    int lastPage = 0; // the sheet's page when it last closed
    std::string lastFilePath;

    std::span<const std::uint8_t> valid() const {
        return {bytes.data(), static_cast<std::size_t>(settingsLength)};
    }
    // Edit: the work copy starts as the block; OK takes it back.
    void beginEdit() { work = bytes; }
    void acceptEdit() { bytes = work; }
};

// The program's one block; it outlives every dialog.
SettingsBlock& processSettingsBlock();

// Read: 108 (port), 121 (the box reports fewer than 205 or more than 512
// bytes, or a wrong reply), 122 (the block did not arrive intact). Only a
// whole success changes the block.
Outcome readSettingsFromBox(SettingsBlock& block, BoxLink& link, Prompter& prompter,
                            const BoxConnection& connection);
// Write: 108, 121 (the box reports a size other than settingsLength, or the
// block is empty), 122 (send or store failed).
Outcome writeSettingsToBox(const SettingsBlock& block, BoxLink& link, Prompter& prompter,
                           const BoxConnection& connection);

// How the bytes of a .dss file fit the block.
enum class [[nodiscard]] DssFit{Whole, Truncated, Empty, TooShort};
// Takes the first 512 bytes of a .dss file's contents as the block and
// clears the bytes after them, so nothing of an earlier block shows. A file
// of 1 to 204 bytes cannot hold the pages: the block stays as it was.
DssFit takeSettingsBytes(SettingsBlock& block, std::span<const std::uint8_t> file);

// Load: 102 when the file cannot be opened, 104 "Read error." for anything
// but a regular file and for a read that broke off; a file too short for the
// pages is refused with a message giving both sizes (Failed, block unchanged
// in each case). Takes the first 512 bytes (a notice says when the file held
// more or nothing). Remembers the path.
Outcome loadSettingsFile(SettingsBlock& block, const std::string& path, Prompter& prompter);
// Save: replaces the file only when written whole (writeFileReported: 106
// cannot create, 107 write error, the previous file unchanged).
Outcome saveSettingsFile(const SettingsBlock& block, const std::string& path, Prompter& prompter);

} // namespace cf
