// Writer of the flat "key=value" file of a device configuration export.
#pragma once

#include <cstdio>
#include <string>

#include "afxstr.h"

class CFlatFileWriter {
public:
    enum { MODE_UPDATE = 0, MODE_CREATE = 1 };

    CFlatFileWriter() : m_pFile(nullptr), m_pText(nullptr), m_bFailed(false) {}
    ~CFlatFileWriter() { Close(); }
    CFlatFileWriter(const CFlatFileWriter&) = delete;
    CFlatFileWriter& operator=(const CFlatFileWriter&) = delete;

    // MODE_UPDATE opens an existing file for update, MODE_CREATE creates or
    // empties it; any other mode fails.
    bool Open(LPCTSTR path, int mode);
    // The lines go to the text instead of a file (the text is emptied first).
    void OpenText(std::string* text);
    // Appends "key=value" and CR LF at the end. A value is written up to its
    // first line break: one entry is one line. The lines of a file are
    // buffered: they are all in the file once it is closed.
    bool AppendEntry(LPCTSTR key, LPCTSTR value);
    // False when a buffered line could not be written.
    bool Close();
    bool IsOpen() const { return m_pFile != nullptr || m_pText != nullptr; }

private:
    bool Flush();

    FILE* m_pFile;
    std::string* m_pText;
    std::string m_buffer;  // lines not yet in the file
    bool m_bFailed;
};
