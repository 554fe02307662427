#pragma once
// What the stand-in box does with the bytes it receives: command lines,
// blocks sent to it, raw software-loader data. Pure logic, no I/O: replies
// are handed back as byte chunks for the transport to send.

#include "boxsim/box_lists.h"
#include "boxsim/options.h"
#include "boxsim/teletext_pages.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cf::boxsim {

struct Outgoing {
    std::vector<std::uint8_t> bytes;
    std::chrono::milliseconds delayBefore{0};
};

class BoxBehaviour {
public:
    using Clock = std::chrono::steady_clock;

    BoxBehaviour(BoxSimOptions options, BoxLists lists, std::vector<std::uint8_t> settings,
                 std::map<int, PageRecord> pages);

    // Bytes received from the program; the replies go to out.
    void feed(const std::uint8_t* data, std::size_t n, Clock::time_point now,
              std::vector<Outgoing>& out);
    // Steps that depend on time: the end of loader data, an abandoned block.
    void tick(Clock::time_point now, std::vector<Outgoing>& out);
    // Bytes that arrived at the wrong line speed: logged, not understood.
    void noise(std::size_t n);

    // Called for every log entry (lines received and transport notes).
    std::function<void(const std::string&)> onLog;
    // Called after a successful store of lists / settings, and when loader data ends.
    std::function<void(const BoxLists&)> onListsStored;
    std::function<void(const std::vector<std::uint8_t>&)> onSettingsStored;
    std::function<void(const std::vector<std::uint8_t>&)> onAppReceived;

    const BoxLists& lists() const { return lists_; }
    const std::vector<std::uint8_t>& settings() const { return settings_; }
    const std::vector<std::uint8_t>& appData() const { return appData_; }
    const std::vector<std::string>& log() const { return log_; }
    const std::vector<int>& tunedSlots() const { return tunedSlots_; }
    const std::vector<int>& keys() const { return keys_; }
    int storeCount() const { return storeCount_; }
    bool inLoader() const { return loader_ != Loader::Off; }
    void clearLog() { log_.clear(); }

private:
    enum class Loader { Off, Receiving };
    struct Announce {
        Target target = Target::List0;
        std::size_t bytes = 0;
    };
    struct Incoming {
        std::size_t length = 0;
        std::uint32_t crc = 0;
        bool separatorPending = true;
        std::vector<std::uint8_t> data;
        Clock::time_point last{};
    };

    void addLog(const std::string& entry);
    void handleLine(const std::string& line, Clock::time_point now, std::vector<Outgoing>& out);
    void handleList(const std::vector<long>& t, std::vector<Outgoing>& out);
    void handleTeletext(const std::vector<long>& t, std::vector<Outgoing>& out);
    void handleSettings(const std::vector<long>& t, std::vector<Outgoing>& out);
    void startIncoming(const std::string& line, Clock::time_point now, std::vector<Outgoing>& out);
    void finishIncoming(std::vector<Outgoing>& out);
    void finishLoader(std::vector<Outgoing>& out);
    // The header line, separator and data of a block, with the faults of target.
    std::vector<std::uint8_t> blockBytes(Target target, std::vector<std::uint8_t> data);
    void reply(std::vector<Outgoing>& out, const std::string& text);
    // The first matching fault that still applies, used up by one occasion.
    const Fault* takeFault(FaultKind kind, std::optional<Target> target = std::nullopt);
    const Fault* takePrefixFault(FaultKind kind, const std::string& line);
    std::string slotName(int slot) const;

    BoxSimOptions options_;
    BoxLists lists_;
    std::vector<std::uint8_t> settings_;
    std::map<int, PageRecord> pages_;
    std::vector<Fault> faults_;

    std::string lineBuffer_;
    bool discardingLine_ = false;
    std::optional<Incoming> incoming_;
    std::optional<Announce> announce_;
    std::map<int, std::vector<std::uint8_t>> pendingLists_;
    std::optional<std::vector<std::uint8_t>> pendingSettings_;
    std::optional<std::size_t> reportedSettingsSize_;
    Loader loader_ = Loader::Off;
    Clock::time_point loaderLast_{};
    std::vector<std::uint8_t> appData_;
    std::vector<std::uint8_t> loaderBuffer_;

    std::vector<std::string> log_;
    std::vector<int> tunedSlots_;
    std::vector<int> keys_;
    std::string digits_;
    int lastSlot_ = -1;
    int pollCount_ = 0;
    int rotation_ = 0;
    int storeCount_ = 0;
};

} // namespace cf::boxsim
