// Records of the DHCP server object and of the DHCP monitor, exchanged with
// the device access library. Texts are NUL-terminated within their field.
#pragma once

#include "DeviceRecords.h"

#pragma pack(push, 1)

// The dynamic pool (apAdvDHCPGetSetting fills it, apAdvDHCPDynamicSet takes it).
struct DhcpDynamicPoolRecord {
    char startAddress[20];  // "IP Assigned From"
    int32_t range;          // number of addresses in the pool
    char reserved24[20];
    char subnetMask[20];
    char gateway[20];
    char winsServer[20];
    char dnsServer[20];
    char reserved124[20];
    char domainName[1024];
    int32_t leaseTime;  // seconds
    char reserved1172[4];
};
static_assert(offsetof(DhcpDynamicPoolRecord, range) == 20, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, subnetMask) == 44, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, gateway) == 64, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, winsServer) == 84, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, dnsServer) == 104, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, domainName) == 144, "dynamic pool layout");
static_assert(offsetof(DhcpDynamicPoolRecord, leaseTime) == 1168, "dynamic pool layout");
static_assert(sizeof(DhcpDynamicPoolRecord) == 1176, "dynamic pool layout");

// One reserved address of the static pool.
struct DhcpStaticPoolEntry {
    int32_t index;  // the row being replaced, or kNewStaticEntry
    char hostName[1024];
    char macAddress[20];  // 12 hexadecimal digits in upper case
    char ipAddress[20];
    char subnetMask[20];
    char gateway[20];
    char winsServer[20];
    char dnsServer[20];
    char reserved1148[20];
    char domainName[1028];
};
static_assert(offsetof(DhcpStaticPoolEntry, hostName) == 4, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, macAddress) == 1028, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, ipAddress) == 1048, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, subnetMask) == 1068, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, gateway) == 1088, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, winsServer) == 1108, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, dnsServer) == 1128, "static entry layout");
static_assert(offsetof(DhcpStaticPoolEntry, domainName) == 1168, "static entry layout");
static_assert(sizeof(DhcpStaticPoolEntry) == 2196, "static entry layout");

const int32_t kNewStaticEntry = 0xFFFF;

// The static list: a counted read of DhcpStaticPoolEntry records.
struct DhcpStaticPoolList {
    int32_t count;
    void* records;
};
static_assert(sizeof(void*) != 4 || sizeof(DhcpStaticPoolList) == 8, "static list layout");

// A lease of the dynamic pool.
struct DhcpDynamicLease {
    int32_t index;
    char hostName[1024];
    char macAddress[20];
    char ipAddress[20];
    char leaseTime[1024];
};
static_assert(offsetof(DhcpDynamicLease, hostName) == 4, "dynamic lease layout");
static_assert(offsetof(DhcpDynamicLease, macAddress) == 1028, "dynamic lease layout");
static_assert(offsetof(DhcpDynamicLease, ipAddress) == 1048, "dynamic lease layout");
static_assert(offsetof(DhcpDynamicLease, leaseTime) == 1068, "dynamic lease layout");
static_assert(sizeof(DhcpDynamicLease) == 2092, "dynamic lease layout");

// A lease of the static pool.
struct DhcpStaticLease {
    int32_t index;
    char hostName[1024];
    char macAddress[20];
    char ipAddress[20];
};
static_assert(offsetof(DhcpStaticLease, macAddress) == 1028, "static lease layout");
static_assert(offsetof(DhcpStaticLease, ipAddress) == 1048, "static lease layout");
static_assert(sizeof(DhcpStaticLease) == 1068, "static lease layout");

// The DHCP monitor's query: two counts, then the two lists.
struct DhcpLeaseQuery {
    int32_t dynamicCount;
    int32_t staticCount;
    void* dynamicLeases;
    void* staticLeases;
};
static_assert(sizeof(void*) != 4 || offsetof(DhcpLeaseQuery, dynamicLeases) == 8, "lease query layout");
static_assert(sizeof(void*) != 4 || offsetof(DhcpLeaseQuery, staticLeases) == 12, "lease query layout");
static_assert(sizeof(void*) != 4 || sizeof(DhcpLeaseQuery) == 16, "lease query layout");

#pragma pack(pop)

struct DhcpLeases {
    CountedRecords<DhcpDynamicLease> dynamicLeases;
    CountedRecords<DhcpStaticLease> staticLeases;
};

// The counted read of the lease query (ReadTwoCountedLists).
template <class Query>
DhcpLeases ReadDhcpLeases(DhcpLeaseQuery& header, Query query) {
    TwoCountedLists<DhcpDynamicLease, DhcpStaticLease> lists =
        ReadTwoCountedLists<DhcpDynamicLease, DhcpStaticLease>(header, query);
    return DhcpLeases{std::move(lists.first), std::move(lists.second)};
}
