// The compressed body of the device configuration file (.qcf).
//
// A .qcf file is the name of the configuration XML's root element, the
// character "0" and one gzip member holding the XML text with LF line ends.
// CTemplateEngine::PackConfigFile and UnpackConfigFile convert between it and
// the XML text file (CR LF line ends) on the PC.
#pragma once

#include <string>

#include "afxstr.h"

struct gzFile_s;

class CCompressedFile {
public:
    enum { MODE_CLOSED = 0, MODE_WRITE = 1, MODE_READ = 2 };

    CCompressedFile() : m_nMode(MODE_CLOSED), m_nLevel(-1), m_nStrategy(0) {}
    virtual ~CCompressedFile() {}

    virtual bool SetMode(int mode) {
        m_nMode = mode;
        return true;
    }
    virtual bool Close() = 0;
    virtual bool IsOpen() = 0;
    virtual bool Write(const void* bytes, int length) = 0;
    virtual bool WriteString(LPCTSTR text) = 0;
    virtual int Read(void* buffer, int length) = 0;
    virtual bool ReadAll(std::string& bytes) = 0;
    virtual int ApplyParams() = 0;

protected:
    int m_nMode;
    int m_nLevel;     // -1: the library's default
    int m_nStrategy;  // 0: the library's default
};

class CGzipFile : public CCompressedFile {
public:
    CGzipFile() : m_hFile(nullptr), m_nDiskLength(0) {}
    ~CGzipFile() override;
    CGzipFile(const CGzipFile&) = delete;
    CGzipFile& operator=(const CGzipFile&) = delete;

    // Mode MODE_WRITE creates the file, MODE_READ opens an existing one.
    bool Open(LPCTSTR path, int mode);
    // True when the library closed the file without error; after reading
    // this also means the stream ended cleanly.
    bool Close() override;
    bool IsOpen() override { return m_hFile != nullptr; }
    bool Write(const void* bytes, int length) override;
    bool WriteString(LPCTSTR text) override;
    // Bytes read, 0 at the end, -1 on error.
    int Read(void* buffer, int length) override;
    // The whole uncompressed content; false on a read error, when empty or
    // when it grows past the limit of a device configuration.
    bool ReadAll(std::string& bytes) override;
    bool ReadAllText(CString& text);
    int ApplyParams() override;

private:
    gzFile_s* m_hFile;
    long m_nDiskLength;  // taken when opened for reading
};

// The uncompressed content of gzip bytes as CGzipFile reads them from a file:
// members one after another, other bytes after a member ignored. False for
// bytes that do not begin with the gzip magic, on a damaged or cut member,
// when empty, or past the limit of a device configuration.
bool GunzipBytes(const char* bytes, size_t length, std::string& text);
