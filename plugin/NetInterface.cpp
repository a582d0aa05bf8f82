/*
 * Lists the PC's IPv4 interfaces as records for the host. KvGetNetInterfaceInfo takes the raw list
 * from the reader set with SetInterfaceListReader or, without one, from Windows Sockets, cuts it
 * to the size of the array and has FillInterface convert each entry. The reader is shared by the
 * whole module, so a replacement stays in force until another call changes it.
 */
#include "InterfaceList.h"
#include "NetInterface.h"

#include <cstdio>

namespace {

const size_t kSystemListLimit = 1024;  // entries asked for at most

// The values are those of the Windows Sockets IFF_ flags, as they arrive in iiFlags.
enum InterfaceFlagBit {
    kFlagUp = 0x01,
    kFlagBroadcast = 0x02,
    kFlagLoopback = 0x04,
    kFlagPointToPoint = 0x08,
    kFlagMulticast = 0x10,
};

// Asks with room for ten entries and grows the room while the system reports
// that the list does not fit.
bool QueryInterfaceList(SOCKET socket, std::vector<INTERFACE_INFO>& list) {
    std::vector<INTERFACE_INFO> buffer(kMaxNetInterfaces);
    for (;;) {
        DWORD bytes = 0;
        if (WSAIoctl(socket, SIO_GET_INTERFACE_LIST, nullptr, 0, buffer.data(),
                     static_cast<DWORD>(buffer.size() * sizeof(INTERFACE_INFO)), &bytes, nullptr,
                     nullptr) == 0) {
            // bytes tells how much was really filled, so the unused entries are dropped. list
            // changes here alone and keeps its content on failure.
            buffer.resize(bytes / sizeof(INTERFACE_INFO));
            list.swap(buffer);
            return true;
        }
        // The limit is tested before doubling: the room goes 10, 20, 40 and so on to 640 and 1280,
        // and a list that does not fit in 1280 entries fails. Any error other than too little room
        // ends the loop at once.
        if (WSAGetLastError() != WSAEFAULT || buffer.size() >= kSystemListLimit) return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool ReadSystemInterfaceList(std::vector<INTERFACE_INFO>& list) {
    WSADATA data;
    // A successful WSAStartup must be matched by one WSACleanup, so each path after this line runs
    // down to it.
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return false;
    bool ok = false;
    // The socket serves as a handle for the query; nothing is sent through it.
    SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket != INVALID_SOCKET) {
        ok = QueryInterfaceList(socket, list);
        closesocket(socket);
    }
    WSACleanup();
    return ok;
}

InterfaceListReader& Reader() {
    static InterfaceListReader reader;
    return reader;
}

void FillInterface(const INTERFACE_INFO& entry, KvNetInterface& record) {
    in_addr address = entry.iiAddress.AddressIn.sin_addr;
    in_addr mask = entry.iiNetmask.AddressIn.sin_addr;
    in_addr network;
    network.s_addr = address.s_addr & mask.s_addr;
    record.m_strAddress = DottedAddress(address);
    record.m_strBroadcast = DottedAddress(entry.iiBroadcastAddress.AddressIn.sin_addr);
    record.m_strNetwork = DottedAddress(network);
    record.m_strNetmask = DottedAddress(mask);
    const ULONG flags = entry.iiFlags;
    record.m_bUp = (flags & kFlagUp) != 0;
    record.m_bBroadcast = (flags & kFlagBroadcast) != 0;
    record.m_bLoopback = (flags & kFlagLoopback) != 0;
    record.m_bPointToPoint = (flags & kFlagPointToPoint) != 0;
    record.m_bMulticast = (flags & kFlagMulticast) != 0;
}

}  // namespace

CString DottedAddress(const in_addr& address) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&address.s_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return CString(text);
}

InterfaceListReader SetInterfaceListReader(InterfaceListReader reader) {
    InterfaceListReader previous = Reader();
    Reader() = std::move(reader);
    return previous;
}

extern "C" int KvGetNetInterfaceInfo(KvNetInterface (&interfaces)[kMaxNetInterfaces]) {
    std::vector<INTERFACE_INFO> list;
    bool ok = Reader() ? Reader()(list) : ReadSystemInterfaceList(list);
    if (!ok) return 0;
    int count = list.size() < static_cast<size_t>(kMaxNetInterfaces) ? static_cast<int>(list.size())
                                                                       : kMaxNetInterfaces;
    // Records from count onwards keep their previous content, so callers must go by the returned
    // number.
    for (int i = 0; i < count; ++i) FillInterface(list[static_cast<size_t>(i)], interfaces[i]);
    return count;
}
