// The TFTP receiver against a client of the test's own on loopback: every
// packet is answered inside this thread's message loop.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "kvTftp.h"

namespace {

// Drives a real KvTFTPServer with hand-built TFTP packets and checks the answers, the files left
// in a temporary folder and the reported events. The fixture starts the server on a port the
// system picks, and each test sends requests from one or more Client sockets. Waiting in Client
// also dispatches the thread's messages, so a test has to keep receiving for the server to make
// progress. Events travel from the server's callback through g_events into the fixture's Events,
// which collects them for the whole test.
const uint16_t kWrq = 2, kRrq = 1, kData = 3, kAck = 4, kError = 5;

// The layout is a big-endian opcode, then name and mode, each closed by a zero byte: a write
// request for "x.txt" in "octet" takes 2 + 6 + 6 = 14 bytes.
std::vector<char> Request(uint16_t opcode, const std::string& name, const std::string& mode) {
    std::vector<char> p = {static_cast<char>(opcode >> 8), static_cast<char>(opcode)};
    p.insert(p.end(), name.begin(), name.end());
    p.push_back(0);
    p.insert(p.end(), mode.begin(), mode.end());
    p.push_back(0);
    return p;
}

// The block number goes high byte first and the payload runs to the end of the datagram, so
// Data(2, "end") is seven bytes: 0 3 0 2 and the text. A payload under 512 bytes marks the last
// block.
std::vector<char> Data(uint16_t block, const std::string& bytes) {
    std::vector<char> p = {0, static_cast<char>(kData), static_cast<char>(block >> 8), static_cast<char>(block)};
    p.insert(p.end(), bytes.begin(), bytes.end());
    return p;
}

// Both bytes pass through unsigned char because a plain char may be signed: the low byte 0x88 of
// block 136 would otherwise widen to 0xFF88 and spoil the high byte. The caller makes sure that at
// + 1 is inside the packet.
uint16_t Word(const std::vector<char>& p, size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(p[at]) << 8) | static_cast<unsigned char>(p[at + 1]));
}

// Binary mode keeps CR LF as stored. A file that can't be opened reads as an empty string, so an
// empty result alone does not prove that the file exists.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the test no longer holds the
    // file open when the server goes to replace it.
    std::ofstream(path, std::ios::binary) << text;
}

using testing_support::FolderNames;

struct Events {
    std::vector<KvTFTPMsg> seen;
    bool refuse = false;
};
// RecordEvent is a plain function without a context argument, so it finds the running test's
// Events here. Set in SetUp and cleared in TearDown.
Events* g_events = nullptr;

// Only ever lowers accept, and only for a write request; otherwise the server's own value stands.
void RecordEvent(KvTFTPMsg* msg, bool& accept) {
    if (!g_events) return;
    g_events->seen.push_back(*msg);
    if (msg->event == KVTFTP_WRITE_REQUEST && g_events->refuse) accept = false;
}

// A client socket on 127.0.0.1 whose waits pump this thread's messages.
class Client {
public:
    // The port is left 0, so bind picks a free one. That port identifies the client's side of a
    // transfer, which is why two Client objects count as two different peers.
    Client() {
        m_socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    ~Client() { closesocket(m_socket); }

    static sockaddr_in Loopback(int port) {
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<u_short>(port));
        return to;
    }
    void Send(const std::vector<char>& packet, const sockaddr_in& to) {
        sendto(m_socket, packet.data(), static_cast<int>(packet.size()), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }
    // The next datagram within the time, pumping messages meanwhile.
    bool Receive(std::vector<char>& packet, sockaddr_in* from, int waitMs) {
        // The unsigned difference taken from this start stays right when the tick counter wraps:
        // from 0xFFFFFFF0 to 0x10 is 32 ms.
        const DWORD start = GetTickCount();
        for (;;) {
            // Pumping comes before the wait, so an answer the server sends while handling a
            // message can be picked up in the same pass.
            Pump();
            fd_set set;
            FD_ZERO(&set);
            // select overwrites the set, so it is filled anew on each pass.
            FD_SET(m_socket, &set);
            // Five milliseconds at most, since no messages are dispatched while select waits.
            timeval tv = {0, 5000};
            if (select(0, &set, nullptr, nullptr, &tv) == 1) {
                char buffer[1024];
                sockaddr_in source = {};
                int size = sizeof source;
                int n = recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&source), &size);
                // A failed receive does not end the wait: Windows can report on a UDP socket that
                // an earlier send met a closed port. An empty datagram, n == 0, does count as
                // received.
                if (n >= 0) {
                    packet.assign(buffer, buffer + n);
                    if (from) *from = source;
                    return true;
                }
            }
            // Tested after the poll, so even a wait of 0 looks at the socket once.
            if (static_cast<int>(GetTickCount() - start) >= waitMs) return false;
        }
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // An acknowledgement of the block from the transfer's port.
    ::testing::AssertionResult ExpectAck(uint16_t block, sockaddr_in* from = nullptr, int waitMs = 2000) {
        std::vector<char> packet;
        sockaddr_in source;
        if (!Receive(packet, &source, waitMs)) return ::testing::AssertionFailure() << "no answer";
        if (packet.size() != 4 || Word(packet, 0) != kAck || Word(packet, 2) != block)
            return ::testing::AssertionFailure() << "not ACK " << block << " (opcode " << Word(packet, 0) << ")";
        // Written only on success, so callers must assert the result before they use the address.
        if (from) *from = source;
        return ::testing::AssertionSuccess();
    }
    // An error packet's code, -1 when none came.
    int ExpectError(int waitMs = 2000) {
        std::vector<char> packet;
        if (!Receive(packet, nullptr, waitMs)) return -1;
        // A packet that is too short or of another kind also gives -1. Zero can't serve for that,
        // as it is a valid error code that one test expects.
        return packet.size() >= 4 && Word(packet, 0) == kError ? Word(packet, 2) : -1;
    }

private:
    SOCKET m_socket;
};

class TftpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        // Winsock must be up before the server or a Client opens a socket. Clients are locals of
        // the test bodies, so they are closed before TearDown calls WSACleanup.
        WSAStartup(MAKEWORD(2, 0), &data);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test runs that go on at the same time out of each other's folder.
        m_folder = std::string(temp) + "kvtftp_test_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), nullptr);
        // Files left by an earlier run would break the tests that compare the exact folder
        // listing.
        for (const std::string& name : FolderNames(m_folder, true)) DeleteFileA((m_folder + "\\" + name).c_str());
        g_events = &events;
        // The 3 is tied to the lost-acknowledgement test, which expects three repeats before the
        // error; change both together.
        server.SetTimeout(100, 3);
        server.SetTransferringMsgCallback(RecordEvent);
        ASSERT_TRUE(server.Run(m_folder.c_str(), 0));
        ASSERT_NE(server.GetPort(), 0);
    }
    void TearDown() override {
        // Stopping comes first, while g_events still points at live Events and before the files
        // are deleted. The server may already have been stopped by the test, so Stop has to bear a
        // second call.
        server.Stop();
        g_events = nullptr;
        // RemoveDirectoryA takes only an empty folder, so the files go first.
        for (const std::string& name : FolderNames(m_folder, true)) DeleteFileA((m_folder + "\\" + name).c_str());
        RemoveDirectoryA(m_folder.c_str());
        WSACleanup();
    }
    sockaddr_in ServerAddress() const { return Client::Loopback(server.GetPort()); }
    std::string PathOf(const std::string& name) const { return m_folder + "\\" + name; }

    // Writes the bytes by the protocol; the transfer's address in *peer.
    ::testing::AssertionResult WriteAll(Client& client, const std::string& name, const std::string& mode,
                                        const std::string& bytes) {
        client.Send(Request(kWrq, name, mode), ServerAddress());
        sockaddr_in peer;
        auto ack = client.ExpectAck(0, &peer);
        if (!ack) return ack;
        // TFTP answers a request from a fresh port that then carries the whole transfer, so the
        // data blocks below go to peer and not to the served port.
        if (ntohs(peer.sin_port) == server.GetPort())
            return ::testing::AssertionFailure() << "answered from the served port";
        uint16_t block = 0;
        size_t at = 0;
        // The body runs at least once, so empty content still sends one empty block. Content of
        // exactly 512 bytes takes two: a full block, then an empty one, as substr at the end of
        // the string gives "". 70000 bytes take 137 blocks, the last with 368 bytes.
        do {
            std::string chunk = bytes.substr(at, 512);
            at += chunk.size();
            client.Send(Data(++block, chunk), peer);
            ack = client.ExpectAck(block);
            if (!ack) return ack << " for block " << block;
            if (chunk.size() < 512) break;
        } while (true);
        return ::testing::AssertionSuccess();
    }

    std::string m_folder;
    Events events;
    KvTFTPServer server{nullptr};
};

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // Multiplying by 7 runs through all 256 byte values, and i / 511 shifts the run so that
    // neighbouring blocks differ: byte 0 is 0, byte 512 is 1. A lost, doubled or swapped block
    // therefore shows.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 511) & 0xFF);
    return bytes;
}

TEST_F(TftpServerTest, WritesLandWholeAndReplaceTheOldFile) {
    struct Case {
        const char* mode;
        size_t size;
    };
    // The sizes lie on both sides of the 512-byte block edge, and the upper-case mode checks that
    // its spelling is matched without regard to case.
    const Case cases[] = {{"octet", 0},      {"octet", 511},   {"octet", 512},     {"octet", 513},
                          {"octet", 70000},  {"netascii", 0},  {"netascii", 511},  {"netascii", 512},
                          {"netascii", 513}, {"NETASCII", 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.size));
        WriteFileText(PathOf("LogFile.RD"), "old content");
        std::string wire, expected;
        if (std::string(c.mode) == "octet") {
            wire = expected = Pattern(c.size);
        } else {
            // Lines in CR LF, a bare CR as CR NUL; a CR falls on a block edge.
            while (wire.size() < c.size) {
                wire += wire.size() % 3 ? "line\r\n" : "a\r";
                wire += '\0';
            }
            wire.resize(c.size);
            // Cut at 512 bytes, the text ends in the CR at index 511 without its NUL, so that CR
            // becomes a plain letter. At 513 bytes the pair stays whole but is split, CR ending
            // block 1 and NUL opening block 2.
            if (!wire.empty() && wire.back() == '\r') wire.back() = 'x';
            // Works out what the server should store: CR NUL shrinks to CR and other bytes stay.
            // The 513-byte wire text is 171 groups of three, so 342 bytes are expected.
            for (size_t i = 0; i < wire.size(); ++i) {
                if (wire[i] == '\r' && i + 1 < wire.size() && wire[i + 1] == '\0') {
                    expected += '\r';
                    ++i;
                } else {
                    expected += wire[i];
                }
            }
        }
        Client client;
        ASSERT_TRUE(WriteAll(client, "LogFile.RD", c.mode, wire));
        EXPECT_EQ(ReadFileText(PathOf("LogFile.RD")), expected);
        EXPECT_EQ(FolderNames(m_folder, true), std::vector<std::string>{"LogFile.RD"}) << "no temporary file left";
        ASSERT_FALSE(events.seen.empty());
        EXPECT_EQ(events.seen.back().event, KVTFTP_TRANSFER_END);
        EXPECT_STREQ(events.seen.back().peerAddress, "127.0.0.1");
        // The count is of bytes stored, not of bytes received, so it is the smaller number for
        // netascii.
        EXPECT_EQ(events.seen.back().bytes, expected.size());
    }
}

TEST_F(TftpServerTest, RepeatedBlocksAndRepeatedRequestsAreAnsweredOnce) {
    Client client;
    client.Send(Request(kWrq, "x.txt", "octet"), ServerAddress());
    sockaddr_in peer;
    ASSERT_TRUE(client.ExpectAck(0, &peer));
    // The first answer was lost: the request comes again from the same port.
    client.Send(Request(kWrq, "x.txt", "octet"), ServerAddress());
    sockaddr_in again;
    ASSERT_TRUE(client.ExpectAck(0, &again));
    EXPECT_EQ(again.sin_port, peer.sin_port) << "the same transfer answers";

    const std::string first(512, 'a');
    client.Send(Data(1, first), peer);
    ASSERT_TRUE(client.ExpectAck(1));
    client.Send(Data(1, first), peer);  // our acknowledgement was lost
    ASSERT_TRUE(client.ExpectAck(1));
    client.Send(Data(2, "end"), peer);
    ASSERT_TRUE(client.ExpectAck(2));
    client.Send(Data(2, "end"), peer);  // the last acknowledgement was lost too
    ASSERT_TRUE(client.ExpectAck(2));
    // Both blocks were sent twice, yet the file holds 512 + 3 bytes: a repeat is acknowledged
    // again but not appended again.
    EXPECT_EQ(ReadFileText(PathOf("x.txt")), first + "end");
    int requests = 0;
    for (const KvTFTPMsg& msg : events.seen) requests += msg.event == KVTFTP_WRITE_REQUEST;
    EXPECT_EQ(requests, 1);
}

TEST_F(TftpServerTest, LostAcknowledgementsAreRepeatedThenTheTransferIsGivenUp) {
    WriteFileText(PathOf("LogFile.RD"), "old content");
    Client client;
    client.Send(Request(kWrq, "LogFile.RD", "octet"), ServerAddress());
    sockaddr_in peer;
    ASSERT_TRUE(client.ExpectAck(0, &peer));
    client.Send(Data(1, std::string(512, 'b')), peer);
    ASSERT_TRUE(client.ExpectAck(1));
    // Silence: the acknowledgement comes again after each time-out, three
    // times, then the transfer ends with an error.
    for (int repeat = 0; repeat < 3; ++repeat) {
        SCOPED_TRACE(repeat);
        EXPECT_TRUE(client.ExpectAck(1, nullptr, 1000));
    }
    // Code 0 must really arrive; silence would give -1.
    EXPECT_EQ(client.ExpectError(1000), 0);
    // One full block had been accepted by now, so this shows that received data stays out of the
    // old file until the transfer completes.
    EXPECT_EQ(ReadFileText(PathOf("LogFile.RD")), "old content");
    EXPECT_EQ(FolderNames(m_folder, true), std::vector<std::string>{"LogFile.RD"});
    ASSERT_FALSE(events.seen.empty());
    EXPECT_EQ(events.seen.back().event, KVTFTP_TRANSFER_FAILED);
}

TEST_F(TftpServerTest, ReadsAndNamesOutsideTheFolderAreRefused) {
    WriteFileText(PathOf("keep.txt"), "kept");
    Client client;
    client.Send(Request(kRrq, "keep.txt", "octet"), ServerAddress());
    EXPECT_EQ(client.ExpectError(), 2) << "no file is served";
    // Covers path separators, drive and stream colons, device names with and without an extension,
    // the trailing dot or space that Windows drops, an empty name, the dot folders and a wildcard.
    const char* const names[] = {"..\\x", "res\\DOWNLOAD.AVI", "C:\\x", "a:b", "NUL", "nul.txt", "COM1",
                                 "x.",    "x ",               "",      ".",   "..",  "a*b",     "a/b"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        client.Send(Request(kWrq, name, "octet"), ServerAddress());
        EXPECT_EQ(client.ExpectError(), 2);
    }
    // The name is acceptable here, so only the mode can be the reason for the refusal.
    client.Send(Request(kWrq, "x.txt", "mail"), ServerAddress());
    EXPECT_EQ(client.ExpectError(), 4) << "unsupported mode";
    EXPECT_EQ(FolderNames(m_folder, true), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(ReadFileText(PathOf("keep.txt")), "kept");
}

TEST_F(TftpServerTest, TheCallbackMayRefuseAWrite) {
    events.refuse = true;
    Client client;
    client.Send(Request(kWrq, "LogFile.RD", "octet"), ServerAddress());
    EXPECT_EQ(client.ExpectError(), 2);
    // A refused write reports its request and no failure after it. The assertion also guards the
    // index below.
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].event, KVTFTP_WRITE_REQUEST);
    EXPECT_STREQ(events.seen[0].fileName, "LogFile.RD");
    EXPECT_TRUE(FolderNames(m_folder, true).empty());
}

TEST_F(TftpServerTest, AnotherPortMidTransferGetsUnknownTransferId) {
    Client client, stranger;
    client.Send(Request(kWrq, "x.txt", "octet"), ServerAddress());
    sockaddr_in peer;
    ASSERT_TRUE(client.ExpectAck(0, &peer));
    stranger.Send(Data(1, "intruder"), peer);
    EXPECT_EQ(stranger.ExpectError(), 5);
    // Block 1 is still awaited: the stranger's block 1 was neither stored nor allowed to end the
    // transfer.
    client.Send(Data(1, "genuine"), peer);
    ASSERT_TRUE(client.ExpectAck(1));
    EXPECT_EQ(ReadFileText(PathOf("x.txt")), "genuine");
}

TEST_F(TftpServerTest, OneTransferPerNameAtATime) {
    Client first, second;
    first.Send(Request(kWrq, "x.txt", "octet"), ServerAddress());
    sockaddr_in peer;
    ASSERT_TRUE(first.ExpectAck(0, &peer));
    // Windows file names ignore case, so this is the same file as x.txt and the transfer in
    // progress holds it.
    second.Send(Request(kWrq, "X.TXT", "octet"), ServerAddress());
    EXPECT_EQ(second.ExpectError(), 2);
    first.Send(Data(1, "one"), peer);
    ASSERT_TRUE(first.ExpectAck(1));
    EXPECT_EQ(ReadFileText(PathOf("x.txt")), "one");
}

TEST_F(TftpServerTest, BrokenOrStoppedTransfersKeepTheOldFile) {
    // The stopped case must come last, because the server is not started again.
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "broken");
        WriteFileText(PathOf("LogFile.RD"), "old content");
        Client client;
        client.Send(Request(kWrq, "LogFile.RD", "octet"), ServerAddress());
        sockaddr_in peer;
        ASSERT_TRUE(client.ExpectAck(0, &peer));
        client.Send(Data(1, std::string(512, 'c')), peer);
        ASSERT_TRUE(client.ExpectAck(1));
        if (stop) {
            server.Stop();
        } else {
            std::vector<char> error = {0, static_cast<char>(kError), 0, 0, 'x', 0};
            client.Send(error, peer);
            std::vector<char> ignored;
            // The result does not matter; the call is made for the message pumping it does, up to
            // 200 ms. Stop needs no such wait, as its effects are checked straight after it
            // returns.
            client.Receive(ignored, nullptr, 200);  // let the server read it
        }
        EXPECT_EQ(ReadFileText(PathOf("LogFile.RD")), "old content");
        EXPECT_EQ(FolderNames(m_folder, true), std::vector<std::string>{"LogFile.RD"});
        ASSERT_FALSE(events.seen.empty());
        // Events of both rounds pile up in one list, but the second round's write request was
        // added after the first failure, so the last entry belongs to the current round.
        EXPECT_EQ(events.seen.back().event, KVTFTP_TRANSFER_FAILED);
    }
    EXPECT_EQ(server.GetPort(), 0);
}

TEST_F(TftpServerTest, APortInUseLeavesTheSecondServerIdle) {
    KvTFTPServer second(nullptr);
    // The fixture's server already holds this port, so Run must fail and the port stay 0. The
    // write below then shows that the first server was not disturbed.
    EXPECT_FALSE(second.Run(m_folder.c_str(), server.GetPort()));
    EXPECT_EQ(second.GetPort(), 0);
    Client client;
    ASSERT_TRUE(WriteAll(client, "x.txt", "octet", "still served"));
    EXPECT_EQ(ReadFileText(PathOf("x.txt")), "still served");
}

}  // namespace
