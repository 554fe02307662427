/*
 * Keeps the recovery copy on disk through a worker thread. The caller reports edits with
 * settled(), asks isDue() and then calls write(), which builds the list bytes and the sidecar at
 * once and queues them; discard() queues a removal. run() takes queued jobs one at a time, writing
 * the list before the sidecar or removing the sidecar before the list, and calls the failure
 * handler once per streak of failed writes. mutex_ guards the queue, busy_, stopping_ and the
 * failure state shared with the worker; schedule_ and copyMayExist_ are used only by the caller's
 * methods.
 */
#include "core/app/recovery_keeper.h"

#include "core/base/platform.h"
#include "core/base/safe_file.h"
#include "core/model/list_file.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace cf {

namespace {

std::filesystem::path fsPath(const std::string& utf8) {
    // Going through std::u8string makes the path read as UTF-8 on every platform, not in the
    // narrow code page a plain std::string would be read in on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string joined(const std::string& directory, const std::string& name) {
#ifdef _WIN32
    return directory + "\\" + name;
#else
    return directory + "/" + name;
#endif
}

} // namespace

RecoveryKeeper::RecoveryKeeper(Config config) : config_(std::move(config)) {
    worker_ = std::thread([this] { run(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    {
        std::lock_guard lock(mutex_);
        // run() returns only once stopping_ is set and the queue is empty, so jobs still queued
        // are carried out before join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::string RecoveryKeeper::listPath() const {
    return joined(config_.directory, recovery::listFileName(config_.kind, config_.pid));
}

std::string RecoveryKeeper::sidecarPath() const {
    return joined(config_.directory, recovery::sidecarFileName(config_.kind, config_.pid));
}

recovery::Clock::time_point RecoveryKeeper::now() const {
    return config_.clock ? config_.clock() : recovery::Clock::now();
}

bool RecoveryKeeper::isDue() const {
    return schedule_.isDue(now());
}

void RecoveryKeeper::settled(bool modified, bool changed) {
    // A list that is no longer modified needs no copy, so a pending copy is dropped and a written
    // one removed; a modified but unchanged list leaves the schedule as it is.
    if (!modified) {
        discard();
        return;
    }
    if (changed)
        schedule_.edited(now());
}

void RecoveryKeeper::discard() {
    schedule_.cancel();
    // copyMayExist_ is set by write and cleared here, so repeated discards queue a single removal.
    if (!copyMayExist_)
        return;
    copyMayExist_ = false;
    queue(Job{true, {}, {}});
}

void RecoveryKeeper::write(const ChannelStore& store, const DocumentState& doc,
                           const std::vector<int>& unsortedLabels) {
    if (!store.mainList || config_.directory.empty())
        return;
    // The same seconds feed the list's time stamp and the sidecar's savedAt, so both describe one
    // moment.
    const std::int64_t seconds =
        config_.wallClock ? config_.wallClock() : static_cast<std::int64_t>(std::time(nullptr));
    Job job;
    job.list = serializeListFile(store, localTime(seconds));
    recovery::Sidecar sidecar;
    sidecar.pid = config_.pid;
    sidecar.processStart = config_.processStart;
    sidecar.savedAt = seconds;
    sidecar.documentPath = doc.documentPath;
    sidecar.documentTitle = doc.documentTitle;
    sidecar.radioShown = store.radioShown;
    sidecar.labels = unsortedLabels;
    sidecar.listSize = job.list.size();
    sidecar.listChecksum = recovery::listChecksum(job.list.data(), job.list.size());
    job.sidecar = recovery::formatSidecar(sidecar);
    schedule_.written(now());
    copyMayExist_ = true;
    queue(std::move(job));
}

void RecoveryKeeper::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RecoveryKeeper::setFailureHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    onFailure_ = std::move(handler);
}

void RecoveryKeeper::queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        // A newer copy makes a waiting one pointless; a removal after it
        // too. The order of what is left stays.
        while (!jobs_.empty() && !jobs_.back().remove)
            jobs_.pop_back();
        // Example: with [remove, write A] waiting, a new write B leaves [remove, B]; a new removal
        // instead leaves [remove, remove].
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void RecoveryKeeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The lock is released during disk work so the caller can queue jobs meanwhile; busy_
        // keeps flush waiting until the job is done.
        lock.unlock();
        bool failed = false;
        if (job.remove)
            removeFiles();
        else
            failed = !writeFiles(job);
        lock.lock();
        std::function<void()> report;
        // failureReported_ is reset only by a successful write, so the handler runs once for each
        // streak of failed writes; removals neither fail nor reset it.
        if (failed && !failureReported_) {
            failureReported_ = true;
            report = onFailure_;
        } else if (!failed && !job.remove) {
            failureReported_ = false;
        }
        busy_ = false;
        if (report) {
            // The handler is called without the lock, so it may call back into methods that take
            // mutex_ without deadlocking.
            lock.unlock();
            report();
            lock.lock();
        }
        if (jobs_.empty())
            idle_.notify_all();
    }
}

bool RecoveryKeeper::writeFiles(const Job& job) {
    std::error_code ec;
    const std::filesystem::path dir = fsPath(config_.directory);
    std::filesystem::create_directories(dir, ec);
    // Only a failed directory creation ends the write here; the permissions call below may fail
    // without stopping it.
    if (ec)
        return false;
    // Unsaved lists are the user's own business.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    // The list first: a sidecar never names a list that is not there yet.
    if (writeFileSafely(listPath(), job.list, {}) != SafeWriteResult::Ok)
        return false;
    const auto* text = reinterpret_cast<const std::uint8_t*>(job.sidecar.data());
    return writeFileSafely(sidecarPath(), {text, job.sidecar.size()}, {}) == SafeWriteResult::Ok;
}

void RecoveryKeeper::removeFiles() {
    std::error_code ec;
    // The sidecar first: a list without one is never offered as a copy.
    std::filesystem::remove(fsPath(sidecarPath()), ec);
    // Both removals ignore errors, so a missing file or a failed removal is not reported.
    std::filesystem::remove(fsPath(listPath()), ec);
}

} // namespace cf
