// kvTftp.dll: a TFTP server that receives the files a device writes into one
// folder of the PC. Everything runs in the message loop of the thread that
// called Run, through a hidden window of the server's own.
#pragma once

#include "afxstr.h"

#ifdef KVTFTP_BUILD
#define KVTFTP_API __declspec(dllexport)
#else
#define KVTFTP_API __declspec(dllimport)
#endif

class CWnd;

// What the progress callback hears.
enum KvTFTPEvent {
    KVTFTP_WRITE_REQUEST = 1,  // a peer asks to write a file; the flag refuses it
    KVTFTP_TRANSFER_END = 2,   // the file landed whole
    KVTFTP_TRANSFER_FAILED = 3,  // broken, timed out or stopped: the old file stands
};

struct KvTFTPMsg {
    int event;              // KvTFTPEvent
    char peerAddress[16];   // dotted IPv4 text
    unsigned short peerPort;
    char fileName[256];     // as the peer named it
    unsigned long bytes;    // received so far
};

// On a write request the flag starts true; setting it false refuses the write.
typedef void (*KvTFTPMsgCallback)(KvTFTPMsg* msg, bool& accept);

class KVTFTP_API KvTFTPServer {
public:
    explicit KvTFTPServer(CWnd* parent);
    virtual ~KvTFTPServer();
    KvTFTPServer(const KvTFTPServer&) = delete;
    KvTFTPServer& operator=(const KvTFTPServer&) = delete;

    // Milliseconds before a packet is sent again, and how many times.
    void SetTimeout(unsigned long milliseconds, int repeats);
    void SetTransferringMsgCallback(KvTFTPMsgCallback callback);
    // Serves writes into the folder on the UDP port; FALSE when the port
    // cannot be bound (the server then serves nothing).
    BOOL Run(CString folder, int port);
    // Stops serving; transfers under way fail and leave the old files.
    void Stop();
    // The port served, 0 when not running.
    int GetPort() const;

private:
    struct Impl;
    CWnd* m_pParent;
    Impl* m_pImpl;
};
