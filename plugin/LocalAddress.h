// The PC's address as a device sees it, for transfers between the two.
#pragma once

#include <winsock2.h>
#include <iphlpapi.h>

#include <functional>

#include "afxstr.h"

// The managed device's address and netmask, stored by the Home information
// page at each refresh; empty before the first.
extern CString g_strDeviceIpAddress;
extern CString g_strDeviceNetmask;

// Where the adapter list comes from, with the calling form of
// GetAdaptersInfo. The default is the system's; tests put their own.
typedef std::function<DWORD(IP_ADAPTER_INFO* buffer, ULONG* size)> AdapterListReader;
// An empty reader restores the system's; returns the previous one.
AdapterListReader SetAdapterListReader(AdapterListReader reader);

// The address of the Ethernet adapter that reaches its gateway.
CString FindAdapterAddressForGateway();
// The local address on the device's subnet, or the gateway adapter's when the
// device answers an echo; false (result unchanged) without one.
bool SelectLocalAddress(CString& result, CString deviceAddress, CString deviceMask);
bool SelectLocalAddressForCurrentDevice(CString& result);
// The remote FTP address when the host has one, else the first interface's.
CString GetLocalAddress();
