// Records of the AP array scan, exchanged with the device access library. Texts are NUL-terminated within
// their field.
#pragma once

#include "DeviceRecords.h"

#pragma pack(push, 1)

// One array that a scan found.
struct ApArrayScanRecord {
    int32_t reserved0;
    char name[1024];
    char masterIp[20];
    char masterMac[20];
    int32_t masterCount;
    int32_t backupMasterCount;
    int32_t slaveCount;
    int32_t memberCount;
};
static_assert(offsetof(ApArrayScanRecord, name) == 4, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, masterIp) == 1028, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, masterMac) == 1048, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, masterCount) == 1068, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, backupMasterCount) == 1072, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, slaveCount) == 1076, "array scan layout");
static_assert(offsetof(ApArrayScanRecord, memberCount) == 1080, "array scan layout");
static_assert(sizeof(ApArrayScanRecord) == 1084, "array scan layout");

// One member of the current array.
struct ApArrayMemberRecord {
    int32_t index;
    int32_t role;  // 1 Master, 2 Backup Master, other Slave
    char ipAddress[20];
    char macAddress[20];
    char location[1024];
};
static_assert(offsetof(ApArrayMemberRecord, role) == 4, "array member layout");
static_assert(offsetof(ApArrayMemberRecord, ipAddress) == 8, "array member layout");
static_assert(offsetof(ApArrayMemberRecord, macAddress) == 28, "array member layout");
static_assert(offsetof(ApArrayMemberRecord, location) == 48, "array member layout");
static_assert(sizeof(ApArrayMemberRecord) == 1072, "array member layout");

// The scan monitor's query: two counts, then the two lists.
struct ApArrayScanQuery {
    int32_t arrayCount;
    int32_t memberCount;
    void* arrays;
    void* members;
};
static_assert(sizeof(void*) != 4 || offsetof(ApArrayScanQuery, arrays) == 8, "array scan query layout");
static_assert(sizeof(void*) != 4 || offsetof(ApArrayScanQuery, members) == 12, "array scan query layout");
static_assert(sizeof(void*) != 4 || sizeof(ApArrayScanQuery) == 16, "array scan query layout");

#pragma pack(pop)
