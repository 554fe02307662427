#pragma once
// The box command protocol: command lines, reply parsing, CRC-checked blocks,
// resynchronisation, and one function per command so that no caller formats
// a command line itself.

#include "core/base/timing.h"
#include "core/link/box_port.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace cf {

enum class BoxList : int { Channels = 0, Transponders = 1, Satellites = 2, Favourites = 3 };

// Remote control key numbers sent with "503 %d".
enum class KeyCode : int {
    Digit0 = 0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Power = 12,
    Mute = 13,
    Key14 = 14,
    VolumePlus = 16,
    VolumeMinus = 17,
    ProgramPlus = 32,
    ProgramMinus = 33,
    Swap = 34,
    Key37 = 37,
    List = 42,
    Epg = 44,
    Exit = 45,
    Key50 = 50,
    Key54 = 54,
    Av = 56,
    TeletextOn = 60,
    Radio = 68,
    Tv = 69,
    Menu = 82,
    Ok = 87
};

// The system settings block never holds more than this.
inline constexpr std::size_t kSettingsMaxBytes = 512;
// A teletext page record.
inline constexpr std::size_t kTeletextPageBytes = 1024;
// Reply tokens: at most this many are parsed, each at most this long.
inline constexpr int kMaxReplyTokens = 10;
inline constexpr std::size_t kMaxTokenChars = 19;

// What a block transfer carries; settings blocks have their own checks.
enum class BlockKind { List, Settings };

// Called after every data piece of a list transfer (progress bar step).
using PieceCallback = std::function<void()>;

// One link to the box: the port, the pauses and the values of the last reply.
struct BoxLink {
    BoxPort& port;
    const Timing& timing;
    std::array<std::int32_t, 10> replyValues{};
    // Bytes the last readReply brought (0: the box sent nothing, -1: the read failed).
    int lastReplyBytes = 0;
};

// Not [[nodiscard]]: a line that did not go out shows as the missing reply
// the caller reads next, and a line the box never answers has no failure to act on.
bool sendLine(BoxLink& link, std::string_view text);
// Reads up to n bytes into buffer (buffer[0] set to 0 first); count or -1.
[[nodiscard]] int readReply(BoxLink& link, char* buffer, std::size_t n);
// Tokens parsed (0..10) into link.replyValues; a bad token or no token gives 0.
[[nodiscard]] int parseReply(BoxLink& link, std::string_view text);
// Tokenising without a link, for tests and fuzzing.
[[nodiscard]] int parseReplyValues(std::string_view text, std::array<std::int32_t, 10>& values);

[[nodiscard]] std::uint32_t boxCrc(const std::uint8_t* data, std::size_t length);
// Up to 10 attempts; a called-off exchange makes one (the box still hears
// the resynchronisation) and does not wait for its answer.
[[nodiscard]] bool resyncBox(BoxLink& link);

// Block transfers. receiveBlock returns >= 0 on success, -1 on failure;
// sendBlock returns byteCount on success, -1 on failure. listNumber selects
// the discard line sent after a failed list send. A called-off exchange
// stops at the next piece and ends as a failed one does.
[[nodiscard]] int receiveBlock(BoxLink& link, std::string_view requestLine, std::uint8_t* buffer,
                               std::size_t expectedBytes, std::size_t recordBytes, BlockKind kind,
                               const PieceCallback& onPiece);
[[nodiscard]] int sendBlock(BoxLink& link, std::string_view announceLine, const std::uint8_t* data,
                            std::size_t byteCount, std::size_t recordBytes, BlockKind kind,
                            int listNumber, const PieceCallback& onPiece);

// The block header line "910 H%X H%X 1\n " for a length and CRC.
[[nodiscard]] std::string blockHeader(std::size_t length, std::uint32_t crc);

// ---- one function per command -------------------------------------------
// Results: -1 for a wrong or missing reply unless stated.

[[nodiscard]] int queryListFormat(BoxLink& link);                          // "500 0 000"
[[nodiscard]] bool queryListSize(BoxLink& link, BoxList list, int& count); // "500 %d 001"
[[nodiscard]] bool queryTvRadioSplit(BoxLink& link, int& tv, int& radio);  // "500 0 005"
[[nodiscard]] int receiveList(BoxLink& link, BoxList list, int recordCount, std::uint8_t* buffer,
                              std::size_t recordBytes,
                              const PieceCallback& onPiece); // "500 %d 002 0 %d"
[[nodiscard]] int sendList(BoxLink& link, BoxList list, int recordCount, const std::uint8_t* data,
                           std::size_t recordBytes,
                           const PieceCallback& onPiece); // "500 %d 003 0 %d"
// "500 %d 004 %d": store true stores, false discards. With resyncFirst the
// box is resynchronised first; returns -2 when it did not answer that.
[[nodiscard]] int finishListTransfer(BoxLink& link, int list, bool store, bool resyncFirst);
void discardFailedList(BoxLink& link, int list); // "500 %d 004 0", reply ignored
// "501": the version text (bytes received, possibly empty).
[[nodiscard]] std::string queryVersion(BoxLink& link);
[[nodiscard]] bool tuneChannelSlot(BoxLink& link, int slot); // "502 0 %d 1"
[[nodiscard]] bool sendKey(BoxLink& link, int key);          // "503 %d"
// "503 87" and read up to 4095 bytes: the event text (possibly empty).
[[nodiscard]] std::string fetchEventText(BoxLink& link);
[[nodiscard]] bool sendPageDigits(BoxLink& link, int page); // three "503 %c" in one write
[[nodiscard]] int queryTeletextMode(BoxLink& link);         // "504 1"; 0 when unreadable
[[nodiscard]] int pollTeletextPage(BoxLink& link);          // "504 2"; state or -1
// "504 0 %d": 1 page delivered, 0 not available, -1 no reply, -2 transfer error.
// page must hold 1024 bytes.
[[nodiscard]] int fetchTeletextPage(BoxLink& link, int pageNumber, int teletextMode,
                                    std::uint8_t* page);
[[nodiscard]] int querySettingsSize(BoxLink& link); // "505 0"; 0 when wrong
[[nodiscard]] int receiveSettings(BoxLink& link, int which, std::uint8_t* buffer,
                                  std::size_t size); // "505 %d"
[[nodiscard]] int sendSettings(BoxLink& link, const std::uint8_t* data,
                               std::size_t size);      // "505 3", "505 4"
[[nodiscard]] bool enterSoftwareLoader(BoxLink& link); // "902", reply discarded
[[nodiscard]] bool leaveSoftwareLoader(BoxLink& link); // "030"

} // namespace cf
