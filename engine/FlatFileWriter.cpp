#include "FlatFileWriter.h"

#include <cstring>

bool CFlatFileWriter::Open(LPCTSTR path, int mode) {
    const char* how = nullptr;
    if (mode == MODE_UPDATE) how = "rb+";
    else if (mode == MODE_CREATE) how = "wb+";
    if (!how || !path) return false;
    Close();
    m_pFile = std::fopen(path, how);
    return m_pFile != nullptr;
}

bool CFlatFileWriter::AppendEntry(LPCTSTR key, LPCTSTR value) {
    if (!m_pFile) return false;
    if (std::fseek(m_pFile, 0, SEEK_END) != 0) return false;
    const char* text = value ? value : "";
    struct Part {
        const char* bytes;
        size_t length;
    };
    const Part parts[] = {{key ? key : "", std::strlen(key ? key : "")},
                          {"=", 1},
                          {text, std::strcspn(text, "\r\n")},
                          {"\r\n", 2}};
    for (const Part& part : parts) {
        if (part.length && std::fwrite(part.bytes, 1, part.length, m_pFile) != part.length) return false;
    }
    return std::fflush(m_pFile) == 0;
}

void CFlatFileWriter::Close() {
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}
