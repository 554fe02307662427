/*
 * Windows file-system layer under the safe-write and stream code. UTF-8 paths are widened, files
 * are opened as Win32 handles, and each handle is handed on as a C runtime descriptor for the
 * shared write, read, commit and close calls. Reserved device names and "\\.\" paths are classed
 * as Other before any open. Handles are checked to be disk files after opening. Renames use
 * MoveFileExW with write-through, which leaves copyMode and syncDirectory empty. namesIn,
 * processId and processGone serve the cleanup of temporaries left by a killed save.
 */
#include "core/base/file_system.h"

#include "core/base/platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace cf::fsys {

namespace {

// The largest piece one C runtime call moves (its count is an int).
constexpr std::size_t kMaxPiece = 1u << 30;

bool startsWith(std::wstring_view s, std::wstring_view head) {
    return s.size() >= head.size() && s.substr(0, head.size()) == head;
}

// NUL, CON, COM1 and the other reserved names (in any folder, with any
// extension) and "\\.\" paths name devices, not files. The system's own
// path expansion says which: it turns them into "\\.\NAME".
bool namesDevice(const std::wstring& path) {
    if (startsWith(path, L"\\\\.\\") || startsWith(path, L"//./"))
        return true;
    // The first call, with no buffer, returns the size needed including the terminating NUL.
    const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return false;
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    // A failed call, or a result that no longer fits the buffer, counts as no device. On success
    // got excludes the NUL, which the resize drops.
    if (got == 0 || got >= n)
        return false;
    full.resize(got);
    return startsWith(full, L"\\\\.\\");
}

// A handle as a C runtime descriptor; the handle is closed when that fails.
int descriptorOf(HANDLE h, int flags) {
    // _O_BINARY stops the runtime from translating line ends in the bytes. On success the
    // descriptor owns the handle, and _close closes both.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(h);
    return fd;
}

bool isDiskFile(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    // Pipes, consoles and character devices fail the type test. The attribute test turns away
    // directories.
    return ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// A "\\?\" path (what a link resolves to) takes no '/'.
char separator() {
    return '\\';
}

PathInfo pathInfo(const std::string& path) {
    PathInfo info;
    const std::wstring wide = wideFromUtf8(path);
    // A path that is empty or not valid UTF-8 widens to an empty string and keeps the default
    // PathInfo.
    if (wide.empty())
        return info;
    if (namesDevice(wide)) {
        info.kind = PathKind::Other;
        return info;
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Any failure to read the attributes leaves the default info, not only a missing file.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return info;
    info.kind = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0
                    ? PathKind::Other
                    : PathKind::Regular;
    // Only the read-only attribute decides writability. Access lists are not consulted.
    info.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    return info;
}

bool isPlainFile(const std::string& path) {
    const std::wstring wide = wideFromUtf8(path);
    // A reparse point, such as a link or junction, is not a plain file, so removeStaleTemporaries
    // never deletes through one.
    if (wide.empty() || namesDevice(wide))
        return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

std::string linkTarget(const std::string& path) {
    const std::wstring wide = wideFromUtf8(path);
    if (wide.empty() || namesDevice(wide))
        return path;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Only reparse points are resolved. Any other path, or one whose attributes cannot be read,
    // comes back unchanged, so a missing target is created under that name.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    // FILE_FLAG_BACKUP_SEMANTICS lets the handle open a directory as well. The open follows the
    // link, so the final path is that of the file it points to.
    const HANDLE h = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, target.data(), static_cast<DWORD>(target.size()), 0);
    // When the buffer is too small, the call returns the size needed including the NUL. The retry
    // with that size returns the length without it.
    if (n >= target.size()) {
        target.resize(n);
        n = ::GetFinalPathNameByHandleW(h, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    ::CloseHandle(h);
    // The resolved path has the "\\?\" form, which is why separator() gives a backslash.
    if (n == 0 || n >= target.size())
        return path;
    target.resize(n);
    return utf8FromWide(target);
}

int createNewFile(const std::string& path, bool& exists) {
    exists = false;
    const std::wstring wide = wideFromUtf8(path);
    if (wide.empty())
        return -1;
    // CREATE_NEW fails when the name is taken. That sets exists, and createTemporary then tries
    // the next serial; any other failure makes it give up. Share mode 0 keeps others from opening
    // the temporary while it is written.
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return -1;
    }
    return descriptorOf(h, _O_WRONLY);
}

int openStreamFile(const std::string& path) {
    // Devices are refused before CreateFileW, which could otherwise open them and wait on them.
    if (pathInfo(path).kind == PathKind::Other)
        return -1;
    // OPEN_ALWAYS creates the file or opens the existing one. SetEndOfFile at position 0 then
    // empties it.
    const HANDLE h = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    // The handle is checked too, for anything that pathInfo did not class as Other but is no disk
    // file.
    if (!isDiskFile(h) || !::SetEndOfFile(h)) {
        ::CloseHandle(h);
        return -1;
    }
    return descriptorOf(h, _O_WRONLY);
}

OpenForRead openForReading(const std::string& path, int& fd, std::uint64_t& size) {
    fd = -1;
    const PathInfo info = pathInfo(path);
    if (info.kind == PathKind::Missing)
        return OpenForRead::CannotOpen;
    if (info.kind == PathKind::Other)
        return OpenForRead::NotRegular;
    const HANDLE h = ::CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return OpenForRead::CannotOpen;
    LARGE_INTEGER length{};
    // A negative length is treated like a file that is not regular.
    if (!isDiskFile(h) || !::GetFileSizeEx(h, &length) || length.QuadPart < 0) {
        ::CloseHandle(h);
        return OpenForRead::NotRegular;
    }
    // descriptorOf has already closed the handle when this fails.
    fd = descriptorOf(h, _O_RDONLY);
    if (fd < 0)
        return OpenForRead::CannotOpen;
    size = static_cast<std::uint64_t>(length.QuadPart);
    return OpenForRead::Ok;
}

long writeSome(int fd, const void* data, std::size_t size) {
    // Counts above kMaxPiece are cut to one piece, and writeWholly's loop writes the rest. The
    // bound keeps the count within the int the runtime takes and returns.
    return ::_write(fd, data, static_cast<unsigned>(std::min(size, kMaxPiece)));
}

long readSome(int fd, void* data, std::size_t size) {
    return ::_read(fd, data, static_cast<unsigned>(std::min(size, kMaxPiece)));
}

// A replacement takes the attributes of a new file; the permissions of the
// folder apply to it as to any file made there.
void copyMode(int, const PathInfo&) {}

bool syncFile(int fd) {
    // _commit flushes the file to disk. writeFileSafely fails the save when it returns non-zero.
    return ::_commit(fd) == 0;
}

bool closeFile(int fd) {
    return ::_close(fd) == 0;
}

// Failures are ignored, because callers use this only to clean up.
void removeFile(const std::string& path) {
    ::DeleteFileW(wideFromUtf8(path).c_str());
}

BackupKept keepBackup(const std::string& target, const std::string& backup) {
    const std::wstring from = wideFromUtf8(target);
    const std::wstring to = wideFromUtf8(backup);
    // A hard link keeps the previous file under the backup name while the target name stays in
    // place. If the replace then fails, nothing has to be moved back.
    if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return BackupKept::Linked;
    const DWORD error = ::GetLastError();
    // An existing backup stays as it is. Any other link failure, for instance a file system
    // without hard links, falls back to a move. writeFileSafely moves a Moved backup back when the
    // replace fails.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return BackupKept::No;
    // Without MOVEFILE_REPLACE_EXISTING an existing backup is never replaced.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? BackupKept::Moved
                                                                           : BackupKept::No;
}

// One rename puts the temporary in place of the target, and write-through waits until that is on
// disk.
bool replaceFile(const std::string& from, const std::string& to) {
    return ::MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// MOVEFILE_WRITE_THROUGH has already waited for the rename to reach the disk.
void syncDirectory(const std::string&) {}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::wstring pattern = wideFromUtf8(dir);
    if (pattern.empty())
        return names;
    // A folder that already ends in either separator gets none added before the "*" pattern.
    if (pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    // FindExInfoBasic skips the short alternate names, which the name matching does not use.
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = utf8FromWide(entry.cFileName);
        // A name that fails conversion comes back empty and is skipped, along with the folder's
        // own "." and "..".
        if (!name.empty() && name != "." && name != "..")
            names.push_back(name);
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return names;
}

long processId() {
    return static_cast<long>(::GetCurrentProcessId());
}

bool processGone(long pid) {
    // Ids of zero or below belong to no process, so temporaries naming them count as stale.
    if (pid <= 0)
        return true;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Only an invalid id counts as gone. A refused open, such as access denied for another user's
    // process, counts as still running.
    if (process == nullptr)
        return ::GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    DWORD code = 0;
    // A process that has exited can still be opened while handles to it remain, and its exit code
    // shows it has ended. A process whose exit code equals STILL_ACTIVE counts as running.
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return !running;
}

} // namespace cf::fsys

namespace cf {

// Windows has no file-size signal: a write over a quota fails as a full disk does.
void ignoreFileSizeSignal() {}

} // namespace cf
