// The TFTP receiver: a listening socket on the served port and one socket of
// its own port per transfer (the transfer identifier), all read through
// WSAAsyncSelect on a hidden window, repeats and give-ups by its timers.
#define KVTFTP_BUILD
#include <winsock2.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TftpPackets.h"
#include "kvTftp.h"

using namespace kvtftp;

namespace {

// Posted by WSAAsyncSelect for the listener and for the transfer sockets alike, so the handler
// tells them apart by the socket in wParam.
const UINT WM_TFTP_SOCKET = WM_APP + 0x71;
const char kWindowClass[] = "KvTFTPServerWindow";
const size_t kLargestPacket = 4 + kBlockSize;

// One file on its way in. It begins when a write request is accepted and ends in one of two ways:
// Complete moves the file into place and leaves the entry for a quiet time, or Fail discards it.
// The entry owns its socket, file handle, temp file and timer, which Fail and Remove release by
// hand, as there is no destructor to do it.
struct Transfer {
    SOCKET socket = INVALID_SOCKET;
    sockaddr_in peer = {};
    std::string fileName;
    // Data goes to tempPath, and targetPath is touched only by the move in Complete, so a broken
    // transfer leaves an existing file as it was.
    std::string tempPath, targetPath;
    HANDLE file = INVALID_HANDLE_VALUE;
    bool netascii = false;
    // Kept per transfer because blocks are decoded one after another in order; WriteBlock calls
    // Finish after the last one.
    NetasciiDecoder decoder;
    // Number of the last block written. It starts at 0, which matches the acknowledgement of block
    // 0 that answers the write request.
    uint16_t lastBlock = 0;
    // The latest answer, kept whole so that a timeout, a repeated block or a repeated request can
    // send the same bytes again.
    std::vector<char> lastSent;
    int repeatsLeft = 0;
    bool done = false;  // landed; kept a while to acknowledge a repeated last block
    unsigned long bytes = 0;
    UINT_PTR timer = 0;
};

// Address and port must both match, since two clients on one machine differ only in their port.
bool SamePeer(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// Windows file names ignore case, so "Log.txt" and "LOG.TXT" would end up as the same target file.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) { return !lstrcmpiA(a.c_str(), b.c_str()); }

}  // namespace

// Holds the server's state and does its work. WindowProc hands socket messages to OnSocket and
// timer messages to OnTimer. The listener takes requests, and an accepted one adds a Transfer
// whose own socket carries the rest of the exchange. Nothing is locked, because the handlers run
// one at a time in the thread that dispatches the window's messages.
struct KvTFTPServer::Impl {
    HWND window = nullptr;
    SOCKET listener = INVALID_SOCKET;
    // True while a successful WSAStartup still awaits its WSACleanup, so the two calls stay paired
    // when Run gives up halfway.
    bool winsock = false;
    std::string folder;
    int port = 0;
    unsigned long timeoutMs = 500;
    int repeats = 3;
    KvTFTPMsgCallback callback = nullptr;
    // Held by pointer so that a Transfer keeps its address when the vector grows or closes a gap;
    // the handlers pass references to it around.
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Counts up and is not reset by Run or Stop, so a late timer message cannot hit a newer
    // transfer under a reused id.
    UINT_PTR nextTimer = 1;

    // Transfers still open at this point fail as in any other stop, so the callback can be called
    // during destruction.
    ~Impl() { Stop(); }

    BOOL Run(const std::string& path, int servedPort);
    void Stop();

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSocket(SOCKET socket);
    void OnTimer(UINT_PTR id);

    void OnListenerPacket(const char* packet, size_t size, const sockaddr_in& from);
    void OnWriteRequest(const char* packet, size_t size, const sockaddr_in& from);
    void OnTransferPacket(Transfer& transfer, const char* packet, size_t size, const sockaddr_in& from);
    void OnData(Transfer& transfer, const char* packet, size_t size);

    bool Notify(int event, const Transfer& transfer);
    bool Notify(int event, const std::string& fileName, const sockaddr_in& peer, unsigned long bytes);
    void SendTo(SOCKET socket, const std::vector<char>& packet, const sockaddr_in& to);
    void SendOnTransfer(Transfer& transfer, std::vector<char> packet);
    void StartTimer(Transfer& transfer);
    bool WriteBlock(Transfer& transfer, const char* data, size_t size);
    void Complete(Transfer& transfer);
    void Fail(Transfer& transfer, uint16_t code, const char* message);
    void Remove(Transfer& transfer);
    Transfer* FindBySocket(SOCKET socket);
    Transfer* FindByTimer(UINT_PTR id);
    Transfer* FindByPeer(const sockaddr_in& peer);
    bool NameInUse(const std::string& name) const;
};

// ---------------------------------------------------------------------------
// Life cycle

BOOL KvTFTPServer::Impl::Run(const std::string& path, int servedPort) {
    // A second Run first ends the previous one, including its transfers. The timeout, repeats and
    // callback settings stay.
    Stop();
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return FALSE;
    winsock = true;

    HINSTANCE instance = GetModuleHandleA("kvTftp.dll");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);  // fails harmlessly once registered
    // A message-only window: it is never visible and serves just to receive the socket and timer
    // messages.
    window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!window) {
        Stop();
        return FALSE;
    }
    // Messages sent while the window was being created found no pointer here and went to
    // DefWindowProc.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    listener = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(static_cast<u_short>(servedPort));
    int size = sizeof local;
    // getsockname reads back the bound port: with servedPort 0 the system picks a free one, and
    // GetPort then reports that one. WSAAsyncSelect also makes the socket non-blocking, which the
    // read loop in OnSocket relies on.
    if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
        WSAAsyncSelect(listener, window, WM_TFTP_SOCKET, FD_READ) != 0) {
        Stop();
        return FALSE;
    }
    // Set after the socket is live, yet in time: packets are handled only once the caller's
    // message loop runs again. Trailing separators go because OnWriteRequest adds its own, so
    // "D:\In\" becomes "D:\In".
    folder = path;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    port = ntohs(local.sin_port);
    return TRUE;
}

// Can be called at any time and more than once, also on a half-finished Run, because each step
// checks its own handle or flag. Transfers go first, while Winsock and the window still exist,
// since Fail sends an error packet and Remove kills a timer.
void KvTFTPServer::Impl::Stop() {
    while (!transfers.empty()) {
        Transfer& transfer = *transfers.back();
        // A landed transfer has already been reported as ended, so it is dropped without a second
        // event. Both branches shrink the vector, which ends the loop.
        if (transfer.done) Remove(transfer);
        else Fail(transfer, kNotDefined, "Server stopped");
    }
    if (listener != INVALID_SOCKET) closesocket(listener);
    listener = INVALID_SOCKET;
    if (window) DestroyWindow(window);
    window = nullptr;
    if (winsock) WSACleanup();
    winsock = false;
    port = 0;
}

LRESULT CALLBACK KvTFTPServer::Impl::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Impl* self = reinterpret_cast<Impl*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (self && message == WM_TFTP_SOCKET && WSAGETSELECTEVENT(lParam) == FD_READ) {
        self->OnSocket(static_cast<SOCKET>(wParam));
        return 0;
    }
    if (self && message == WM_TIMER) {
        self->OnTimer(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Packets

void KvTFTPServer::Impl::OnSocket(SOCKET socket) {
    // One byte more than the largest legal packet. A data block one byte too long therefore still
    // arrives and is refused in OnData, while anything longer gives WSAEMSGSIZE.
    char packet[kLargestPacket + 1];
    // Reads until the socket is empty. The usual way out is the error WSAEWOULDBLOCK of a
    // non-blocking socket.
    for (;;) {
        // Checked on each pass because handling the previous packet may have removed the transfer
        // or, through a callback that calls Stop, closed the listener.
        if (socket != listener && !FindBySocket(socket)) return;  // closed meanwhile
        sockaddr_in from = {};
        int fromSize = sizeof from;
        const int size = recvfrom(socket, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (size == SOCKET_ERROR) {
            if (WSAGetLastError() == WSAEMSGSIZE) continue;  // oversized datagram: dropped
            return;
        }
        if (socket == listener) {
            OnListenerPacket(packet, static_cast<size_t>(size), from);
        } else if (Transfer* transfer = FindBySocket(socket)) {
            OnTransferPacket(*transfer, packet, static_cast<size_t>(size), from);
        }
    }
}

// Only write requests lead to a transfer. The other answers go out from the listening socket and
// leave no state behind.
void KvTFTPServer::Impl::OnListenerPacket(const char* packet, size_t size, const sockaddr_in& from) {
    switch (OpcodeOf(packet, size)) {
    case kWrq:
        OnWriteRequest(packet, size, from);
        break;
    case kRrq:
        SendTo(listener, ErrorPacket(kAccessViolation, "No file is served"), from);
        break;
    case kError:
        break;  // never answer an error
    default:
        SendTo(listener, ErrorPacket(kIllegalOperation, "Illegal TFTP operation"), from);
        break;
    }
}

// Checks run from cheap to costly: repeated request, syntax, mode, name, name in use, then the
// callback. The callback is thus asked only about requests that passed the rest, and nothing is
// created on disk before it agrees.
void KvTFTPServer::Impl::OnWriteRequest(const char* packet, size_t size, const sockaddr_in& from) {
    // Must come before the name check, which would otherwise refuse the repeated request because
    // its own first copy holds the name.
    if (Transfer* same = FindByPeer(from)) {
        // The peer missed our answer and asks again: the same transfer answers.
        SendTo(same->socket, same->lastSent, same->peer);
        return;
    }
    Request request;
    if (!ParseRequest(packet, size, request)) {
        SendTo(listener, ErrorPacket(kIllegalOperation, "Malformed request"), from);
        return;
    }
    if (request.mode != "octet" && request.mode != "netascii") {
        SendTo(listener, ErrorPacket(kIllegalOperation, "Unsupported transfer mode"), from);
        return;
    }
    if (!IsPlainFileName(request.fileName)) {
        SendTo(listener, ErrorPacket(kAccessViolation, "Access violation"), from);
        return;
    }
    if (NameInUse(request.fileName)) {
        SendTo(listener, ErrorPacket(kAccessViolation, "The file is being written"), from);
        return;
    }
    if (!Notify(KVTFTP_WRITE_REQUEST, request.fileName, from, 0)) {
        SendTo(listener, ErrorPacket(kAccessViolation, "Access violation"), from);
        return;
    }

    std::unique_ptr<Transfer> transfer(new Transfer);
    transfer->peer = from;
    transfer->fileName = request.fileName;
    transfer->netascii = request.mode == "netascii";
    transfer->targetPath = folder + "\\" + request.fileName;
    char temp[MAX_PATH] = {0};
    // GetTempFileName needs room for the name it appends. With MAX_PATH at 260, a folder of 243
    // characters passes and one of 244 is refused. The call also creates the file, so the name is
    // taken from here on and has to be deleted on failure.
    if (folder.size() + 16 >= MAX_PATH || !GetTempFileNameA(folder.c_str(), "tft", 0, temp)) {
        SendTo(listener, ErrorPacket(kNotDefined, "Cannot write the file"), from);
        return;
    }
    transfer->tempPath = temp;
    // Opened without sharing: nobody else can open the file while it fills, and it must be closed
    // before it is moved or deleted.
    transfer->file = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    transfer->socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    // The port stays 0, so the system assigns a free one. The peer learns it from the sender port
    // of the first acknowledgement.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (transfer->file == INVALID_HANDLE_VALUE || transfer->socket == INVALID_SOCKET ||
        bind(transfer->socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        WSAAsyncSelect(transfer->socket, window, WM_TFTP_SOCKET, FD_READ) != 0) {
        if (transfer->file != INVALID_HANDLE_VALUE) CloseHandle(transfer->file);
        if (transfer->socket != INVALID_SOCKET) closesocket(transfer->socket);
        DeleteFileA(temp);
        SendTo(listener, ErrorPacket(kNotDefined, "Cannot write the file"), from);
        return;
    }
    transfer->timer = nextTimer++;
    transfers.push_back(std::move(transfer));
    // The local pointer is empty after the move, hence transfers.back(). Acknowledging block 0
    // invites the peer to send block 1.
    SendOnTransfer(*transfers.back(), AckPacket(0));
}

// A packet from a stranger is answered with an error, but the transfer itself goes on undisturbed.
// After Fail, Remove or OnData the reference may be dead, so nothing may use it after the switch.
void KvTFTPServer::Impl::OnTransferPacket(Transfer& transfer, const char* packet, size_t size,
                                          const sockaddr_in& from) {
    if (!SamePeer(from, transfer.peer)) {
        SendTo(transfer.socket, ErrorPacket(kUnknownTransferId, "Unknown transfer ID"), from);
        return;
    }
    switch (OpcodeOf(packet, size)) {
    case kData:
        OnData(transfer, packet, size);
        break;
    case kError:
        // The file has already landed and been reported, so an error now merely ends the quiet
        // time.
        if (transfer.done) Remove(transfer);
        else Fail(transfer, 0, nullptr);  // the peer gave up: no answer
        break;
    default:
        if (!transfer.done) Fail(transfer, kIllegalOperation, "Illegal TFTP operation");
        break;
    }
}

// Accepts exactly the next block in sequence. The order of the checks matters: a repeated block is
// answered even after the file has landed, while a landed transfer ignores everything else.
void KvTFTPServer::Impl::OnData(Transfer& transfer, const char* packet, size_t size) {
    if (size < 4) return;
    const uint16_t block = BlockOf(packet, size);
    if (block == transfer.lastBlock) {
        // Sent directly, not through SendOnTransfer, so a peer repeating itself neither restarts
        // the timer nor renews the repeats.
        SendTo(transfer.socket, transfer.lastSent, transfer.peer);  // our answer was lost
        return;
    }
    if (transfer.done) return;
    // No number follows kMaxBlocks here, so a new block after it ends the transfer instead of
    // wrapping round.
    if (transfer.lastBlock == kMaxBlocks) {
        Fail(transfer, kDiskFull, "File too large");
        return;
    }
    // With lastBlock 5 only block 6 gets past this line; block 4 or 8 is dropped without an
    // answer.
    if (block != static_cast<uint16_t>(transfer.lastBlock + 1)) return;  // stray old block
    const size_t length = size - 4;
    if (length > kBlockSize) {
        Fail(transfer, kIllegalOperation, "Block too long");
        return;
    }
    if (!WriteBlock(transfer, packet + 4, length)) {
        Fail(transfer, kDiskFull, "Cannot write the file");
        return;
    }
    // Moves on only after the write succeeded, so an acknowledged block has been handed to the
    // file.
    transfer.lastBlock = block;
    // A short block marks the end of the file. A file that fills its last block exactly is ended
    // by an empty one.
    if (length < kBlockSize) {
        Complete(transfer);
        return;
    }
    SendOnTransfer(transfer, AckPacket(block));
}

// ---------------------------------------------------------------------------
// Transfers

bool KvTFTPServer::Impl::WriteBlock(Transfer& transfer, const char* data, size_t size) {
    std::string decoded;
    if (transfer.netascii) {
        decoded = transfer.decoder.Decode(data, size);
        // Has to test the size as received: decoding can shorten a full block, and the next lines
        // overwrite size with the decoded length.
        if (size < kBlockSize) decoded += transfer.decoder.Finish();
        data = decoded.data();
        size = decoded.size();
    }
    transfer.bytes += static_cast<unsigned long>(size);
    DWORD written = 0;
    // Nothing to write counts as success, as with an empty closing block. A partial write counts
    // as failure.
    return size == 0 || (WriteFile(transfer.file, data, static_cast<DWORD>(size), &written, nullptr) &&
                         written == size);
}

// Puts the file in place first and acknowledges the last block afterwards, so the peer hears of
// success only once the target exists.
void KvTFTPServer::Impl::Complete(Transfer& transfer) {
    const bool closed = CloseHandle(transfer.file) != 0;
    // Cleared before the move so that Fail does not close the handle a second time.
    transfer.file = INVALID_HANDLE_VALUE;
    if (!closed || !MoveFileExA(transfer.tempPath.c_str(), transfer.targetPath.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        Fail(transfer, kDiskFull, "Cannot write the file");
        return;
    }
    // From here NameInUse no longer counts this transfer, so the same name can be written again
    // during the quiet time.
    transfer.done = true;
    transfer.repeatsLeft = 0;
    SendTo(transfer.socket, AckPacket(transfer.lastBlock), transfer.peer);
    transfer.lastSent = AckPacket(transfer.lastBlock);
    // The quiet time is one timeout, 500 ms by default; OnTimer then removes the entry.
    StartTimer(transfer);  // the quiet time in which a repeated last block is answered
    Notify(KVTFTP_TRANSFER_END, transfer);
}

// Ends an unfinished transfer and destroys it, so callers must return without touching the
// reference. A null message means that the peer is told nothing.
void KvTFTPServer::Impl::Fail(Transfer& transfer, uint16_t code, const char* message) {
    if (message) SendTo(transfer.socket, ErrorPacket(code, message), transfer.peer);
    if (transfer.file != INVALID_HANDLE_VALUE) CloseHandle(transfer.file);
    transfer.file = INVALID_HANDLE_VALUE;
    DeleteFileA(transfer.tempPath.c_str());
    // Copied because Remove destroys the transfer. The callback comes last, when the entry is gone
    // and its name is free again.
    const std::string name = transfer.fileName;
    const sockaddr_in peer = transfer.peer;
    const unsigned long bytes = transfer.bytes;
    Remove(transfer);
    Notify(KVTFTP_TRANSFER_FAILED, name, peer, bytes);
}

// Releases the timer, the socket and the entry itself; the file must have been closed before.
void KvTFTPServer::Impl::Remove(Transfer& transfer) {
    if (window) KillTimer(window, transfer.timer);
    closesocket(transfer.socket);
    transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                   [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; }),
                    transfers.end());
}

void KvTFTPServer::Impl::OnTimer(UINT_PTR id) {
    Transfer* transfer = FindByTimer(id);
    // KillTimer does not withdraw a timer message already in the queue, so one can arrive for a
    // removed transfer.
    if (!transfer) {
        KillTimer(window, id);
        return;
    }
    if (transfer->done) {
        Remove(*transfer);
    } else if (transfer->repeatsLeft > 0) {
        --transfer->repeatsLeft;
        SendTo(transfer->socket, transfer->lastSent, transfer->peer);
        StartTimer(*transfer);
    } else {
        Fail(*transfer, kNotDefined, "Timed out");
    }
}

// For answers that expect the peer to go on: it remembers the packet, grants the full number of
// repeats again and starts the wait.
void KvTFTPServer::Impl::SendOnTransfer(Transfer& transfer, std::vector<char> packet) {
    transfer.lastSent = std::move(packet);
    transfer.repeatsLeft = repeats;
    SendTo(transfer.socket, transfer.lastSent, transfer.peer);
    StartTimer(transfer);
}

// Setting a timer under an id already in use replaces it, so each call starts the wait afresh.
void KvTFTPServer::Impl::StartTimer(Transfer& transfer) {
    SetTimer(window, transfer.timer, timeoutMs ? timeoutMs : 1, nullptr);
}

// The result is not looked at: a packet that could not be sent is treated like one lost on the
// way, and within a transfer the timer sends it again.
void KvTFTPServer::Impl::SendTo(SOCKET socket, const std::vector<char>& packet, const sockaddr_in& to) {
    sendto(socket, packet.data(), static_cast<int>(packet.size()), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
}

bool KvTFTPServer::Impl::Notify(int event, const Transfer& transfer) {
    return Notify(event, transfer.fileName, transfer.peer, transfer.bytes);
}

// Without a callback each write is accepted. The returned flag matters just for a write request;
// the other callers ignore it.
bool KvTFTPServer::Impl::Notify(int event, const std::string& fileName, const sockaddr_in& peer,
                                unsigned long bytes) {
    bool accept = true;
    if (!callback) return accept;
    // Lives on the stack, so the callback must copy whatever it wants to keep.
    KvTFTPMsg msg = {};
    msg.event = event;
    // inet_ntoa returns a buffer that Winsock reuses, so the text is copied at once. lstrcpynA
    // cuts a long string and ends it with a zero; a file name keeps at most 255 characters.
    lstrcpynA(msg.peerAddress, inet_ntoa(peer.sin_addr), sizeof msg.peerAddress);
    msg.peerPort = ntohs(peer.sin_port);
    lstrcpynA(msg.fileName, fileName.c_str(), sizeof msg.fileName);
    msg.bytes = bytes;
    callback(&msg, accept);
    return accept;
}

Transfer* KvTFTPServer::Impl::FindBySocket(SOCKET socket) {
    for (auto& transfer : transfers)
        if (transfer->socket == socket) return transfer.get();
    return nullptr;
}

Transfer* KvTFTPServer::Impl::FindByTimer(UINT_PTR id) {
    for (auto& transfer : transfers)
        if (transfer->timer == id) return transfer.get();
    return nullptr;
}

Transfer* KvTFTPServer::Impl::FindByPeer(const sockaddr_in& peer) {
    for (auto& transfer : transfers)
        if (SamePeer(transfer->peer, peer)) return transfer.get();
    return nullptr;
}

// Keeps two unfinished transfers from racing for one target file.
bool KvTFTPServer::Impl::NameInUse(const std::string& name) const {
    for (const auto& transfer : transfers)
        if (!transfer->done && SameNameIgnoringCase(transfer->fileName, name)) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The exported class

KvTFTPServer::KvTFTPServer(CWnd* parent) : m_pParent(parent), m_pImpl(new Impl) {}

KvTFTPServer::~KvTFTPServer() { delete m_pImpl; }

// Takes effect on running transfers too: the new time when their timer next starts, the new count
// with their next new packet. With 0 repeats, which is also what a negative count becomes, the
// first timeout fails the transfer.
void KvTFTPServer::SetTimeout(unsigned long milliseconds, int repeats) {
    m_pImpl->timeoutMs = milliseconds;
    m_pImpl->repeats = repeats < 0 ? 0 : repeats;
}

void KvTFTPServer::SetTransferringMsgCallback(KvTFTPMsgCallback callback) { m_pImpl->callback = callback; }

BOOL KvTFTPServer::Run(CString folder, int port) { return m_pImpl->Run(folder.GetString(), port); }

void KvTFTPServer::Stop() { m_pImpl->Stop(); }

int KvTFTPServer::GetPort() const { return m_pImpl->port; }
