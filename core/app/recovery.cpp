/*
 * Implements the recovery rules: the directory, the file names that carry the writing process's
 * id, the sidecar's line format and its strict parser, the timing of copies, and the check whether
 * a copy's writer still runs. formatSidecar writes a header, nine "key value" lines in fixed order
 * and an end line; parseSidecar expects exactly that layout and rejects anything else. Schedule
 * holds only time points and computes due() from them on demand. The process functions ask the
 * operating system on each call and keep no state.
 */
#include "core/app/recovery.h"

#include "core/base/hex_digit.h"
#include "core/link/protocol.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace cf::recovery {

namespace {

// The header carries a format number; a sidecar with any other first line is refused by
// parseSidecar.
constexpr std::string_view kSidecarHeader = "chanforge-recovery 1";
constexpr std::string_view kListSuffix = ".cxf";
constexpr std::string_view kSidecarSuffix = ".info";

std::string_view prefix(SessionKind kind) {
    return kind == SessionKind::Demo ? "demo-recovery-" : "recovery-";
}

#ifndef _WIN32
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
#endif

// Paths and titles may hold any byte but the line structure's: control
// characters and the escape character itself are written as %XX.
std::string escape(std::string_view text) {
    // Each escaped byte becomes '%' and two upper-case hex digits, so a newline in a title is
    // written as %0A and '%' itself as %25; bytes 0x80 and above pass unchanged, which keeps UTF-8
    // text as it is.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '%') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Fewer than two characters after '%' (a value ending in "%4") or a non-hex digit makes
        // the whole value invalid instead of being copied literally.
        if (text.size() - i < 3)
            return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Example: "%0A" gives high 0 and low 10, the byte 10.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Parses the whole text in the given base; empty text, a leading blank or '+', trailing characters
// or a value out of the type's range give nullopt, so "12x" and " 12" are both refused.
template <typename T> std::optional<T> number(std::string_view text, int base = 10) {
    T value{};
    if (text.empty())
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Splits the text into lines; the last line must end with '\n'.
std::optional<std::vector<std::string_view>> lines(std::string_view text) {
    std::vector<std::string_view> out;
    // Example: "a\nb\n" gives ["a", "b"], "a\nb" gives nullopt, and empty text gives no lines.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos)
            return std::nullopt; // cut short
        out.push_back(text.substr(0, nl));
        text.remove_prefix(nl + 1);
    }
    return out;
}

// The value of a "key value" line (the value may be empty: "key").
std::optional<std::string_view> field(std::string_view line, std::string_view key) {
    // Example with key "pid": "pid 42" gives "42", "pid" gives an empty value, "pidx 4" and "pi"
    // give nullopt; "pid " gives an empty value that number() then rejects.
    if (line == key)
        return std::string_view();
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

} // namespace

// ---------------------------------------------------------------------------
// Where

#ifdef _WIN32
std::string recoveryDirectory(std::string_view localAppData) {
    if (localAppData.empty())
        return {};
    std::string dir(localAppData);
    // A separator is added only when missing, so "C:\Data" and "C:\Data\" both give
    // "C:\Data\Chanforge\recovery".
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir + "Chanforge\\recovery";
}

std::string recoveryDirectoryFromEnvironment() {
    // The variable's text in UTF-8, as every path in core is.
    const wchar_t* value = _wgetenv(L"LOCALAPPDATA");
    if (value == nullptr)
        return {};
    // With a length of -1 the count includes the terminating null, so a size of 1 means an empty
    // variable; the second call fills the buffer and the resize drops the null.
    const int size = WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size - 1));
    return recoveryDirectory(utf8);
}
#else
std::string recoveryDirectory(std::string_view xdgStateHome, std::string_view home) {
    // A relative XDG_STATE_HOME is to be ignored, as the base directory rules say.
    std::string base;
    // Example: an XDG_STATE_HOME of "state" is relative and skipped; with HOME "/home/u" the
    // result is "/home/u/.local/state/Chanforge/recovery".
    if (!xdgStateHome.empty() && xdgStateHome.front() == '/') {
        base = xdgStateHome;
    } else if (!home.empty() && home.front() == '/') {
        base = home;
        if (base.back() != '/')
            base += '/';
        base += ".local/state";
    } else {
        return {};
    }
    if (base.back() != '/')
        base += '/';
    return base + "Chanforge/recovery";
}

std::string recoveryDirectoryFromEnvironment() {
    return recoveryDirectory(environment("XDG_STATE_HOME"), environment("HOME"));
}
#endif

bool keptFor(char toolSwitch, bool screenshot, bool startupTime) {
    // Any non-zero toolSwitch turns copies off, whatever the other two flags say.
    return toolSwitch == 0 && !screenshot && !startupTime;
}

// ---------------------------------------------------------------------------
// Names

std::string listFileName(SessionKind kind, long pid) {
    // Example: a demo session of process 4242 writes "demo-recovery-4242.cxf" and
    // "demo-recovery-4242.info".
    return std::string(prefix(kind)) + std::to_string(pid) + std::string(kListSuffix);
}

std::string sidecarFileName(SessionKind kind, long pid) {
    return std::string(prefix(kind)) + std::to_string(pid) + std::string(kSidecarSuffix);
}

std::optional<long> pidOfFileName(std::string_view fileName, SessionKind kind) {
    const std::string_view start = prefix(kind);
    // The prefix check keeps the kinds apart: with kind Normal, "demo-recovery-7.cxf" fails
    // because it does not start with "recovery-".
    if (fileName.substr(0, start.size()) != start)
        return std::nullopt;
    fileName.remove_prefix(start.size());
    std::string_view digits;
    // Only a name ending in one of the two suffixes yields digits; "recovery-7.cxf.damaged"
    // matches neither, and "recovery-7.cxf.info" leaves "7.cxf", which the digit test rejects.
    for (const std::string_view suffix : {kListSuffix, kSidecarSuffix}) {
        if (fileName.size() > suffix.size() &&
            fileName.substr(fileName.size() - suffix.size()) == suffix)
            digits = fileName.substr(0, fileName.size() - suffix.size());
    }
    // Only the writer's own spelling: no leading zeros.
    if (digits.empty() || digits.size() > 10 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // At most ten digits reach the parser; a value beyond the range of long (32 bits on Windows)
    // fails in number() instead of wrapping.
    const auto pid = number<long>(digits);
    if (!pid || *pid <= 0)
        return std::nullopt;
    return pid;
}

std::string damagedName(std::string_view fileName) {
    // With the added suffix pidOfFileName no longer recognises the name, so a set-aside copy is
    // not offered again.
    return std::string(fileName) + ".damaged";
}

// ---------------------------------------------------------------------------
// Sidecar

std::string formatSidecar(const Sidecar& s) {
    std::string out(kSidecarHeader);
    // Fields are written in the order parseSidecar reads them by position, 1 to 9, so a new field
    // must be added to both in the same place.
    out += "\npid " + std::to_string(s.pid);
    out += "\nstart " + std::to_string(s.processStart);
    out += "\ntime " + std::to_string(s.savedAt);
    out += "\npath " + escape(s.documentPath);
    out += "\ntitle " + escape(s.documentTitle);
    out += s.radioShown ? "\nsublist radio" : "\nsublist tv";
    out += "\nlabels";
    // Each label follows one blank; with no labels the line is just "labels", which field() reads
    // as an empty value.
    for (const int label : s.labels)
        out += ' ' + std::to_string(label);
    out += "\nsize " + std::to_string(s.listSize);
    char hex[9] = {};
    // to_chars writes lower-case hex without leading zeros, so the checksum 0x00ABCDEF is written
    // as "abcdef"; the parser takes one to eight digits.
    const auto [end, ec] = std::to_chars(hex, hex + 8, s.listChecksum, 16);
    (void)ec; // eight hex digits always fit
    out += "\nchecksum " + std::string(hex, end);
    out += "\nend\n";
    return out;
}

std::optional<Sidecar> parseSidecar(std::string_view text) {
    if (text.size() > kMaxSidecarBytes)
        return std::nullopt;
    const auto all = lines(text);
    // Header, nine fields, end line: nothing more, nothing less.
    if (!all || all->size() != 11 || (*all)[0] != kSidecarHeader || (*all)[10] != "end")
        return std::nullopt;
    const std::vector<std::string_view>& l = *all;
    Sidecar s;

    // field() checks only each line's key; the values are converted below, and one malformed value
    // rejects the whole sidecar.
    const auto pid = field(l[1], "pid");
    const auto start = field(l[2], "start");
    const auto time = field(l[3], "time");
    const auto path = field(l[4], "path");
    const auto title = field(l[5], "title");
    const auto sublist = field(l[6], "sublist");
    const auto labels = field(l[7], "labels");
    const auto size = field(l[8], "size");
    const auto checksum = field(l[9], "checksum");
    if (!pid || !start || !time || !path || !title || !sublist || !labels || !size || !checksum)
        return std::nullopt;

    const auto pidValue = number<long>(*pid);
    const auto startValue = number<std::uint64_t>(*start);
    const auto timeValue = number<std::int64_t>(*time);
    const auto pathValue = unescape(*path);
    const auto titleValue = unescape(*title);
    const auto sizeValue = number<std::uint64_t>(*size);
    // The length test also refuses nine or more digits with leading zeros, which would otherwise
    // fit a 32-bit value.
    const auto checksumValue = checksum->size() <= 8 ? number<std::uint32_t>(*checksum, 16)
                                                     : std::optional<std::uint32_t>();
    // The pid must be positive, as pidOfFileName also requires of a file name.
    if (!pidValue || *pidValue <= 0 || !startValue || !timeValue || !pathValue || !titleValue ||
        !sizeValue || !checksumValue)
        return std::nullopt;
    if (*sublist != "tv" && *sublist != "radio")
        return std::nullopt;

    s.pid = *pidValue;
    s.processStart = *startValue;
    s.savedAt = *timeValue;
    s.documentPath = *pathValue;
    s.documentTitle = *titleValue;
    s.radioShown = *sublist == "radio";
    s.listSize = *sizeValue;
    s.listChecksum = *checksumValue;

    // Example: "3 1 2" yields 3, 1, 2: the first item may follow directly, each later one needs
    // exactly one blank, so "3  1" leaves an empty item and fails, as does a trailing blank.
    std::string_view rest = *labels;
    while (!rest.empty()) {
        if (rest.front() != ' ' && !s.labels.empty())
            return std::nullopt;
        if (rest.front() == ' ')
            rest.remove_prefix(1);
        const std::size_t space = rest.find(' ');
        const std::string_view item = rest.substr(0, space);
        // At most five characters are parsed, then the range 1 to 65535 is checked; the kMaxLabels
        // test stops the list before it grows past that many.
        const auto label = item.size() <= 5 ? number<int>(item) : std::optional<int>();
        if (!label || *label < 1 || *label > 65535 || s.labels.size() >= kMaxLabels)
            return std::nullopt;
        s.labels.push_back(*label);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
    }
    return s;
}

std::uint32_t listChecksum(const std::uint8_t* data, std::size_t size) {
    // The checksum is the link protocol's boxCrc over exactly the bytes given.
    return boxCrc(data, size);
}

// ---------------------------------------------------------------------------
// When

void Schedule::edited(Clock::time_point now) {
    // Only the first edit since the last write or cancel is kept, so kLatest counts from there,
    // while every edit moves lastEdit_.
    if (!firstEdit_)
        firstEdit_ = now;
    lastEdit_ = now;
}

void Schedule::written(Clock::time_point now) {
    // Clearing the first edit ends the pending state; later edits start a new window, and
    // lastWrite_ keeps spacing the next copy.
    firstEdit_.reset();
    lastWrite_ = now;
}

void Schedule::cancel() {
    firstEdit_.reset();
}

// Example: edits at 0 s and 0.5 s give min(1.5, 2.0) = 1.5 s; if the previous copy was written at
// 1.0 s, the spacing moves it to max(1.5, 2.0) = 2.0 s.
std::optional<Clock::time_point> Schedule::due() const {
    if (!firstEdit_)
        return std::nullopt;
    Clock::time_point at = std::min(lastEdit_ + kQuiet, *firstEdit_ + kLatest);
    if (lastWrite_)
        at = std::max(at, *lastWrite_ + kSpacing);
    return at;
}

bool Schedule::isDue(Clock::time_point now) const {
    const auto at = due();
    // The comparison is >=, so a copy counts as due at its exact time as well as after it.
    return at && now >= *at;
}

// ---------------------------------------------------------------------------
// Processes

#ifdef _WIN32
std::uint64_t processStartMark(long pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    // The creation FILETIME is joined into one 64-bit number; 0 stays when the process cannot be
    // opened or queried.
    std::uint64_t mark = 0;
    if (GetProcessTimes(process, &created, &exited, &kernel, &user))
        mark = (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    CloseHandle(process);
    return mark;
}

bool writerRunning(long pid, std::uint64_t startMark) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // An access-denied failure means a process with that id exists but may not be queried, so it
    // counts as running; any other failure counts as gone.
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    if (!running)
        return false;
    const std::uint64_t now = processStartMark(pid);
    // A 0 on either side means the starts cannot be compared, so a running process of that id is
    // taken as the writer.
    return startMark == 0 || now == 0 || now == startMark;
}

long currentProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}
#else
namespace {

// The fields of /proc/<pid>/stat after the command name: field 3 (the
// state) first; empty when there is no such process or no /proc.
std::string procStatFields(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!in || !std::getline(in, stat))
        return {};
    // The command name (field 2) may hold blanks and parentheses.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    // Example: "123 (a b) S 1 ..." gives " S 1 ...", whose first field is the state, field 3.
    return stat.substr(close + 1);
}

// Field n (3 and up) of those fields.
std::string_view procStatField(std::string_view rest, int n) {
    // Fields are counted from 3 and split at blanks; an n past the last field gives an empty view,
    // and so does empty input for any n.
    for (int fieldNo = 3;; ++fieldNo) {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (fieldNo == n || rest.empty())
            return rest.substr(0, end);
        rest.remove_prefix(end);
    }
}

} // namespace

std::uint64_t processStartMark(long pid) {
    // Field 22: the start time after boot, in clock ticks.
    const std::string fields = procStatFields(pid);
    // No /proc or an unreadable value gives 0, the unknown mark.
    return number<std::uint64_t>(procStatField(fields, 22)).value_or(0);
}

bool writerRunning(long pid, std::uint64_t startMark) {
    if (pid <= 0)
        return false;
    // kill with signal 0 only tests for the process: success or EPERM, which means it exists but
    // belongs to another user, both mean a process with that id exists.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    const std::string fields = procStatFields(pid);
    // A killed editor whose parent has not collected it yet is gone all the same.
    const std::string_view state = procStatField(fields, 3);
    if (state == "Z" || state == "X")
        return false;
    // After a restart another process may carry the id.
    const std::uint64_t now = number<std::uint64_t>(procStatField(fields, 22)).value_or(0);
    // As on Windows, a 0 on either side means the starts cannot be compared and the process is
    // taken as the writer.
    return startMark == 0 || now == 0 || now == startMark;
}

long currentProcessId() {
    return static_cast<long>(::getpid());
}
#endif

} // namespace cf::recovery
