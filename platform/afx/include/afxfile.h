// Files of the framework: CFile (binary) and CStdioFile (buffered, text or
// binary). Portable over the C library's streams.
//
// Text mode behaves alike on every platform: ReadString and Read take CR LF
// as a line end and give "\n", Write and WriteString store "\n" as CR LF.
#pragma once

#include <cstdio>

#include "afxobj.h"
#include "afxstr.h"

class CFileException : public CException {
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    // The cause of a C library error number.
    static int OsErrorToException(LONG osError);
    // A text of the cause naming the file.
    BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

class CFile : public CObject {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };

    CFile();
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened; pError then tells why.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* pError = nullptr);
    // Bytes read, 0 at the end; a read error throws CFileException*.
    virtual UINT Read(void* buffer, UINT count);
    // Writes every byte or throws CFileException*.
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    // Closes the file; an error of the final write throws CFileException*.
    virtual void Close();
    // Closes the file without reporting errors.
    virtual void Abort();
    virtual CString GetFilePath() const { return m_strFileName; }

protected:
    BOOL OpenStream(LPCTSTR fileName, UINT openFlags, CFileException* pError);
    [[noreturn]] void ThrowLastError(int fallbackCause) const;

    FILE* m_pFile;
    CString m_strFileName;
};

class CStdioFile : public CFile {
public:
    CStdioFile() : m_bText(true) {}

    // Text mode unless typeBinary is given.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* pError = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;

    // The next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& line);
    // Writes the text as it stands (no line end is added).
    virtual void WriteString(LPCTSTR text);

private:
    int GetChar();

    bool m_bText;
};
