#include "core/link/win32_serial_device.h"

#include "core/base/platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>
#include <windows.h>

namespace cf {

namespace {

// A wait looks at the cancel flag at least this often.
constexpr DWORD kCancelSliceMs = 20;
// Driver queues: the input queue holds the largest list block of an
// old-format box (1998 x 52 bytes) with room to spare.
constexpr DWORD kInputQueue = 131072;
constexpr DWORD kOutputQueue = 8192;

HANDLE asHandle(void* h) {
    return static_cast<HANDLE>(h);
}

// Ports this program holds. The system keeps other programs out of an open
// port; this keeps a second open in this program out as well, as on POSIX.
std::mutex heldMutex;
std::set<std::string> heldPorts;

bool holdPort(const std::string& name) {
    const std::lock_guard<std::mutex> lock(heldMutex);
    return heldPorts.insert(name).second;
}

void releasePort(const std::string& name) {
    const std::lock_guard<std::mutex> lock(heldMutex);
    heldPorts.erase(name);
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A pseudo-terminal behind Wine's COM port drops the parity, and Wine then
// reports the whole SetCommState as failed although the rest was applied.
// That is the only refusal taken as success, as on POSIX.
bool onlyParityRefused(HANDLE h, const DCB& wanted) {
    DCB now{};
    now.DCBlength = sizeof now;
    return ::GetCommState(h, &now) && now.BaudRate == wanted.BaudRate &&
           now.ByteSize == wanted.ByteSize && now.StopBits == wanted.StopBits &&
           now.fOutxCtsFlow == wanted.fOutxCtsFlow && now.fOutX == wanted.fOutX &&
           now.fInX == wanted.fInX;
}

} // namespace

std::string win32DeviceName(const std::string& path) {
    if (path.rfind("\\\\.\\", 0) == 0 && path.size() > 4)
        return path;
    const std::string name = upper(path);
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0 || name[3] == '0' ||
        !std::all_of(name.begin() + 3, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return "\\\\.\\" + name;
}

int errnoFromSystemError(unsigned long code) {
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NOT_READY:
        return ENOENT;
    // The system refuses a COM port another program holds as access denied.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_BAD_DEVICE:
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ENOTTY;
    default:
        return EIO;
    }
}

std::unique_ptr<SerialDevice> makeSystemSerialDevice() {
    return std::make_unique<Win32SerialDevice>();
}

Win32SerialDevice::~Win32SerialDevice() {
    close();
}

bool Win32SerialDevice::open(const std::string& path) {
    if (handle_ != nullptr)
        return false;
    openError_ = 0;
    const std::string name = win32DeviceName(path);
    if (name.empty()) {
        openError_ = ERROR_FILE_NOT_FOUND;
        return false;
    }
    const std::string held = upper(name);
    if (!holdPort(held)) {
        openError_ = ERROR_ACCESS_DENIED; // what the system says of a port in use
        return false;
    }
    const HANDLE h = ::CreateFileW(wideFromUtf8(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        openError_ = ::GetLastError();
        releasePort(held);
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    const bool serial = ::GetFileType(h) == FILE_TYPE_CHAR && ::GetCommState(h, &dcb);
    const bool ready = serial && ::SetCommMask(h, 0) && ::SetupComm(h, kInputQueue, kOutputQueue);
    const HANDLE readEvent = ready ? ::CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
    const HANDLE writeEvent = ready ? ::CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr;
    if (readEvent == nullptr || writeEvent == nullptr) {
        openError_ = serial ? ::GetLastError() : ERROR_BAD_DEVICE;
        if (readEvent != nullptr)
            ::CloseHandle(readEvent);
        ::CloseHandle(h);
        releasePort(held);
        return false;
    }
    handle_ = h;
    readEvent_ = readEvent;
    writeEvent_ = writeEvent;
    name_ = held;
    driverTimeoutsSet_ = false;
    lineFreeAt_ = Clock::now();
    unsentDropped_ = false;
    clearLineError();
    return true;
}

bool Win32SerialDevice::configure(const LineSettings& line) {
    if (handle_ == nullptr)
        return false;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(asHandle(handle_), &dcb))
        return false;
    dcb.BaudRate = line.baud;
    dcb.ByteSize = 8;
    dcb.Parity = line.evenParity ? EVENPARITY : NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE; // received parity is not checked
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE; // NUL bytes are data
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fAbortOnError = TRUE;
    if (!::SetCommState(asHandle(handle_), &dcb) && !onlyParityRefused(asHandle(handle_), dcb))
        return false;
    applied_ = line;
    return true;
}

namespace {

// Whole milliseconds, rounded, and at least 1 for a wait that is not 0.
unsigned long wholeMs(long long us) {
    return std::max<unsigned long>(1, static_cast<unsigned long>((us + 500) / 1000));
}

} // namespace

unsigned long Win32SerialDevice::scaledMs(unsigned long ms) const {
    if (ms == 0)
        return 0;
    return wholeMs(timing_ != nullptr ? timing_->scaled(static_cast<long>(ms)).count()
                                      : static_cast<long long>(ms) * 1000);
}

unsigned long Win32SerialDevice::silenceMs(unsigned long ms) const {
    if (ms == 0)
        return 0;
    return wholeMs(timing_ != nullptr ? timing_->silence(static_cast<long>(ms)).count()
                                      : static_cast<long long>(ms) * 1000);
}

bool Win32SerialDevice::applyTimeouts(unsigned long interval, unsigned long readTotal,
                                      unsigned long writeTotal) {
    const unsigned long wanted[3] = {interval, readTotal, writeTotal};
    if (driverTimeoutsSet_ &&
        std::equal(std::begin(wanted), std::end(wanted), std::begin(driverTimeouts_)))
        return true;
    // The per-byte parts are folded into the totals, which are set per call.
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = interval;
    t.ReadTotalTimeoutMultiplier = 0;
    t.ReadTotalTimeoutConstant = readTotal;
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = writeTotal;
    if (!::SetCommTimeouts(asHandle(handle_), &t))
        return false;
    std::copy(std::begin(wanted), std::end(wanted), std::begin(driverTimeouts_));
    driverTimeoutsSet_ = true;
    return true;
}

void Win32SerialDevice::clearLineError() {
    DWORD errors = 0;
    COMSTAT status{};
    (void)::ClearCommError(asHandle(handle_), &errors, &status); // what it was matters not
}

int Win32SerialDevice::transfer(bool reading, void* buffer, std::size_t n) {
    const HANDLE h = asHandle(handle_);
    OVERLAPPED ov{};
    ov.hEvent = asHandle(reading ? readEvent_ : writeEvent_);
    ::ResetEvent(ov.hEvent);
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(n, 0x7FFFFFFF));
    const BOOL started = reading ? ::ReadFile(h, buffer, size, nullptr, &ov)
                                 : ::WriteFile(h, buffer, size, nullptr, &ov);
    if (!started && ::GetLastError() != ERROR_IO_PENDING) {
        clearLineError();
        return -1;
    }
    bool calledOff = false;
    for (;;) {
        const DWORD w = ::WaitForSingleObject(ov.hEvent, timing_ ? kCancelSliceMs : INFINITE);
        if (w == WAIT_OBJECT_0)
            break;
        if (w != WAIT_TIMEOUT) {
            ::CancelIoEx(h, &ov);
            DWORD ignored = 0;
            (void)::GetOverlappedResult(h, &ov, &ignored, TRUE); // the call failed anyway
            return -1;
        }
        if (cancelled()) {
            // Called off: the call ends now with what it had moved.
            calledOff = true;
            ::CancelIoEx(h, &ov);
            break;
        }
    }
    DWORD done = 0;
    if (::GetOverlappedResult(h, &ov, &done, calledOff))
        return static_cast<int>(done);
    // A time-out is no failure: the call moved what it could. Drivers (and
    // Wine) differ in the code they give it.
    const DWORD error = ::GetLastError();
    if (error == ERROR_SEM_TIMEOUT || error == ERROR_TIMEOUT || error == WAIT_TIMEOUT ||
        (calledOff && error == ERROR_OPERATION_ABORTED))
        return static_cast<int>(done);
    // fAbortOnError: a framing or overrun error fails this call and every
    // later one until it is cleared.
    clearLineError();
    return -1;
}

int Win32SerialDevice::read(std::uint8_t* buffer, std::size_t n) {
    if (handle_ == nullptr)
        return -1;
    if (n == 0)
        return 0;
    dropUnsentOnCancel();
    const unsigned long writeTotal = driverTimeouts_[2];
    if (timeouts_.polling) {
        // Returns at once with what is buffered; with nothing there the line
        // gets the constant time-out once.
        if (!applyTimeouts(MAXDWORD, 0, writeTotal))
            return -1;
        const int got = transfer(true, buffer, n);
        if (got != 0 || cancelled())
            return got;
        const auto until = Clock::now() + std::chrono::milliseconds(scaledMs(timeouts_.constantMs));
        while (Clock::now() < until && !cancelled())
            std::this_thread::sleep_for(std::min<Clock::duration>(
                until - Clock::now(), std::chrono::milliseconds(kCancelSliceMs)));
        return transfer(true, buffer, n);
    }
    // The box answers a long write only after its last byte: the wait for
    // the answer starts when that byte can have left the line.
    const auto totalDeadline =
        lineFree() +
        std::chrono::milliseconds(scaledMs(timeouts_.constantMs +
                                           static_cast<unsigned long>(timeouts_.multiplierMs) * n));
    const auto interval = std::chrono::milliseconds(silenceMs(timeouts_.intervalMs));
    // The silence that ends a reply is timed here, not by the driver: Wine's
    // driver, for one, ends a read with an interval time-out as soon as any
    // byte is there, which cuts a reply that arrives in pieces. What the
    // driver holds is taken at once; with nothing there, a read of one byte
    // waits at most until the next deadline.
    std::size_t got = 0;
    Clock::time_point lastByte{};
    while (got < n && !cancelled()) {
        const std::size_t queued = inputQueued();
        int r = 0;
        bool waited = false;
        if (queued > 0) {
            r = transfer(true, buffer + got, std::min(queued, n - got));
        } else {
            auto deadline = totalDeadline;
            // The interval counts from the last byte received, once one has come.
            if (got > 0 && timeouts_.intervalMs > 0)
                deadline = std::min(deadline, lastByte + interval);
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (wait <= 0)
                break;
            if (!applyTimeouts(0,
                               static_cast<unsigned long>(std::min<long long>(wait, MAXDWORD - 1)),
                               writeTotal))
                return -1;
            r = transfer(true, buffer + got, 1);
            waited = true;
        }
        if (r < 0)
            return -1;
        // On a busy system the end of a wait can be noticed late, after more
        // bytes came: the reply has ended only when none are there.
        if (r == 0 && !(waited && inputQueued() > 0))
            break;
        got += static_cast<std::size_t>(r);
        lastByte = Clock::now();
    }
    return static_cast<int>(got);
}

int Win32SerialDevice::write(const std::uint8_t* buffer, std::size_t n) {
    if (handle_ == nullptr)
        return -1;
    if (n == 0)
        return 0;
    const unsigned long total = scaledMs(
        timeouts_.writeConstantMs + static_cast<unsigned long>(timeouts_.writeMultiplierMs) * n);
    dropUnsentOnCancel();
    if (!applyTimeouts(driverTimeouts_[0], driverTimeouts_[1], std::max(total, 1ul)))
        return -1;
    const auto start = Clock::now();
    const int done = transfer(false, const_cast<std::uint8_t*>(buffer), n);
    if (done > 0)
        lineFreeAt_ =
            std::max(lineFreeAt_, start) + lineTime(applied_, static_cast<std::size_t>(done));
    return done;
}

unsigned long Win32SerialDevice::outputQueued() const {
    // The query also clears a line error; received parity is not checked
    // anyway, and a framing error would only fail the next call.
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(asHandle(handle_), &errors, &status))
        return 0;
    return status.cbOutQue;
}

std::size_t Win32SerialDevice::inputQueued() const {
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(asHandle(handle_), &errors, &status))
        return 0;
    return status.cbInQue;
}

Win32SerialDevice::Clock::time_point Win32SerialDevice::lineFree() const {
    const auto now = Clock::now();
    return std::max({now, lineFreeAt_, now + lineTime(applied_, outputQueued())});
}

void Win32SerialDevice::drainOutput() {
    unsigned long queued = outputQueued();
    if (queued == 0)
        return;
    // Bounded by twice the line time of what is queued, in case the line
    // never takes it.
    const auto until =
        Clock::now() + 2 * lineTime(applied_, queued) + std::chrono::milliseconds(100);
    while (queued > 0 && !cancelled() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        queued = outputQueued();
    }
}

void Win32SerialDevice::dropUnsentOnCancel() {
    if (!cancelled()) {
        unsentDropped_ = false;
        return;
    }
    if (unsentDropped_)
        return;
    unsentDropped_ = true;
    ::PurgeComm(asHandle(handle_), PURGE_TXABORT | PURGE_TXCLEAR);
    lineFreeAt_ = Clock::now();
}

void Win32SerialDevice::purge() {
    if (handle_ == nullptr)
        return;
    dropUnsentOnCancel();
    // A write counts as done once its bytes have left: what was written goes
    // out first, then unread input is dropped.
    drainOutput();
    ::PurgeComm(asHandle(handle_), PURGE_RXABORT | PURGE_RXCLEAR);
    clearLineError();
}

void Win32SerialDevice::close() {
    if (handle_ == nullptr)
        return;
    ::CloseHandle(asHandle(handle_));
    ::CloseHandle(asHandle(readEvent_));
    ::CloseHandle(asHandle(writeEvent_));
    handle_ = readEvent_ = writeEvent_ = nullptr;
    releasePort(name_);
    name_.clear();
}

} // namespace cf
