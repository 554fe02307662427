#pragma once
// The fixed pauses of the box operations, in milliseconds of the box's real
// timing (a Timing scales them). One place, so that no operation carries a
// bare number and the front ends end their exchanges alike.

namespace cf::pauses {

// Before the first block of a list transfer and the first piece of a
// software file: the box gets ready for bulk data.
inline constexpr long kBeforeBlocks = 1000;
// After a resynchronisation the box answered, before the next command.
inline constexpr long kAfterResync = 100;
// After the last command of an operation, so it leaves the line before the
// port closes (list transfers, version, switching, settings).
inline constexpr long kBeforeClose = 100;
// Between two key presses sent in one go, as a hand on the remote would.
inline constexpr long kBetweenKeys = 100;
// After the event text was read, before the port closes.
inline constexpr long kEventBeforeClose = 200;
// After a damaged settings block was answered "911 2", before the port closes.
inline constexpr long kAfterDamagedBlock = 50;

// Teletext: the box settles after teletext was switched on; the viewer then
// waits before it hides teletext on the box; and after the Exit key at the end.
inline constexpr long kTeletextSettle = 2000;
inline constexpr long kTeletextHide = 1000;
inline constexpr long kTeletextBeforeClose = 50;
// Between two polls for a new teletext page.
inline constexpr long kPollInterval = 1000;

// Software update: after "030" the loader leaves, then the port closes.
inline constexpr long kLoaderLeave = 1000;
inline constexpr long kLoaderBeforeClose = 200;
// How long the loader may stay quiet after the file before the update is
// reported as failed.
inline constexpr long kLoaderQuietLimit = 30000;

} // namespace cf::pauses
