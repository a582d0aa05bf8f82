// A TFTP client that writes one file: the write request to the server's
// port, then each block to the port the server answered from (its transfer
// identifier), sent again when its acknowledgement is late.
#include <winsock2.h>
#include <windows.h>

#include "TftpSender.h"

#include <cstdint>

#include "TftpPackets.h"

namespace aphelp {

namespace {

using kvtftp::kBlockSize;
using kvtftp::kMaxBlocks;

// The longest wait for one acknowledgement. A packet goes out once and then up to kRepeats times
// more, so a silent server is given up after 4 waits of 1000 ms, about four seconds.
const DWORD kAnswerWaitMs = 1000;
const int kRepeats = 3;
// Bounds one select call, so AckWaiter looks at its stop flag about every 50 ms instead of once a
// second.
const long kSliceMicroseconds = 50000;

// Takes a dotted IPv4 address only, as inet_addr looks up no host names. Port 0 leaves the choice
// of a local port to bind.
sockaddr_in Endpoint(const std::string& address, int port) {
    sockaddr_in endpoint = {};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = inet_addr(address.c_str());
    endpoint.sin_port = htons(static_cast<u_short>(port));
    return endpoint;
}

// Owns one count of Winsock's startup and one datagram socket. The socket is closed before
// WSACleanup, and each is released only if it was obtained.
class UdpSocket {
public:
    UdpSocket() {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 0), &data) == 0;
        if (m_started) m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    }
    ~UdpSocket() {
        if (m_socket != INVALID_SOCKET) closesocket(m_socket);
        if (m_started) WSACleanup();
    }
    // A copy would close the same socket and give back the same startup count twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Also reports a failed constructor: without Winsock or a socket, m_socket is still
    // INVALID_SOCKET.
    bool Bind(const std::string& address) {
        sockaddr_in local = Endpoint(address, 0);
        return m_socket != INVALID_SOCKET &&
               bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    }
    // A failed send looks like a lost datagram to the caller: no acknowledgement comes, and the
    // packet is sent again.
    void Send(const std::vector<char>& packet, const sockaddr_in& to) {
        sendto(m_socket, packet.data(), static_cast<int>(packet.size()), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }
    // One datagram within a short slice: its size, 0 when none came, -1 on error.
    int Receive(char* buffer, int size, sockaddr_in& from) {
        // Filled anew for each call because select overwrites the set.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_socket, &set);
        timeval slice = {0, kSliceMicroseconds};
        const int ready = select(0, &set, nullptr, nullptr, &slice);
        if (ready <= 0) return ready;
        int fromSize = sizeof from;
        const int n = recvfrom(m_socket, buffer, size, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        // WSAECONNRESET reports that an earlier datagram found no listener, and WSAEMSGSIZE that
        // one was larger than the buffer. Neither ends the transfer, so both count as nothing
        // received.
        if (n == SOCKET_ERROR) return WSAGetLastError() == WSAECONNRESET || WSAGetLastError() == WSAEMSGSIZE ? 0 : -1;
        return n;
    }

private:
    bool m_started = false;
    SOCKET m_socket = INVALID_SOCKET;
};

// Late is the only answer that leads to another send; the others end the attempts for the packet.
enum class Answer { Acknowledged, Refused, Late, Stopped, Broken };

// Waits for the acknowledgement of the block from the server; its transfer
// port is learnt from the first one. Datagrams from another port of the
// server get error 5, stray ones are dropped.
class AckWaiter {
public:
    AckWaiter(UdpSocket& socket, const sockaddr_in& server, const std::atomic<bool>& stop)
        : m_socket(socket), m_server(server), m_stop(stop) {}

    Answer Wait(uint16_t block, std::string& refusal) {
        const DWORD start = GetTickCount();
        char packet[kBlockSize + 4];
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512 ms.
        while (GetTickCount() - start < kAnswerWaitMs) {
            if (m_stop) return Answer::Stopped;
            sockaddr_in from = {};
            const int n = m_socket.Receive(packet, sizeof packet, from);
            if (n < 0) return Answer::Broken;
            // Opcode and block number take two bytes each, so shorter datagrams cannot be read.
            // This also skips the 0 of an empty slice.
            if (n < 4 || from.sin_addr.s_addr != m_server.sin_addr.s_addr) continue;
            // While the port is still 0, any port of the server is accepted. Both sides are in
            // network byte order.
            if (m_transferPort && from.sin_port != m_transferPort) {
                m_socket.Send(kvtftp::ErrorPacket(kvtftp::kUnknownTransferId, "Unknown transfer ID"), from);
                continue;
            }
            const size_t size = static_cast<size_t>(n);
            const uint16_t opcode = kvtftp::OpcodeOf(packet, size);
            if (opcode == kvtftp::kError) {
                // An error packet has its code where an acknowledgement has the block number, so
                // BlockOf reads either.
                refusal = "TFTP error " + std::to_string(kvtftp::BlockOf(packet, size)) + ": " +
                          kvtftp::ErrorMessageOf(packet, size);
                return Answer::Refused;
            }
            // Dropping it without a new send keeps a duplicate from doubling all the later
            // traffic.
            if (opcode != kvtftp::kAck || kvtftp::BlockOf(packet, size) != block) continue;  // an old acknowledgement
            m_transferPort = from.sin_port;
            return Answer::Acknowledged;
        }
        return Answer::Late;
    }
    sockaddr_in TransferEndpoint() const {
        sockaddr_in endpoint = m_server;
        endpoint.sin_port = m_transferPort;
        return endpoint;
    }

private:
    UdpSocket& m_socket;
    const sockaddr_in m_server;
    const std::atomic<bool>& m_stop;
    u_short m_transferPort = 0;
};

}  // namespace

std::string SendByTftp(const TftpUpload& upload, const std::atomic<bool>& stop) {
    const std::string server = upload.serverAddress + ":" + std::to_string(upload.port);
    // The file takes size / kBlockSize + 1 blocks, so this keeps the last block number within
    // kMaxBlocks.
    if (upload.data.size() / kBlockSize >= kMaxBlocks) return "The file is too large for TFTP";
    UdpSocket socket;
    if (!socket.Bind(upload.localAddress)) return "The device cannot open a socket at " + upload.localAddress;
    const sockaddr_in listener = Endpoint(upload.serverAddress, upload.port);
    AckWaiter waiter(socket, listener, stop);
    std::vector<char> packet = kvtftp::WriteRequestPacket(upload.fileName, upload.mode);
    sockaddr_in to = listener;
    // Block 0 stands for the write request, which the server acknowledges with number 0. The
    // packet is kept until it is acknowledged, so a repeat sends the same bytes.
    for (uint16_t block = 0;;) {
        std::string refusal;
        Answer answer = Answer::Late;
        for (int attempt = 0; attempt <= kRepeats && answer == Answer::Late; ++attempt) {
            socket.Send(packet, to);
            answer = waiter.Wait(block, refusal);
        }
        switch (answer) {
        case Answer::Acknowledged:
            break;
        case Answer::Refused:
            return refusal;
        case Answer::Late:
            return "No answer from the TFTP server at " + server;
        case Answer::Stopped:
            return "The transfer was stopped";
        case Answer::Broken:
            return "The transfer to " + server + " broke";
        }
        // The write request may be short too, hence the test for block 0. With blocks of 512
        // bytes, a file of 1024 goes as 512, 512 and 0: the empty block tells the server that the
        // file has ended.
        if (block > 0 && packet.size() < kBlockSize + 4) return std::string();  // the short last block
        // Cannot pass the end of the data, since after block 0 only a full block leads here.
        const size_t offset = static_cast<size_t>(block) * kBlockSize;
        packet = kvtftp::DataPacket(static_cast<uint16_t>(block + 1), upload.data.data() + offset,
                                    upload.data.size() - offset);
        ++block;
        to = waiter.TransferEndpoint();
    }
}

}  // namespace aphelp
