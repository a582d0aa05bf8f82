// Writer of the flat "key=value" file of a device configuration export.
#pragma once

#include <cstdio>

#include "afxstr.h"

class CFlatFileWriter {
public:
    enum { MODE_UPDATE = 0, MODE_CREATE = 1 };

    CFlatFileWriter() : m_pFile(nullptr) {}
    ~CFlatFileWriter() { Close(); }
    CFlatFileWriter(const CFlatFileWriter&) = delete;
    CFlatFileWriter& operator=(const CFlatFileWriter&) = delete;

    // MODE_UPDATE opens an existing file for update, MODE_CREATE creates or
    // empties it; any other mode fails.
    bool Open(LPCTSTR path, int mode);
    // Appends "key=value" and CR LF at the end of the file. A value is
    // written up to its first line break: one entry is one line.
    bool AppendEntry(LPCTSTR key, LPCTSTR value);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

private:
    FILE* m_pFile;
};
