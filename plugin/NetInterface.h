// The PC's IPv4 interfaces, in the record form shared with the host.
#pragma once

#include <cstddef>

#include "afxstr.h"

// One local interface. The host passes an array of ten constructed records.
struct KvNetInterface {
    CString m_strAddress;    // dotted IPv4 address
    CString m_strBroadcast;  // broadcast address the system reports
    CString m_strNetwork;    // address AND netmask
    CString m_strNetmask;
    bool m_bUp;
    bool m_bBroadcast;
    bool m_bLoopback;
    bool m_bPointToPoint;
    bool m_bMulticast;
};
static_assert(sizeof(void*) != 4 || sizeof(KvNetInterface) == 24, "interface record layout");
static_assert(offsetof(KvNetInterface, m_strNetmask) == 3 * sizeof(CString), "interface record layout");
static_assert(offsetof(KvNetInterface, m_bUp) == 4 * sizeof(CString), "interface record layout");

const int kMaxNetInterfaces = 10;

// Fills the records in system order; the number filled, 0 on a sockets error
// (the records are then left as they were). A PC with more than ten
// interfaces gives its first ten.
extern "C" int KvGetNetInterfaceInfo(KvNetInterface (&interfaces)[kMaxNetInterfaces]);
