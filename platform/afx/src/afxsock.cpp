/*
 * Starts Winsock once per process, on first request, and cleans it up when static objects are
 * destroyed.
 */
#include "afxsock.h"

#include <cstring>

namespace {

class CSocketSupport {
public:
    ~CSocketSupport() {
        if (m_bStarted) WSACleanup();
    }
    BOOL Start(WSADATA* data) {
        // A failed start is tried again at the next call; a later success costs no second
        // WSAStartup.
        if (!m_bStarted) m_bStarted = WSAStartup(MAKEWORD(2, 0), &m_data) == 0;
        if (m_bStarted && data) std::memcpy(data, &m_data, sizeof m_data);
        return m_bStarted ? TRUE : FALSE;
    }

private:
    bool m_bStarted = false;
    WSADATA m_data;
};

CSocketSupport g_socketSupport;

}  // namespace

BOOL AfxSocketInit(WSADATA* data) { return g_socketSupport.Start(data); }
