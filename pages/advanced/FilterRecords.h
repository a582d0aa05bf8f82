// Records of the filter object exchanged with the device access library:
// access control list entries and the per-SSID partition states.
#pragma once

#include "DeviceRecords.h"

#pragma pack(push, 1)

// One listed station.
struct AclEntryRecord {
    int32_t band;  // 1 = 2.4 GHz, 2 = 5 GHz
    int32_t entryNumber;
    char mac[1024];  // 12 hexadecimal digits without separators
};
static_assert(offsetof(AclEntryRecord, entryNumber) == 4, "ACL entry layout");
static_assert(offsetof(AclEntryRecord, mac) == 8, "ACL entry layout");
static_assert(sizeof(AclEntryRecord) == 1032, "ACL entry layout");

// The states of the primary SSID (value 0) and SSIDs 1 to 7: 0 Enable,
// 1 Disable, 2 Guest mode.
struct SsidPartitionStates {
    int32_t count;
    int32_t* values;
};
static_assert(sizeof(void*) != 4 || sizeof(SsidPartitionStates) == 8, "partition states layout");
static_assert(sizeof(void*) != 4 || offsetof(SsidPartitionStates, values) == 4, "partition states layout");

#pragma pack(pop)

const int kSsidPartitionCount = 8;

// ACL modes as the library numbers them: the "Access Control" list index + 1.
enum AclMode { kAclAccept = 1, kAclReject = 2, kAclDisable = 3 };

// The 33-byte zeroed buffer of eight states and its count record.
class CSsidPartitionBuffer {
public:
    CSsidPartitionBuffer() : m_values(kSsidPartitionCount) {
        m_states.count = kSsidPartitionCount;
        m_states.values = static_cast<int32_t*>(m_values.Buffer());
    }
    CSsidPartitionBuffer(const CSsidPartitionBuffer&) = delete;
    CSsidPartitionBuffer& operator=(const CSsidPartitionBuffer&) = delete;

    SsidPartitionStates* Record() { return &m_states; }
    int32_t& operator[](int i) { return m_states.values[i]; }

private:
    CountedRecords<int32_t> m_values;  // count × 4 + 1 bytes, zeroed
    SsidPartitionStates m_states;
};
