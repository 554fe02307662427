#pragma once
// The rules of the recovery copy: where it lives, how its files are named,
// what its sidecar holds, and when a copy is due while the user edits.
//
// While the main list has unsaved changes, a copy of it (the bytes a save
// would write) and a small sidecar (the document's name, the time, the shown
// sub-list and the number labels) are kept in a directory of the user's
// state. A copy is named by the process that writes it, so editors running
// side by side each keep their own and never take each other's.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cf::recovery {

// --- Where ----------------------------------------------------------------

#ifdef _WIN32
// %LOCALAPPDATA%\Chanforge\recovery; empty when the variable is not set.
[[nodiscard]] std::string recoveryDirectory(std::string_view localAppData);
#else
// $XDG_STATE_HOME/Chanforge/recovery when that is an absolute path, else
// $HOME/.local/state/Chanforge/recovery; empty when neither is usable.
[[nodiscard]] std::string recoveryDirectory(std::string_view xdgStateHome, std::string_view home);
#endif
// The same from the process environment.
[[nodiscard]] std::string recoveryDirectoryFromEnvironment();

// Whether a run keeps copies and offers them: not a run of a tool switch,
// nor one that only takes a picture or times the start.
[[nodiscard]] bool keptFor(char toolSwitch, bool screenshot, bool startupTime);

// --- Names ----------------------------------------------------------------

// The demo's copies are kept apart from those of real lists: a demo session
// neither offers nor touches a real session's copy, and the other way round.
enum class SessionKind { Normal, Demo };

// "recovery-<pid>.cxf" / "recovery-<pid>.info", with "demo-" in front for a
// demo session.
[[nodiscard]] std::string listFileName(SessionKind kind, long pid);
[[nodiscard]] std::string sidecarFileName(SessionKind kind, long pid);
// The process id in a copy's file name (list or sidecar) of that kind;
// nullopt for any other name (another kind, a damaged copy, a temporary).
[[nodiscard]] std::optional<long> pidOfFileName(std::string_view fileName, SessionKind kind);
// The name a copy that cannot be loaded is kept aside under.
[[nodiscard]] std::string damagedName(std::string_view fileName);

// --- Sidecar --------------------------------------------------------------

struct Sidecar {
    long pid = 0;
    // A mark of the writing process's start (0 when unknown): a process of
    // the same id started later is another one, so its copy is free to offer.
    std::uint64_t processStart = 0;
    std::int64_t savedAt = 0; // seconds since the epoch
    std::string documentPath;
    std::string documentTitle;
    bool radioShown = false;
    // The number labels of the shown sub-list's rows while the numbers are
    // out of order; empty when they are in order.
    std::vector<int> labels;
    // Size and checksum of the list copy it belongs to: a copy cut short or
    // changed after it was written does not match.
    std::uint64_t listSize = 0;
    std::uint32_t listChecksum = 0;
    bool operator==(const Sidecar&) const = default;
};

// Larger sidecars are refused unread.
inline constexpr std::size_t kMaxSidecarBytes = 1024 * 1024;
// More labels than a sub-list can have rows make a sidecar invalid.
inline constexpr std::size_t kMaxLabels = 65535;

[[nodiscard]] std::string formatSidecar(const Sidecar& sidecar);
// nullopt for anything that is not a complete sidecar: a missing header or
// end line, a missing or malformed field, a value out of range.
[[nodiscard]] std::optional<Sidecar> parseSidecar(std::string_view text);

// The checksum the sidecar holds for a list copy.
[[nodiscard]] std::uint32_t listChecksum(const std::uint8_t* data, std::size_t size);

// --- When -----------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// When the next copy is due. A copy follows a pause of kQuiet in the
// editing, but comes no later than kLatest after the first change it holds,
// and never sooner than kSpacing after the previous copy; so edits are at
// most about two seconds unsaved, and steady editing writes at most once a
// second.
class Schedule {
public:
    static constexpr std::chrono::milliseconds kQuiet{1000};
    static constexpr std::chrono::milliseconds kLatest{2000};
    static constexpr std::chrono::milliseconds kSpacing{1000};

    void edited(Clock::time_point now);
    void written(Clock::time_point now);
    // Nothing is pending any more (the copy was removed).
    void cancel();
    [[nodiscard]] bool pending() const { return firstEdit_.has_value(); }
    // When the pending change is to be written; nullopt when none is.
    [[nodiscard]] std::optional<Clock::time_point> due() const;
    [[nodiscard]] bool isDue(Clock::time_point now) const;

private:
    std::optional<Clock::time_point> firstEdit_;
    Clock::time_point lastEdit_{};
    std::optional<Clock::time_point> lastWrite_;
};

// --- Processes ------------------------------------------------------------

// The start mark of a running process (0 when it cannot be told).
[[nodiscard]] std::uint64_t processStartMark(long pid);
// True while the process that wrote a copy runs: a process of that id runs
// and, where start marks are known, it is the same process.
[[nodiscard]] bool writerRunning(long pid, std::uint64_t startMark);
[[nodiscard]] long currentProcessId();

} // namespace cf::recovery
