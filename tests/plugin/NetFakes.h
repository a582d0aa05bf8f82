// What the PC has, as the tests choose it: interface lists, adapter lists and
// an echo socket that answers as scripted. Nothing here sends a packet.
#pragma once

#include <gtest/gtest.h>

#include <winsock2.h>
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "InterfaceList.h"
#include "LocalAddress.h"
#include "Ping.h"

namespace net_fakes {

// The result is in network byte order. Malformed text is not reported; it gives INADDR_NONE.
inline in_addr Address(const char* dotted) {
    in_addr a;
    a.s_addr = inet_addr(dotted);
    return a;
}

inline bool IsLoopback(const in_addr& a) { return (ntohl(a.s_addr) >> 24) == 127; }

// Holds plain pointers, so the texts must outlive the list; string literals do.
struct Interface {
    const char* address;
    const char* mask;
    ULONG flags;
};

inline INTERFACE_INFO InterfaceInfo(const Interface& i) {
    INTERFACE_INFO info;
    std::memset(&info, 0, sizeof info);
    info.iiFlags = i.flags;
    info.iiAddress.AddressIn.sin_family = AF_INET;
    info.iiAddress.AddressIn.sin_addr = Address(i.address);
    info.iiNetmask.AddressIn.sin_family = AF_INET;
    info.iiNetmask.AddressIn.sin_addr = Address(i.mask);
    in_addr broadcast;
    broadcast.s_addr = Address(i.address).s_addr | ~Address(i.mask).s_addr;
    info.iiBroadcastAddress.AddressIn.sin_family = AF_INET;
    info.iiBroadcastAddress.AddressIn.sin_addr = broadcast;
    return info;
}

// Installs an interface list for the lifetime of the object.
class FakeInterfaces {
public:
    // The installed reader keeps a pointer to this object, so the object must stay where it was
    // created. With fails set, a read is counted but the output is left untouched.
    explicit FakeInterfaces(std::vector<Interface> list, bool fails = false) : m_list(std::move(list)) {
        SetInterfaceListReader([this, fails](std::vector<INTERFACE_INFO>& out) {
            ++reads;
            if (fails) return false;
            out.clear();
            for (const Interface& i : m_list) out.push_back(InterfaceInfo(i));
            return true;
        });
    }
    // Installs an empty reader, not the one that was set before, so these objects must not be
    // nested.
    ~FakeInterfaces() { SetInterfaceListReader(InterfaceListReader()); }
    int reads = 0;

private:
    std::vector<Interface> m_list;
};

struct Adapter {
    UINT type;
    std::vector<std::pair<std::string, std::string>> addresses;  // address, mask
    std::string gateway;
};

inline void CopyField(char (&field)[16], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text.c_str(), sizeof field - 1);
}

// Installs an adapter list that answers as GetAdaptersInfo does: the size
// it needs when the buffer is too small, the linked list in the buffer
// otherwise.
class FakeAdapters {
public:
    explicit FakeAdapters(std::vector<Adapter> list) : m_list(std::move(list)) {
        SetAdapterListReader([this](IP_ADAPTER_INFO* buffer, ULONG* size) { return Answer(buffer, size); });
    }
    ~FakeAdapters() { SetAdapterListReader(AdapterListReader()); }

    // One entry per call, noted before the outcome is decided, so a test can follow the caller
    // from its first size to the retry.
    std::vector<ULONG> offeredSizes;

private:
    // The first address sits inside IP_ADAPTER_INFO and only further ones take extra space:
    // adapters with 3 and 1 addresses need two adapter records and two address records. The size
    // test keeps an adapter without addresses from wrapping below zero.
    ULONG Needed() const {
        size_t extra = 0;
        for (const Adapter& a : m_list) extra += a.addresses.size() > 1 ? a.addresses.size() - 1 : 0;
        return static_cast<ULONG>(m_list.size() * sizeof(IP_ADAPTER_INFO) + extra * sizeof(IP_ADDR_STRING));
    }

    // The buffer is touched only after the size check, so it may be null while the caller is
    // asking for the size.
    DWORD Answer(IP_ADAPTER_INFO* buffer, ULONG* size) {
        offeredSizes.push_back(*size);
        if (m_list.empty()) return ERROR_NO_DATA;
        if (*size < Needed()) {
            *size = Needed();
            return ERROR_BUFFER_OVERFLOW;
        }
        // Clearing the whole buffer also ends each address chain, because a Next that is not
        // written below stays null.
        std::memset(buffer, 0, *size);
        // The further address records start right after the last adapter record, in the space that
        // Needed counted.
        IP_ADDR_STRING* extra = reinterpret_cast<IP_ADDR_STRING*>(buffer + m_list.size());
        for (size_t i = 0; i < m_list.size(); ++i) {
            IP_ADAPTER_INFO& info = buffer[i];
            const Adapter& a = m_list[i];
            info.Next = i + 1 < m_list.size() ? &buffer[i + 1] : nullptr;
            info.Type = a.type;
            IP_ADDR_STRING* entry = &info.IpAddressList;
            for (size_t k = 0; k < a.addresses.size(); ++k) {
                if (k > 0) {
                    entry->Next = extra;
                    // Moves on to the linked record and takes it from the pool. With three
                    // addresses, the first stays in the adapter and the others use extra records 0
                    // and 1. The pool pointer runs on across adapters, so none share a record.
                    entry = extra++;
                }
                CopyField(entry->IpAddress.String, a.addresses[k].first);
                CopyField(entry->IpMask.String, a.addresses[k].second);
            }
            CopyField(info.GatewayList.IpAddress.String, a.gateway);
        }
        return NO_ERROR;
    }

    std::vector<Adapter> m_list;
};

enum EchoAnswer {
    kReply,               // an echo reply to the request
    kSilence,             // nothing arrives
    kOwnRequestOnly,      // the request itself comes back, as on loopback
    kReplyFromElsewhere,  // a reply with the right numbers from another address
    kWrongIdentifier,
    kWrongSequence,
    kNoiseThenReply,      // an unrelated datagram, then the reply
    kWaitFails,
};

// A scripted echo socket: one answer per request (silence after the
// script). It refuses, and fails the test for, any target off loopback.
class FakeEchoSocket : public CEchoSocket {
public:
    // Takes the place of the current socket and remembers it. The destructor puts it back, so
    // nested fakes must end in reverse order.
    explicit FakeEchoSocket(std::vector<EchoAnswer> answers) : script(answers.begin(), answers.end()) {
        m_previous = SetEchoSocket(this);
    }
    ~FakeEchoSocket() override { SetEchoSocket(m_previous); }

    bool Open() override {
        ++opens;
        return openSucceeds;
    }
    void Close() override { ++closes; }
    // Takes dotted addresses only. A host name gives INADDR_NONE and fails, without any lookup.
    bool Resolve(LPCTSTR host, in_addr& address) override {
        address.s_addr = inet_addr(host);
        return address.s_addr != INADDR_NONE;
    }
    bool SendTo(const BYTE* data, int length, const in_addr& to) override {
        // Refused before anything is recorded, so sent and targets hold loopback requests only and
        // the script does not advance.
        if (!IsLoopback(to)) {
            ADD_FAILURE() << "an echo to a non-loopback address";
            return false;
        }
        sent.emplace_back(data, data + length);
        targets.push_back(to);
        EchoAnswer answer = kSilence;
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        Queue(answer, sent.back(), to);
        return true;
    }
    // Does not wait: -1 is a failure, 0 a time-out and 1 a datagram to read. A failure wins even
    // if datagrams are queued.
    int WaitReadable(DWORD) override {
        if (m_waitFails) return -1;
        return m_arrivals.empty() ? 0 : 1;
    }
    // Call this only after WaitReadable has returned 1, since taking the front of an empty queue
    // is undefined. A datagram longer than the buffer is cut and the rest is lost.
    int ReceiveFrom(BYTE* buffer, int size, in_addr& from) override {
        Arrival a = m_arrivals.front();
        m_arrivals.pop_front();
        int n = static_cast<int>(a.bytes.size()) < size ? static_cast<int>(a.bytes.size()) : size;
        std::memcpy(buffer, a.bytes.data(), static_cast<size_t>(n));
        from = a.from;
        return n;
    }
    // Notes the length instead of sleeping, so tests stay fast and can check the pauses.
    void Pause(DWORD milliseconds) override { pauses.push_back(milliseconds); }

    std::deque<EchoAnswer> script;
    bool openSucceeds = true;
    int opens = 0, closes = 0;
    std::vector<std::vector<BYTE>> sent;
    std::vector<in_addr> targets;
    std::vector<DWORD> pauses;

private:
    struct Arrival {
        std::vector<BYTE> bytes;
        in_addr from;
    };

    // An IPv4 datagram around an ICMP message.
    static std::vector<BYTE> Datagram(const std::vector<BYTE>& icmp, const in_addr& source) {
        std::vector<BYTE> d(20, 0);
        // Version 4 and a header length of five 32-bit words, which makes the 20 bytes above. Only
        // the protocol and the source address are filled in besides; the other header fields stay
        // zero.
        d[0] = 0x45;
        d[9] = IPPROTO_ICMP;
        std::memcpy(&d[12], &source.s_addr, 4);
        d.insert(d.end(), icmp.begin(), icmp.end());
        return d;
    }

    static std::vector<BYTE> ReplyTo(const std::vector<BYTE>& request) {
        std::vector<BYTE> reply(request);
        reply[0] = 0;
        // The checksum is calculated with its own field at zero, so the request's value has to go
        // first. Identifier, sequence and data stay as they were sent.
        reply[2] = reply[3] = 0;
        WORD checksum = InternetChecksum(reply.data(), static_cast<int>(reply.size()));
        std::memcpy(&reply[2], &checksum, 2);
        return reply;
    }

    // The request must hold at least the 8-byte ICMP header, because bytes up to index 7 are
    // changed here.
    void Queue(EchoAnswer answer, const std::vector<BYTE>& request, const in_addr& to) {
        std::vector<BYTE> reply = ReplyTo(request);
        switch (answer) {
        case kReply:
            m_arrivals.push_back({Datagram(reply, to), to});
            break;
        case kSilence:
            break;
        case kOwnRequestOnly:
            // Identifier and sequence match the request, so only the ICMP type tells it from a
            // reply.
            m_arrivals.push_back({Datagram(request, to), to});
            break;
        case kReplyFromElsewhere:
            m_arrivals.push_back({Datagram(reply, Address("127.9.9.9")), Address("127.9.9.9")});
            break;
        case kWrongIdentifier:
            // Flipping all the bits of one byte guarantees a different identifier: 0x12 becomes
            // 0xED.
            reply[4] ^= 0xFF;
            m_arrivals.push_back({Datagram(reply, to), to});
            break;
        case kWrongSequence:
            reply[7] ^= 0xFF;
            m_arrivals.push_back({Datagram(reply, to), to});
            break;
        case kNoiseThenReply: {
            std::vector<BYTE> unreachable(36, 0);
            unreachable[0] = 3;  // destination unreachable
            m_arrivals.push_back({Datagram(unreachable, to), to});
            m_arrivals.push_back({Datagram(request, to), to});
            m_arrivals.push_back({Datagram(reply, to), to});
            break;
        }
        case kWaitFails:
            // Stays set for the life of the object, so waits after later requests fail too.
            m_waitFails = true;
            break;
        }
    }

    // First in, first out, and kept between requests: what one request leaves unread is still
    // there for the next.
    std::deque<Arrival> m_arrivals;
    bool m_waitFails = false;
    CEchoSocket* m_previous = nullptr;
};

}  // namespace net_fakes
