#include "EngineFiles.h"

#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool WriteFileBytes(LPCTSTR path, const std::string& bytes) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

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
