#include "EngineFiles.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32

namespace {

// The whole file through one handle: the C library's streams cost the
// system more calls per file.
bool WriteAll(HANDLE file, const char* bytes, size_t length) {
    while (length > 0) {
        const DWORD chunk = length > (1u << 30) ? (1u << 30) : static_cast<DWORD>(length);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written != chunk) return false;
        bytes += chunk;
        length -= chunk;
    }
    return true;
}

// A file made for writing: created new where none is there, else the
// existing one emptied. Emptying a file (what CREATE_ALWAYS does even to a
// file it has just created, under Wine) makes some file systems (ext4) write
// its blocks out as it closes; a new one is spared that.
HANDLE CreateForWriting(LPCTSTR path, DWORD access, DWORD share, DWORD flags) {
    HANDLE file = CreateFileA(path, access, share, nullptr, CREATE_NEW, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) file = CreateFileA(path, access, share, nullptr, CREATE_ALWAYS, flags, nullptr);
    return file;
}

}  // namespace

bool ReadFileBytes(LPCTSTR path, std::string& bytes) {
    bytes.clear();
    if (!path) return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && static_cast<unsigned long long>(size.QuadPart) < (1ull << 31))
        bytes.reserve(static_cast<size_t>(size.QuadPart));
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

bool WriteFileBytes(LPCTSTR path, const char* bytes, size_t length) {
    if (!path) return false;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteAll(file, bytes, length);
    if (!CloseHandle(file)) ok = false;
    return ok;
}

bool WriteFileAndRemove(LPCTSTR path, const char* bytes, size_t length) {
    if (!path) return false;
    // Closing the handle removes the file: no second open by name.
    HANDLE file = CreateForWriting(path, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool ok = WriteAll(file, bytes, length);
    CloseHandle(file);
    return ok;
}

#else

bool ReadFileBytes(LPCTSTR path, std::string& bytes) {
    bytes.clear();
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool WriteFileBytes(LPCTSTR path, const char* bytes, size_t length) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = length == 0 || std::fwrite(bytes, 1, length, file) == length;
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

bool WriteFileAndRemove(LPCTSTR path, const char* bytes, size_t length) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = length == 0 || std::fwrite(bytes, 1, length, file) == length;
    if (std::fclose(file) != 0) ok = false;
    std::remove(path);
    return ok;
}

#endif

bool WriteFileBytes(LPCTSTR path, const std::string& bytes) { return WriteFileBytes(path, bytes.data(), bytes.size()); }

bool FileExists(LPCTSTR path) {
    struct stat info;
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

const char kBackupSuffix[] = "__old.tmp";
const size_t kMaxPathChars = 259;  // MAX_PATH without the NUL

}  // namespace

bool RemoveFileIfPresent(LPCTSTR path) {
    if (!path) return true;
    if (std::remove(path) == 0) return true;
    return !FileExists(path) && errno == ENOENT;
}

bool PathFits(LPCTSTR path) { return path && std::strlen(path) + sizeof kBackupSuffix - 1 <= kMaxPathChars; }

bool MoveTempFileIntoPlace(LPCTSTR tempPath, LPCTSTR targetPath) {
#ifdef _WIN32
    // One step where the system replaces the file itself.
    if (MoveFileExA(tempPath, targetPath, MOVEFILE_REPLACE_EXISTING)) return true;
#endif
    if (std::rename(tempPath, targetPath) == 0) return true;
    if (!FileExists(targetPath)) return false;
    // The C library of Windows does not rename over an existing file: set the
    // old one aside first and put it back if the new one cannot take its place.
    CString backup = CString(targetPath) + kBackupSuffix;
    RemoveFileIfPresent(backup);
    if (std::rename(targetPath, backup) != 0) return false;
    if (std::rename(tempPath, targetPath) != 0) {
        std::rename(backup, targetPath);
        return false;
    }
    std::remove(backup);
    return true;
}

#ifdef _WIN32

namespace {

// The rename record of SetFileInformationByHandle (class 3, FileRenameInfo).
struct RenameRecord {
    BOOL replaceIfExists;
    HANDLE rootDirectory;
    DWORD fileNameLength;  // bytes, without the terminator
    WCHAR fileName[1];
};
const int kFileRenameInfoClass = 3;
typedef BOOL(WINAPI* SetFileInformationFn)(HANDLE, int, LPVOID, DWORD);

// Present from Windows Vista on; earlier systems rename by name.
SetFileInformationFn SetFileInformation() {
    static const SetFileInformationFn function = reinterpret_cast<SetFileInformationFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetFileInformationByHandle")));
    return function;
}

// Renames the file open for writing (with delete access) over the target:
// one call on the open handle instead of opening the file again by name.
bool RenameOpenFile(HANDLE file, LPCTSTR targetPath) {
    const SetFileInformationFn setInformation = SetFileInformation();
    if (!setInformation) return false;
    const int length = MultiByteToWideChar(CP_ACP, 0, targetPath, -1, nullptr, 0);
    if (length <= 1) return false;
    std::vector<char> buffer(sizeof(RenameRecord) + static_cast<size_t>(length) * sizeof(WCHAR));
    RenameRecord* record = reinterpret_cast<RenameRecord*>(buffer.data());
    record->replaceIfExists = TRUE;
    record->rootDirectory = nullptr;
    record->fileNameLength = static_cast<DWORD>((length - 1) * sizeof(WCHAR));
    if (!MultiByteToWideChar(CP_ACP, 0, targetPath, -1, record->fileName, length)) return false;
    return setInformation(file, kFileRenameInfoClass, record, static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

bool WriteFileReplacing(LPCTSTR targetPath, LPCTSTR tempPath, const std::string& bytes) {
    if (!targetPath || !tempPath) return false;
    HANDLE file = CreateForWriting(tempPath, GENERIC_WRITE | DELETE, 0, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(file, bytes.data(), bytes.size());
    const bool renamed = written && RenameOpenFile(file, targetPath);
    if (!CloseHandle(file)) written = false;
    if (renamed) return true;
    // Where the open file cannot be renamed, the rename by name and its
    // fallbacks decide.
    if (written && MoveTempFileIntoPlace(tempPath, targetPath)) return true;
    RemoveFileIfPresent(tempPath);
    return false;
}

#else

bool WriteFileReplacing(LPCTSTR targetPath, LPCTSTR tempPath, const std::string& bytes) {
    if (!targetPath || !tempPath) return false;
    if (WriteFileBytes(tempPath, bytes) && MoveTempFileIntoPlace(tempPath, targetPath)) return true;
    RemoveFileIfPresent(tempPath);
    return false;
}

#endif

// The lines of a text file without their line ends.
bool ReadTextLines(LPCTSTR path, CStringArray& lines) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        lines.Add(CString(bytes.data() + start, static_cast<int>(length)));
        start = end + 1;
    }
    return true;
}
