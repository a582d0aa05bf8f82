// Where KvGetNetInterfaceInfo learns the PC's interfaces.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <functional>
#include <vector>

#include "afxstr.h"

// The whole list in system order, false on a sockets error. The default asks
// Windows Sockets; tests put their own.
typedef std::function<bool(std::vector<INTERFACE_INFO>& list)> InterfaceListReader;
// An empty reader restores the system's; returns the previous one.
InterfaceListReader SetInterfaceListReader(InterfaceListReader reader);

// a.b.c.d of an address in network byte order.
CString DottedAddress(const in_addr& address);
