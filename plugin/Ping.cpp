/*
 * Tests whether a host answers ICMP echo requests. CPing::Ping opens the socket, resolves the host
 * and sends its probes one after another; for each, SendEcho builds the request and AwaitReply
 * looks for the matching reply. All network access goes through CEchoSocket, so a substitute set
 * with SetEchoSocket replaces it entirely. Calls block their thread while waiting, and they share
 * the socket, the request buffer and the counters, so they must run one at a time.
 */
#include "Ping.h"

#include <cstring>

#include "afxsock.h"

namespace {

enum IcmpType { kEchoReply = 0, kEchoRequest = 8 };
enum AttemptOutcome { kAnswered, kUnanswered, kSocketError };

const int kMinIpHeaderLength = 20;
const int kIcmpHeaderLength = 8;
// The pattern follows the 8-byte header, a zero byte and the 4-byte tick count; 13 + 32 gives the
// request length of 45.
const int kPatternOffset = 13;
const int kPatternLength = 32;
const BYTE kPatternFirst = 32;

// One request buffer for every probe, and the two counters of the requests.
BYTE g_echoRequest[kEchoRequestLength];
// Both counters advance with each request and wrap from 65535 to 0. A late reply to an earlier
// probe thus carries other numbers and is not taken for the current one.
WORD g_nNextIdentifier = 1;
WORD g_nNextSequence = 1;

// The substitute is not owned here: whoever sets it must keep it alive until it is replaced.
CEchoSocket* g_pEchoSocket = nullptr;

CEchoSocket& EchoSocket() {
    static CRawEchoSocket system;
    return g_pEchoSocket ? *g_pEchoSocket : system;
}

// memcpy is used because a position in a byte buffer need not be aligned for a WORD.
void PutWord(BYTE* at, WORD value) {
    WORD network = htons(value);
    std::memcpy(at, &network, sizeof network);
}

WORD GetWord(const BYTE* at) {
    WORD network;
    std::memcpy(&network, at, sizeof network);
    return ntohs(network);
}

void BuildEchoRequest(WORD identifier, WORD sequence) {
    BYTE* r = g_echoRequest;
    std::memset(r, 0, kEchoRequestLength);
    r[0] = kEchoRequest;
    r[1] = 0;
    PutWord(r + 4, identifier);
    PutWord(r + 6, sequence);
    r[8] = 0;
    DWORD tick = GetTickCount();
    std::memcpy(r + 9, &tick, sizeof tick);
    for (int i = 0; i < kPatternLength; ++i) r[kPatternOffset + i] = static_cast<BYTE>(kPatternFirst + i);
    // The checksum covers its own field, which must still be zero from the memset, so this step
    // follows all the others. The result is already in memory order and is copied without htons.
    WORD checksum = InternetChecksum(r, kEchoRequestLength);
    std::memcpy(r + 2, &checksum, sizeof checksum);
}

// An echo reply (type 0) from the probed address to this very request.
bool IsOurEchoReply(const BYTE* datagram, int length, const in_addr& from, const in_addr& target,
                    WORD identifier, WORD sequence) {
    // A raw ICMP socket also receives messages meant for other programs, so address, type,
    // identifier and sequence must all match.
    if (from.s_addr != target.s_addr) return false;
    if (length < kMinIpHeaderLength || (datagram[0] >> 4) != 4) return false;
    // The low four bits count 32-bit words: a first byte of 0x45 means version 4 and 5 * 4 = 20
    // header bytes. The ICMP part then starts at 20, and the datagram needs at least 28 bytes.
    int headerLength = (datagram[0] & 0x0F) * 4;
    if (headerLength < kMinIpHeaderLength || length < headerLength + kIcmpHeaderLength) return false;
    const BYTE* icmp = datagram + headerLength;
    return icmp[0] == kEchoReply && icmp[1] == 0 && GetWord(icmp + 4) == identifier &&
           GetWord(icmp + 6) == sequence;
}

// Other datagrams are read past until the second is up.
AttemptOutcome AwaitReply(CEchoSocket& socket, const in_addr& target, WORD identifier, WORD sequence) {
    const DWORD start = GetTickCount();
    for (;;) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000064 it gives 356 ms.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= kEchoWaitMs) return kUnanswered;
        // Foreign datagrams do not restart the time: after 300 ms of them, 700 ms are left.
        int ready = socket.WaitReadable(kEchoWaitMs - elapsed);
        if (ready < 0) return kSocketError;
        if (ready == 0) return kUnanswered;
        BYTE reply[kEchoReplyBufferSize];
        in_addr from;
        from.s_addr = 0;
        int length = socket.ReceiveFrom(reply, sizeof reply, from);
        if (length < 0) return kSocketError;
        if (IsOurEchoReply(reply, length, from, target, identifier, sequence)) {
            socket.Pause(kEchoAnsweredPauseMs);
            return kAnswered;
        }
    }
}

AttemptOutcome SendEcho(CEchoSocket& socket, const in_addr& target) {
    const WORD identifier = g_nNextIdentifier++;
    const WORD sequence = g_nNextSequence++;
    BuildEchoRequest(identifier, sequence);
    if (!socket.SendTo(g_echoRequest, kEchoRequestLength, target)) return kSocketError;
    return AwaitReply(socket, target, identifier, sequence);
}

}  // namespace

// Adds 16-bit words as they lie in memory, folds the carries back in and inverts the sum. On a
// little-endian PC the bytes 08 00 01 give 0x0008 + 0x0001 = 0x0009, inverted 0xFFF6. Folding may
// need a second round: 0x1FFFF becomes 0x10000, then 1.
WORD InternetChecksum(const BYTE* data, int length) {
    DWORD sum = 0;
    int i = 0;
    for (; i + 1 < length; i += 2) {
        WORD word;
        std::memcpy(&word, data + i, sizeof word);
        sum += word;
    }
    // An odd last byte counts as the low half of a word whose other half is zero; the 45-byte
    // request needs this.
    if (i < length) sum += data[i];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<WORD>(~sum);
}

CEchoSocket* SetEchoSocket(CEchoSocket* socket) {
    CEchoSocket* previous = g_pEchoSocket;
    g_pEchoSocket = socket;
    return previous;
}

BOOL CPing::Ping(unsigned count, const CString& host, DWORD value) {
    AfxSocketInit();
    m_dwValue = value;
    if (host.IsEmpty()) return FALSE;  // the lookup of "" would give this PC
    CEchoSocket& socket = EchoSocket();
    if (!socket.Open()) return FALSE;
    bool answered = false;
    in_addr target;
    if (socket.Resolve(host, target)) {
        for (unsigned attempt = 0; attempt < count; ++attempt) {
            AttemptOutcome outcome = SendEcho(socket, target);
            if (outcome == kAnswered) answered = true;
            // A time-out goes on to the next attempt, but a socket error ends them. An answer
            // received before the error still makes the result TRUE.
            if (outcome == kSocketError) break;
        }
    }
    socket.Close();
    return answered ? TRUE : FALSE;
}

bool CRawEchoSocket::Open() {
    // Closing first lets Open be called again without losing a handle that is still open.
    Close();
    // Windows grants raw sockets to administrators, so without those rights Open fails and the
    // host counts as not reachable.
    m_socket = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    return m_socket != INVALID_SOCKET;
}

void CRawEchoSocket::Close() {
    if (m_socket != INVALID_SOCKET) closesocket(m_socket);
    // The reset makes a second Close harmless, such as the one from the destructor.
    m_socket = INVALID_SOCKET;
}

bool CRawEchoSocket::Resolve(LPCTSTR host, in_addr& address) {
    hostent* entry = gethostbyname(host);
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return false;
    std::memcpy(&address, entry->h_addr_list[0], sizeof address);
    return true;
}

bool CRawEchoSocket::SendTo(const BYTE* data, int length, const in_addr& to) {
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_addr = to;
    return sendto(m_socket, reinterpret_cast<const char*>(data), length, 0, reinterpret_cast<sockaddr*>(&target),
                  sizeof target) == length;
}

int CRawEchoSocket::WaitReadable(DWORD milliseconds) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_socket, &readable);
    timeval wait;
    wait.tv_sec = static_cast<long>(milliseconds / 1000);
    // select takes seconds and microseconds: 700 ms become 0 s and 700000 us. Its first argument
    // is ignored on Windows.
    wait.tv_usec = static_cast<long>((milliseconds % 1000) * 1000);
    int ready = select(0, &readable, nullptr, nullptr, &wait);
    return ready == SOCKET_ERROR ? -1 : (ready > 0 ? 1 : 0);
}

int CRawEchoSocket::ReceiveFrom(BYTE* buffer, int size, in_addr& from) {
    sockaddr_in source = {};
    int sourceLength = sizeof source;
    int length = recvfrom(m_socket, reinterpret_cast<char*>(buffer), size, 0, reinterpret_cast<sockaddr*>(&source),
                          &sourceLength);
    if (length == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEMSGSIZE) return -1;
        length = size;  // a larger datagram than ours: its start is enough to skip it
    }
    from = source.sin_addr;
    return length;
}

void CRawEchoSocket::Pause(DWORD milliseconds) { Sleep(milliseconds); }
