/*
 * Collects lines either in a caller's string or in a buffer that goes to the file once it reaches
 * 64 KB, with the rest written on closing. A failed seek or write sets a flag that stops further
 * entries until Close reports it and resets the object for reuse.
 */
#include "FlatFileWriter.h"

#include <cstring>

namespace {

const size_t kFlushBytes = 64 * 1024;

}  // namespace

bool CFlatFileWriter::Open(LPCTSTR path, int mode) {
    const char* how = nullptr;
    if (mode == MODE_UPDATE) how = "rb+";
    else if (mode == MODE_CREATE) how = "wb+";
    if (!how || !path) return false;
    Close();
    m_pFile = std::fopen(path, how);
    // After a failed seek the file stays open and the result is still true; AppendEntry and Close
    // then return false.
    if (m_pFile && std::fseek(m_pFile, 0, SEEK_END) != 0) m_bFailed = true;
    return m_pFile != nullptr;
}

void CFlatFileWriter::OpenText(std::string* text) {
    Close();
    m_pText = text;
    if (m_pText) m_pText->clear();
}

bool CFlatFileWriter::AppendEntry(LPCTSTR key, LPCTSTR value) {
    if (!IsOpen() || m_bFailed) return false;
    std::string& out = m_pText ? *m_pText : m_buffer;
    const char* text = value ? value : "";
    out.append(key ? key : "");
    out += '=';
    out.append(text, std::strcspn(text, "\r\n"));
    out.append("\r\n", 2);
    return m_pText || m_buffer.size() < kFlushBytes || Flush();
}

bool CFlatFileWriter::Flush() {
    if (!m_pFile || m_bFailed) return !m_bFailed;
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pFile) != m_buffer.size())
        m_bFailed = true;
    m_buffer.clear();
    return !m_bFailed;
}

bool CFlatFileWriter::Close() {
    // Flush comes first because it needs the open file and the failure flag, both reset below.
    bool ok = Flush();
    if (m_pFile && std::fclose(m_pFile) != 0) ok = false;
    m_pFile = nullptr;
    m_pText = nullptr;
    m_buffer.clear();
    m_bFailed = false;
    return ok;
}
