#pragma once
// The box stand-in on the master side of a pseudo-terminal: the program
// opens the slave side like a serial port. Serves on its own thread between
// start() and stop().

#include "boxsim/box_behaviour.h"
#include "boxsim/options.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cf::boxsim {

// The built-in settings block: plausible values where the settings pages
// look, a counting pattern elsewhere so misplaced bytes show.
std::vector<std::uint8_t> defaultSettingsBlock();

class BoxSimulator {
public:
    explicit BoxSimulator(BoxSimOptions options);
    ~BoxSimulator();
    BoxSimulator(const BoxSimulator&) = delete;
    BoxSimulator& operator=(const BoxSimulator&) = delete;

    // Loads the list, settings and pages, opens the pseudo-terminal, makes
    // the link and starts serving. False with a reason on failure.
    bool start(std::string* error = nullptr);
    // Stops serving, closes the pseudo-terminal and removes the link.
    void stop();

    const std::string& slavePath() const { return slavePath_; }
    const BoxSimOptions& options() const { return options_; }

    // Every line received (without its terminator) and the notes on blocks.
    std::vector<std::string> receivedLines() const;
    void clearLog();
    // Waits until a received line starts with prefix; false on time-out.
    bool waitForLine(const std::string& prefix, std::chrono::milliseconds timeout) const;
    std::vector<int> tunedSlots() const;
    std::vector<int> keysPressed() const;
    // The lists the box holds now (changed only by a successful store).
    BoxLists lists() const;
    int storeCount() const;
    // The .cxf bytes of the lists the box holds.
    std::vector<std::uint8_t> storedFile() const;
    std::vector<std::uint8_t> settings() const;
    std::vector<std::uint8_t> receivedApp() const;
    // The slave's speed seen with the last bytes received (0: none yet).
    unsigned lastLineBaud() const { return lastBaud_.load(); }
    // Bytes read from the line so far, and when the last of them was read
    // (what a program's transfer takes to reach the box).
    std::size_t bytesReceived() const { return bytesReceived_.load(); }
    std::chrono::steady_clock::time_point lastReceived() const;

private:
    void serve();
    void send(const std::vector<Outgoing>& chunks);
    bool writeAll(const std::uint8_t* data, std::size_t n);
    bool lineMatches();
    void log(const std::string& entry);

    BoxSimOptions options_;
    std::unique_ptr<BoxBehaviour> box_;
    mutable std::mutex mutex_;
    int master_ = -1;
    int slaveKeeper_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<unsigned> lastBaud_{0};
    std::atomic<std::size_t> bytesReceived_{0};
    std::atomic<std::chrono::steady_clock::rep> lastReceived_{0};
    std::ofstream logFile_;
    bool linkMade_ = false;
};

} // namespace cf::boxsim
