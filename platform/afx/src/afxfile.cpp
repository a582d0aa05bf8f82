/*
 * Wraps C streams as file objects whose failures become CFileException. Opening turns the
 * framework's flags into an fopen mode and reports failure by return value and an optional
 * exception object, while reading, writing, flushing and closing throw. The I/O methods clear
 * errno before the C call so that ThrowLastError can tell a reported cause from a missing one.
 * CStdioFile adds line-end translation on top of the binary stream, and its text methods share the
 * translation in GetChar and Write. Close explicitly to learn of late write errors, as the
 * destructor drops them.
 */
#include "afxfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ErrnoCause {
    int error;
    int cause;
};

// Maps errno values to causes; OsErrorToException returns generic for a value not listed.
const ErrnoCause kErrnoCauses[] = {
    {ENOENT, CFileException::fileNotFound},
    {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},
    {EINVAL, CFileException::badPath},
    {EACCES, CFileException::accessDenied},
    {EPERM, CFileException::accessDenied},
    {EISDIR, CFileException::accessDenied},
    {EMFILE, CFileException::tooManyOpenFiles},
    {ENOSPC, CFileException::diskFull},
    {EIO, CFileException::hardIO},
};

// The texts of the file errors; "%s" is the file's name.
struct CauseText {
    int cause;
    const char* text;
};

const CauseText kCauseTexts[] = {
    {CFileException::fileNotFound, "The file \"%s\" was not found."},
    {CFileException::badPath, "The path of the file \"%s\" is not valid."},
    {CFileException::accessDenied, "Access to the file \"%s\" was denied."},
    {CFileException::tooManyOpenFiles, "The file \"%s\" could not be opened: too many files are open."},
    {CFileException::sharingViolation, "The file \"%s\" is in use."},
    {CFileException::diskFull, "The file \"%s\" could not be written: the disk is full."},
    {CFileException::endOfFile, "The file \"%s\" ended unexpectedly."},
    {CFileException::hardIO, "The file \"%s\" could not be read or written."},
};
const char kOtherCauseText[] = "An error occurred while accessing the file \"%s\".";

// Opens the stream for the framework's flags, always in binary: text mode is
// done by CStdioFile itself.
FILE* OpenForFlags(LPCTSTR fileName, UINT flags) {
    const UINT access = flags & 3;
    // Reading comes first, so modeCreate has no effect on a file opened only for reading.
    if (access == CFile::modeRead) return std::fopen(fileName, "rb");
    if (access != CFile::modeWrite && access != CFile::modeReadWrite) {
        // OpenStream reads errno after a failure, and this value becomes badPath through the
        // table.
        errno = EINVAL;
        return nullptr;
    }
    // Without modeCreate the file must exist: "r+b" neither creates nor empties it. It also needs
    // read permission, even for modeWrite.
    if (!(flags & CFile::modeCreate)) return std::fopen(fileName, "r+b");
    if (!(flags & CFile::modeNoTruncate)) return std::fopen(fileName, "w+b");
    // Created when missing, kept when present.
    FILE* file = std::fopen(fileName, "r+b");
    // Only a missing file is created; after another error, such as denied access, "w+b" could
    // empty an existing file.
    if (!file && errno == ENOENT) file = std::fopen(fileName, "w+b");
    return file;
}

}  // namespace

int CFileException::OsErrorToException(LONG osError) {
    for (const ErrnoCause& entry : kErrnoCauses)
        if (entry.error == osError) return entry.cause;
    return generic;
}

BOOL CFileException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) {
    if (helpContext) *helpContext = 0;
    if (!error || maxError == 0) return FALSE;
    const char* format = kOtherCauseText;
    for (const CauseText& entry : kCauseTexts)
        if (entry.cause == m_cause) format = entry.text;
    // snprintf cuts the message to maxError and still ends it with a NUL.
    std::snprintf(error, maxError, format, m_strFileName.IsEmpty() ? "(unnamed)" : m_strFileName.GetString());
    return TRUE;
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
    // Thrown as a pointer, so handlers must catch CFileException*.
    throw new CFileException(cause, osError, fileName);
}

CFile::CFile() : m_pFile(nullptr) {}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* pError) {
    return OpenStream(fileName, openFlags & ~static_cast<UINT>(typeText), pError);
}

BOOL CFile::OpenStream(LPCTSTR fileName, UINT openFlags, CFileException* pError) {
    // A file still open in this object is closed first, even if the new name turns out to be
    // invalid.
    Abort();
    if (!fileName || !*fileName) {
        if (pError) *pError = CFileException(CFileException::badPath, -1, fileName);
        return FALSE;
    }
    // If fopen fails without setting errno, the 0 yields the generic cause instead of a stale
    // error.
    errno = 0;
    m_pFile = OpenForFlags(fileName, openFlags);
    if (!m_pFile) {
        if (pError) {
            LONG error = errno;
            *pError = CFileException(CFileException::OsErrorToException(error), error, fileName);
        }
        return FALSE;
    }
    m_strFileName = fileName;
    return TRUE;
}

void CFile::ThrowLastError(int fallbackCause) const {
    LONG error = errno;
    // Relies on the caller having cleared errno before the failing call; the fallback serves when
    // the library set nothing.
    int cause = error ? CFileException::OsErrorToException(error) : fallbackCause;
    AfxThrowFileException(cause, error, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!m_pFile) AfxThrowFileException(CFileException::invalidFile);
    if (count == 0) return 0;
    errno = 0;
    size_t got = std::fread(buffer, 1, count, m_pFile);
    // A short count alone is just the end of the file and is returned; only a stream error throws.
    if (got < count && std::ferror(m_pFile)) ThrowLastError(CFileException::hardIO);
    return static_cast<UINT>(got);
}

void CFile::Write(const void* buffer, UINT count) {
    if (!m_pFile) AfxThrowFileException(CFileException::invalidFile);
    if (count == 0) return;
    errno = 0;
    if (std::fwrite(buffer, 1, count, m_pFile) != count) ThrowLastError(CFileException::diskFull);
}

void CFile::Flush() {
    if (!m_pFile) return;
    errno = 0;
    if (std::fflush(m_pFile) != 0) ThrowLastError(CFileException::diskFull);
}

void CFile::Close() {
    if (!m_pFile) return;
    FILE* file = m_pFile;
    // Cleared before fclose, which gives up the stream even when it fails. If this method throws,
    // the destructor then finds nothing to close a second time.
    m_pFile = nullptr;
    errno = 0;
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(file) != 0) ThrowLastError(CFileException::diskFull);
}

void CFile::Abort() {
    if (!m_pFile) return;
    // The result is ignored: this runs in the destructor and before a new open, where nothing is
    // to be thrown.
    std::fclose(m_pFile);
    m_pFile = nullptr;
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* pError) {
    // Text is the default; only typeBinary turns the translation off.
    m_bText = (openFlags & typeBinary) == 0;
    return OpenStream(fileName, openFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

int CStdioFile::GetChar() {
    int c = std::fgetc(m_pFile);
    // In text mode "\r\n" becomes "\n". A CR followed by something else stays, and the byte read
    // ahead is pushed back for the next call. The stream must be open.
    if (c == '\r' && m_bText) {
        int next = std::fgetc(m_pFile);
        if (next == '\n') return next;
        if (next != EOF) std::ungetc(next, m_pFile);
    }
    return c;
}

UINT CStdioFile::Read(void* buffer, UINT count) {
    if (!m_bText) return CFile::Read(buffer, count);
    if (!m_pFile) AfxThrowFileException(CFileException::invalidFile);
    char* out = static_cast<char*>(buffer);
    UINT got = 0;
    errno = 0;
    // Counts bytes after translation: "a\r\nb" fills three bytes of the buffer, though four are
    // read from the file.
    while (got < count) {
        int c = GetChar();
        if (c == EOF) break;
        out[got++] = static_cast<char>(c);
    }
    if (std::ferror(m_pFile)) ThrowLastError(CFileException::hardIO);
    return got;
}

void CStdioFile::Write(const void* buffer, UINT count) {
    if (!m_bText) {
        CFile::Write(buffer, count);
        return;
    }
    const char* bytes = static_cast<const char*>(buffer);
    UINT start = 0;
    for (UINT i = 0; i < count; ++i) {
        // Writes the stretch before each newline, then "\r\n": "a\nb" goes out as "a", "\r\n",
        // "b". Empty stretches are passed on too and write nothing.
        if (bytes[i] != '\n') continue;
        CFile::Write(bytes + start, i - start);
        CFile::Write("\r\n", 2);
        start = i + 1;
    }
    CFile::Write(bytes + start, count - start);
}

BOOL CStdioFile::ReadString(CString& line) {
    if (!m_pFile) AfxThrowFileException(CFileException::invalidFile);
    std::string text;
    errno = 0;
    int c = EOF;
    while ((c = GetChar()) != EOF && c != '\n') text += static_cast<char>(c);
    if (std::ferror(m_pFile)) ThrowLastError(CFileException::hardIO);
    line = CString(text.c_str(), static_cast<int>(text.size()));
    // An empty line gives TRUE with an empty text, and so does a last line without a newline, with
    // its text. FALSE means that nothing was left to read.
    return c == '\n' || !text.empty();
}

void CStdioFile::WriteString(LPCTSTR text) {
    if (!text) return;
    Write(text, static_cast<UINT>(std::strlen(text)));
}
