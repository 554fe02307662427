#pragma once
// RecoveryKeeper: keeps the recovery copy of the main list while it has
// unsaved changes. The workspace tells it at the end of every command whether
// the list is modified and whether anything changed; a front end's timer asks
// when the next copy is due and has the workspace hand the list over then.
// The list is turned into bytes on the caller's thread (a copy of the state
// as it is at that moment); writing and removing the files happen on a
// thread of the keeper's own, so a slow disk never holds the window up.

#include "core/app/recovery.h"
#include "core/model/channel_store.h"
#include "core/model/document.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cf {

class RecoveryKeeper {
public:
    struct Config {
        std::string directory;
        recovery::SessionKind kind = recovery::SessionKind::Normal;
        long pid = 0;
        std::uint64_t processStart = 0;
        // The clock of the debounce; steady_clock::now when empty.
        std::function<recovery::Clock::time_point()> clock;
        // The time recorded in the sidecar (seconds since the epoch);
        // the system's time when empty.
        std::function<std::int64_t()> wallClock;
    };

    explicit RecoveryKeeper(Config config);
    // Finishes what was handed to the writer.
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // The end of a command: an unmodified list has no copy; a modified list
    // that changed (changed = its content, shown sub-list or name) gets a
    // copy when the debounce says so.
    void settled(bool modified, bool changed);
    // The user dropped the unsaved changes: the copy goes, and nothing is
    // written until the list changes again.
    void discard();

    [[nodiscard]] std::optional<recovery::Clock::time_point> due() const { return schedule_.due(); }
    [[nodiscard]] bool isDue() const;
    // Takes the copy of the list now and hands it to the writer.
    void write(const ChannelStore& store, const DocumentState& doc,
               const std::vector<int>& unsortedLabels);

    // Waits until the writer has done everything handed to it.
    void flush();

    // Called on the writer's thread when a copy cannot be written: once, and
    // again only after a copy was written in between.
    void setFailureHandler(std::function<void()> handler);

    [[nodiscard]] const std::string& directory() const { return config_.directory; }
    [[nodiscard]] std::string listPath() const;
    [[nodiscard]] std::string sidecarPath() const;

private:
    struct Job {
        bool remove = false;
        std::vector<std::uint8_t> list;
        std::string sidecar;
    };
    void queue(Job job);
    void run();
    bool writeFiles(const Job& job);
    void removeFiles();
    [[nodiscard]] recovery::Clock::time_point now() const;

    Config config_;
    recovery::Schedule schedule_;
    bool copyMayExist_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failureReported_ = false;
    std::function<void()> onFailure_;
    std::thread worker_;
};

} // namespace cf
