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
    const char* parts[] = {key ? key : "", "=", value ? value : "", "\r\n"};
    for (const char* part : parts) {
        size_t length = std::strlen(part);
        if (length && std::fwrite(part, 1, length, m_pFile) != length) return false;
    }
    return std::fflush(m_pFile) == 0;
}

void CFlatFileWriter::Close() {
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}
