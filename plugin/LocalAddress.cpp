/*
 * Chooses the address of this PC that a device should use to reach it. SelectLocalAddress first
 * looks for an interface on the device's network; failing that, it takes what
 * FindAdapterAddressForGateway finds in the adapter list, provided the device answers a ping.
 * GetLocalAddress works without a device and starts from the host's FTP setting. The two device
 * globals feed SelectLocalAddressForCurrentDevice and must be filled before it is called.
 */
#include "LocalAddress.h"

#include <cstring>
#include <vector>

#include "HostSettings.h"
#include "NetInterface.h"
#include "Ping.h"
#include "Validators.h"

CString g_strDeviceIpAddress;
CString g_strDeviceNetmask;

namespace {

const ULONG kFirstAdapterBufferSize = 640;
const int kMaxFurtherAddresses = 10;
const unsigned kReachabilityAttempts = 3;
const char kNoAddress[] = "0.0.0.0";

AdapterListReader& Reader() {
    static AdapterListReader reader;
    return reader;
}

DWORD ReadAdapters(IP_ADAPTER_INFO* buffer, ULONG* size) {
    return Reader() ? Reader()(buffer, size) : GetAdaptersInfo(buffer, size);
}

// The list in a buffer of the size that the system asks for; empty on error.
std::vector<BYTE> AdapterList() {
    ULONG size = kFirstAdapterBufferSize;
    std::vector<BYTE> buffer(size);
    DWORD result = ReadAdapters(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    // The first call has put the needed size into size, so one retry with that much room normally
    // fits. If the list has grown in between, the retry fails too and the result is empty.
    if (result == ERROR_BUFFER_OVERFLOW && size > 0) {
        buffer.assign(size, 0);
        result = ReadAdapters(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (result != NO_ERROR) buffer.clear();
    // The Next pointers inside the list point into this heap block. Moving the vector keeps them
    // valid; a copy would still link to the old block.
    return buffer;
}

// N comes from the array type, so the read stops at the field's end even when no null is found
// there.
template <size_t N>
CString BoundedText(const char (&field)[N]) {
    return CString(field, static_cast<int>(strnlen(field, N)));
}

CString AddressOf(const IP_ADDR_STRING& entry) { return BoundedText(entry.IpAddress.String); }
CString MaskOf(const IP_ADDR_STRING& entry) { return BoundedText(entry.IpMask.String); }

bool HasGateway(const CString& gateway) { return !gateway.IsEmpty() && gateway != kNoAddress; }

// A further address of the adapter on the gateway's network.
bool FindFurtherAddressOnGatewayNet(const IP_ADAPTER_INFO& adapter, const CString& gateway, CString& result) {
    // The walk starts at the second address because the caller has already tested the first. Each
    // entry is compared under its own mask, and after ten entries the search gives up.
    int tried = 0;
    for (const IP_ADDR_STRING* entry = adapter.IpAddressList.Next; entry && tried < kMaxFurtherAddresses;
         entry = entry->Next, ++tried) {
        CString mask = MaskOf(*entry);
        if (NetworkOfAddress(AddressOf(*entry), mask) == NetworkOfAddress(gateway, mask)) {
            result = AddressOf(*entry);
            return true;
        }
    }
    return false;
}

bool SameNetwork(const CString& a, const CString& b, const CString& mask) {
    return NetworkOfAddress(a, mask) == NetworkOfAddress(b, mask);
}

}  // namespace

AdapterListReader SetAdapterListReader(AdapterListReader reader) {
    AdapterListReader previous = Reader();
    Reader() = std::move(reader);
    return previous;
}

CString FindAdapterAddressForGateway() {
    std::vector<BYTE> list = AdapterList();
    CString lastFirst;
    const IP_ADAPTER_INFO* adapter = list.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_INFO*>(list.data());
    for (; adapter; adapter = adapter->Next) {
        if (adapter->Type != MIB_IF_TYPE_ETHERNET) continue;
        CString first = AddressOf(adapter->IpAddressList);
        CString firstMask = MaskOf(adapter->IpAddressList);
        CString gateway = AddressOf(adapter->GatewayList);
        // If no adapter matches its gateway, the first address of the last Ethernet adapter is the
        // answer; it is empty when there is none.
        lastFirst = first;
        bool sameNetwork = SameNetwork(first, gateway, firstMask);
        CString further;
        if (HasGateway(gateway) && !sameNetwork && FindFurtherAddressOnGatewayNet(*adapter, gateway, further))
            return further;
        if (HasGateway(gateway) && sameNetwork) return first;
    }
    return lastFirst;
}

bool SelectLocalAddress(CString& result, CString deviceAddress, CString deviceMask) {
    const CString deviceNetwork = NetworkOfAddress(deviceAddress, deviceMask);
    KvNetInterface interfaces[kMaxNetInterfaces] = {};
    const int count = KvGetNetInterfaceInfo(interfaces);
    CString candidate;
    bool onDeviceNetwork = false;
    for (int i = 0; i < count && !onDeviceNetwork; ++i) {
        if (NetworkOfAddress(interfaces[i].m_strAddress, interfaces[i].m_strNetmask) == deviceNetwork) {
            candidate = interfaces[i].m_strAddress;
            onDeviceNetwork = true;
        }
    }
    // The gateway adapter's address is a guess about the route, so it counts only if the device
    // answers. This path blocks: three answered attempts take at least 1.5 seconds in pauses
    // alone.
    if (!onDeviceNetwork) {
        candidate = FindAdapterAddressForGateway();
        CPing ping;
        if (!ping.Ping(kReachabilityAttempts, deviceAddress)) candidate.Empty();
    }
    if (candidate.IsEmpty() || candidate == kNoAddress) return false;
    result = candidate;
    return true;
}

bool SelectLocalAddressForCurrentDevice(CString& result) {
    return SelectLocalAddress(result, g_strDeviceIpAddress, g_strDeviceNetmask);
}

CString GetLocalAddress() {
    CString remote = GetRemoteFtpAddress();
    if (!remote.IsEmpty()) return remote;
    KvNetInterface interfaces[kMaxNetInterfaces] = {};
    return KvGetNetInterfaceInfo(interfaces) > 0 ? interfaces[0].m_strAddress : CString();
}
