// Reachability of a device by ICMP echo.
#pragma once

#include <winsock2.h>

#include "afxstr.h"

// The socket behind CPing: the system's raw ICMP socket, or what a test puts
// in its place.
class CEchoSocket {
public:
    virtual ~CEchoSocket() {}
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // The host's first IPv4 address.
    virtual bool Resolve(LPCTSTR host, in_addr& address) = 0;
    virtual bool SendTo(const BYTE* data, int length, const in_addr& to) = 0;
    // 1 readable, 0 time-out, -1 error.
    virtual int WaitReadable(DWORD milliseconds) = 0;
    // Bytes of one datagram (IPv4 header first), -1 on error.
    virtual int ReceiveFrom(BYTE* buffer, int size, in_addr& from) = 0;
    virtual void Pause(DWORD milliseconds) = 0;
};

class CRawEchoSocket : public CEchoSocket {
public:
    ~CRawEchoSocket() override { Close(); }
    bool Open() override;
    void Close() override;
    bool Resolve(LPCTSTR host, in_addr& address) override;
    bool SendTo(const BYTE* data, int length, const in_addr& to) override;
    int WaitReadable(DWORD milliseconds) override;
    int ReceiveFrom(BYTE* buffer, int size, in_addr& from) override;
    void Pause(DWORD milliseconds) override;

private:
    SOCKET m_socket = INVALID_SOCKET;
};

// Null restores the system's raw socket; returns the previous one (null for
// the system's).
CEchoSocket* SetEchoSocket(CEchoSocket* socket);

// The echo request: type 8, code 0, checksum, identifier, sequence, a zero
// byte, the tick count and the bytes 32 to 63.
const int kEchoRequestLength = 45;
const int kEchoReplyBufferSize = 321;
const DWORD kEchoWaitMs = 1000;
const DWORD kEchoAnsweredPauseMs = 500;

// RFC 1071 checksum, as stored in memory order.
WORD InternetChecksum(const BYTE* data, int length);

class CPing {
public:
    // Sends count echo requests to host; true when any was answered by an
    // echo reply from host. An empty host is not reachable.
    BOOL Ping(unsigned count, const CString& host, DWORD value = 0);

private:
    DWORD m_dwValue = 0;
};
