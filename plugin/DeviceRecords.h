// Records that the device access library fills, read field by field, and
// the counted read of the library's monitor lists. All integers are 32-bit
// little-endian; texts are NUL-terminated within their field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "afxstr.h"

#pragma pack(push, 1)

// Device information (selector 0) or LAN settings (selector 2).
struct DeviceInfoRecord {
    int32_t selector;
    int32_t bandCount;
    char reserved8[4];
    int32_t lanAddressSource;
    char reserved16[20];
    char lanIpAddress[20];
    char lanDnsServer[20];
    char reserved76[20];
    char lanSubnetMask[20];
    char lanGateway[20];
    char ipAddress[20];
    char subnetMask[20];
    char gateway[20];
    char firmwareVersion[4132];
    char apArrayState[1024];
    char apArrayRole[1024];
    char apArrayLocation[1024];
    int32_t cpuUsage;
    int32_t memoryUsage;
    char ethernetMac[20];
    char wirelessMac[2][20];
    char firstSsidMac[2][20];
    char lastSsidMac[2][20];
    char reserved7548[120];
    char ssid[2][1024];
    char channel[2][1024];
    char dataRate[2][1024];
    char apMode[2][1024];
    char radioState[2][1024];
    char reserved17908[2048];
    char singleBand[1024];
    char reserved20980[1024];
    char security[2][1024];
    char reserved24052[4096];
    char modelName[1024];
    char systemTime[1024];
    char upTime[1024];
    char systemName[1024];
    char reserved32244[1024];
    char location[1024];
    char bandState[2][1024];
    char reserved36340[24];
    int32_t ipv6State;
    int32_t ipv6Word;
    char ipv6Address[1024];
    int32_t ipv6PrefixLength;
    char ipv6Gateway[1024];
    char linkLocalAddress[1024];
    int32_t linkLocalPrefixLength;
};
static_assert(offsetof(DeviceInfoRecord, bandCount) == 4, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lanAddressSource) == 12, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lanIpAddress) == 36, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lanDnsServer) == 56, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lanSubnetMask) == 96, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lanGateway) == 116, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipAddress) == 136, "device info layout");
static_assert(offsetof(DeviceInfoRecord, subnetMask) == 156, "device info layout");
static_assert(offsetof(DeviceInfoRecord, gateway) == 176, "device info layout");
static_assert(offsetof(DeviceInfoRecord, firmwareVersion) == 196, "device info layout");
static_assert(offsetof(DeviceInfoRecord, apArrayState) == 4328, "device info layout");
static_assert(offsetof(DeviceInfoRecord, apArrayRole) == 5352, "device info layout");
static_assert(offsetof(DeviceInfoRecord, apArrayLocation) == 6376, "device info layout");
static_assert(offsetof(DeviceInfoRecord, cpuUsage) == 7400, "device info layout");
static_assert(offsetof(DeviceInfoRecord, memoryUsage) == 7404, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ethernetMac) == 7408, "device info layout");
static_assert(offsetof(DeviceInfoRecord, wirelessMac) == 7428, "device info layout");
static_assert(offsetof(DeviceInfoRecord, wirelessMac[1]) == 7448, "device info layout");
static_assert(offsetof(DeviceInfoRecord, firstSsidMac) == 7468, "device info layout");
static_assert(offsetof(DeviceInfoRecord, firstSsidMac[1]) == 7488, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lastSsidMac) == 7508, "device info layout");
static_assert(offsetof(DeviceInfoRecord, lastSsidMac[1]) == 7528, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ssid) == 7668, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ssid[1]) == 8692, "device info layout");
static_assert(offsetof(DeviceInfoRecord, channel) == 9716, "device info layout");
static_assert(offsetof(DeviceInfoRecord, channel[1]) == 10740, "device info layout");
static_assert(offsetof(DeviceInfoRecord, dataRate) == 11764, "device info layout");
static_assert(offsetof(DeviceInfoRecord, dataRate[1]) == 12788, "device info layout");
static_assert(offsetof(DeviceInfoRecord, apMode) == 13812, "device info layout");
static_assert(offsetof(DeviceInfoRecord, apMode[1]) == 14836, "device info layout");
static_assert(offsetof(DeviceInfoRecord, radioState) == 15860, "device info layout");
static_assert(offsetof(DeviceInfoRecord, radioState[1]) == 16884, "device info layout");
static_assert(offsetof(DeviceInfoRecord, singleBand) == 19956, "device info layout");
static_assert(offsetof(DeviceInfoRecord, security) == 22004, "device info layout");
static_assert(offsetof(DeviceInfoRecord, security[1]) == 23028, "device info layout");
static_assert(offsetof(DeviceInfoRecord, modelName) == 28148, "device info layout");
static_assert(offsetof(DeviceInfoRecord, systemTime) == 29172, "device info layout");
static_assert(offsetof(DeviceInfoRecord, upTime) == 30196, "device info layout");
static_assert(offsetof(DeviceInfoRecord, systemName) == 31220, "device info layout");
static_assert(offsetof(DeviceInfoRecord, location) == 33268, "device info layout");
static_assert(offsetof(DeviceInfoRecord, bandState) == 34292, "device info layout");
static_assert(offsetof(DeviceInfoRecord, bandState[1]) == 35316, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipv6State) == 36364, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipv6Word) == 36368, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipv6Address) == 36372, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipv6PrefixLength) == 37396, "device info layout");
static_assert(offsetof(DeviceInfoRecord, ipv6Gateway) == 37400, "device info layout");
static_assert(offsetof(DeviceInfoRecord, linkLocalAddress) == 38424, "device info layout");
static_assert(offsetof(DeviceInfoRecord, linkLocalPrefixLength) == 39448, "device info layout");
static_assert(sizeof(DeviceInfoRecord) == 39452, "device info layout");

const int32_t kDeviceInfoSelector = 0;
const int32_t kLanSettingsSelector = 2;

// One associated station (station monitor, kind 0).
struct MonitorStationRecord {
    int32_t band;  // 1 = 2.4 GHz, 2 = 5 GHz
    int32_t index;
    char mac[20];
    char wirelessMode[1024];
    char authentication[1024];
    int32_t rssi;
    char powerSaving[1024];
    char ssid[3072];
    char extraText[1024];
    int32_t extraValue;
};
static_assert(offsetof(MonitorStationRecord, index) == 4, "station layout");
static_assert(offsetof(MonitorStationRecord, mac) == 8, "station layout");
static_assert(offsetof(MonitorStationRecord, wirelessMode) == 28, "station layout");
static_assert(offsetof(MonitorStationRecord, authentication) == 1052, "station layout");
static_assert(offsetof(MonitorStationRecord, rssi) == 2076, "station layout");
static_assert(offsetof(MonitorStationRecord, powerSaving) == 2080, "station layout");
static_assert(offsetof(MonitorStationRecord, ssid) == 3104, "station layout");
static_assert(offsetof(MonitorStationRecord, extraText) == 6176, "station layout");
static_assert(offsetof(MonitorStationRecord, extraValue) == 7200, "station layout");
static_assert(sizeof(MonitorStationRecord) == 7204, "station layout");

// One neighbour access point (neighbour monitor, kind 2, and the intrusion
// object).
struct IntrusionApRecord {
    int32_t band;
    int32_t index;
    char channel[2304];
    char bssid[20];
    char bandText[256];
    char ssid[1024];
    char lastSeen[1024];
    char classification[256];
    char status[256];
};
static_assert(offsetof(IntrusionApRecord, index) == 4, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, channel) == 8, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, bssid) == 2312, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, bandText) == 2332, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, ssid) == 2588, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, lastSeen) == 3612, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, classification) == 4636, "neighbour layout");
static_assert(offsetof(IntrusionApRecord, status) == 4892, "neighbour layout");
static_assert(sizeof(IntrusionApRecord) == 5148, "neighbour layout");

// One WDS link (WDS monitor, kind 1).
struct WdsLinkRecord {
    int32_t band;  // 1 = 2.4 GHz, otherwise 5 GHz
    int32_t index;
    char peerMac[24];
    char authentication[1024];
    int32_t signal;
    char name[1032];
    char status[1024];
};
static_assert(offsetof(WdsLinkRecord, index) == 4, "WDS link layout");
static_assert(offsetof(WdsLinkRecord, peerMac) == 8, "WDS link layout");
static_assert(offsetof(WdsLinkRecord, authentication) == 32, "WDS link layout");
static_assert(offsetof(WdsLinkRecord, signal) == 1056, "WDS link layout");
static_assert(offsetof(WdsLinkRecord, name) == 1060, "WDS link layout");
static_assert(offsetof(WdsLinkRecord, status) == 2092, "WDS link layout");
static_assert(sizeof(WdsLinkRecord) == 3116, "WDS link layout");

// Count record of a counted read.
struct RecordCount {
    int32_t count;
    void* records;
};
static_assert(sizeof(void*) != 4 || sizeof(RecordCount) == 8, "count record layout");

// Count record of the WDS monitor query, with the WDS channel of each band.
struct WdsQueryResult {
    int32_t count;
    void* records;
    int32_t band1Channel;
    char band1Frequency[1024];
    int32_t band2Channel;
    char band2Frequency[1024];
};
static_assert(sizeof(void*) != 4 || offsetof(WdsQueryResult, band1Channel) == 8, "WDS query layout");
static_assert(sizeof(void*) != 4 || offsetof(WdsQueryResult, band1Frequency) == 12, "WDS query layout");
static_assert(sizeof(void*) != 4 || offsetof(WdsQueryResult, band2Channel) == 1036, "WDS query layout");
static_assert(sizeof(void*) != 4 || offsetof(WdsQueryResult, band2Frequency) == 1040, "WDS query layout");
static_assert(sizeof(void*) != 4 || sizeof(WdsQueryResult) == 2064, "WDS query layout");

// One access point of a site survey scan.
struct SiteSurveyRecord {
    int32_t band;
    char reserved4[4];
    int32_t channel;
    int32_t rssi;
    char bssid[20];
    char security[1024];
    char ssid[1024];
};
static_assert(offsetof(SiteSurveyRecord, channel) == 8, "site survey layout");
static_assert(offsetof(SiteSurveyRecord, rssi) == 12, "site survey layout");
static_assert(offsetof(SiteSurveyRecord, bssid) == 16, "site survey layout");
static_assert(offsetof(SiteSurveyRecord, security) == 36, "site survey layout");
static_assert(offsetof(SiteSurveyRecord, ssid) == 1060, "site survey layout");
static_assert(sizeof(SiteSurveyRecord) == 2084, "site survey layout");

// One access point of a client survey scan.
struct ClientSurveyRecord {
    int32_t band;
    char reserved4[1028];
    int32_t channel;
    int32_t rssi;
    char bssid[20];
    char security[1024];
    char ssid[1032];
};
static_assert(offsetof(ClientSurveyRecord, channel) == 1032, "client survey layout");
static_assert(offsetof(ClientSurveyRecord, rssi) == 1036, "client survey layout");
static_assert(offsetof(ClientSurveyRecord, bssid) == 1040, "client survey layout");
static_assert(offsetof(ClientSurveyRecord, security) == 1060, "client survey layout");
static_assert(offsetof(ClientSurveyRecord, ssid) == 2084, "client survey layout");
static_assert(sizeof(ClientSurveyRecord) == 3116, "client survey layout");

// One address of a MAC clone scan.
struct MacCloneScanRecord {
    int32_t index;
    char mac[20];
};
static_assert(offsetof(MacCloneScanRecord, mac) == 4, "MAC clone scan layout");
static_assert(sizeof(MacCloneScanRecord) == 24, "MAC clone scan layout");

// The IPv6 settings record of apAdvIPv6Get and apAdvIPv6Set.
struct Ipv6ConfigRecord {
    int32_t enable;       // 0 off, 1 on
    int32_t addressMode;  // 0 static, 1 automatic
    char address[1024];
    int32_t prefixLength;
    char reserved1036[1024];
    char gateway[1024];  // the page's text; the library's field may run to the end
    char reserved3084[1048];
};
static_assert(offsetof(Ipv6ConfigRecord, addressMode) == 4, "IPv6 record layout");
static_assert(offsetof(Ipv6ConfigRecord, address) == 8, "IPv6 record layout");
static_assert(offsetof(Ipv6ConfigRecord, prefixLength) == 1032, "IPv6 record layout");
static_assert(offsetof(Ipv6ConfigRecord, gateway) == 2060, "IPv6 record layout");
static_assert(offsetof(Ipv6ConfigRecord, reserved3084) == 3084, "IPv6 record layout");
static_assert(sizeof(Ipv6ConfigRecord) == 4132, "IPv6 record layout");

// The statistics object's Ethernet counters: 54 words; word 0 is the
// caller's clear flag.
struct EthernetStatsRecord {
    int32_t words[54];
};
static_assert(sizeof(EthernetStatsRecord) == 216, "Ethernet statistics layout");
const int kEthernetClearWord = 0;

// The statistics object's WLAN counters of both bands: 292 words; word 1 is
// the caller's clear flag.
struct WlanStatsRecord {
    int32_t words[292];
};
static_assert(sizeof(WlanStatsRecord) == 1168, "WLAN statistics layout");
const int kWlanClearWord = 1;

// One port of the VLAN port monitor (kind 7).
struct VlanPortInfo {
    int32_t index;
    char portName[1024];
    char taggedVids[1024];
    char untaggedVids[1024];
    char pvid[1024];
    char reserved4100[4];
};
static_assert(offsetof(VlanPortInfo, portName) == 4, "VLAN port layout");
static_assert(offsetof(VlanPortInfo, taggedVids) == 1028, "VLAN port layout");
static_assert(offsetof(VlanPortInfo, untaggedVids) == 2052, "VLAN port layout");
static_assert(offsetof(VlanPortInfo, pvid) == 3076, "VLAN port layout");
static_assert(sizeof(VlanPortInfo) == 4104, "VLAN port layout");

// The AP modes and the Limit Administrator relation of the VLAN object.
struct VlanRelationRecord {
    char apMode24G[1024];
    char apMode5G[1024];
    char limitAdminRelation[1024];  // "vlanID", "both", "ipaddress" or "disable"
    char reserved3072[4];
};
static_assert(offsetof(VlanRelationRecord, apMode5G) == 1024, "VLAN relation layout");
static_assert(offsetof(VlanRelationRecord, limitAdminRelation) == 2048, "VLAN relation layout");
static_assert(sizeof(VlanRelationRecord) == 3076, "VLAN relation layout");

#pragma pack(pop)

// A text field of a library record, read within its width: a field without
// a NUL ends at its last byte.
inline CString FieldText(const char* field, size_t width) {
    size_t length = 0;
    while (length < width && field[length]) ++length;
    return CString(field, static_cast<int>(length));
}

template <size_t N>
CString FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// A text into a record field: the field zeroed, the text cut to leave the
// terminating NUL.
inline void PutField(char* field, size_t width, const char* text, size_t length) {
    if (width == 0) return;
    if (length > width - 1) length = width - 1;
    std::memset(field, 0, width);
    std::memcpy(field, text, length);
}

template <size_t N>
void PutField(char (&field)[N], const CString& text) {
    PutField(field, N, text.GetString(), static_cast<size_t>(text.GetLength()));
}

// Records of a counted read: a zeroed array of the count the library gave,
// plus the one spare byte that callers allocate.
template <class Record>
class CountedRecords {
public:
    CountedRecords() = default;
    explicit CountedRecords(int count)
        : m_bytes(static_cast<size_t>(count) * sizeof(Record) + 1, 0), m_count(count) {}

    int Count() const { return m_count; }
    const Record& operator[](int i) const { return reinterpret_cast<const Record*>(m_bytes.data())[i]; }
    void* Buffer() { return m_bytes.data(); }
    void SetCount(int count) { m_count = count; }

private:
    std::vector<char> m_bytes;
    int m_count = 0;
};

// Upper limit of a counted read; a larger count from the library is cut.
const int kMaxCountedRecords = 4096;

// Whether a counted read makes its second query also after a count of 0 (a
// library may fill the rest of the header only then).
enum CountedReadMode { kSkipEmptyQuery, kQueryWhenEmpty };

// The counted read: query(&header) with a null pointer gives the count, then
// query(&header) with the zeroed array fills it. Header is RecordCount or
// WdsQueryResult. A failed query gives no records.
template <class Record, class Header, class Query>
CountedRecords<Record> ReadCountedRecords(Header& header, Query query, CountedReadMode mode = kSkipEmptyQuery) {
    header.count = 0;
    header.records = nullptr;
    if (query(&header) != 0) return CountedRecords<Record>();
    if (header.count < 0 || (header.count == 0 && mode == kSkipEmptyQuery)) return CountedRecords<Record>();
    const int count = header.count < kMaxCountedRecords ? header.count : kMaxCountedRecords;
    CountedRecords<Record> records(count);
    header.count = count;
    header.records = records.Buffer();
    const int result = query(&header);
    header.records = nullptr;
    if (result != 0) return CountedRecords<Record>();
    records.SetCount(header.count >= 0 && header.count < count ? header.count : count);
    return records;
}

// Records of a query with two lists: {int32 first count, int32 second count,
// first records, second records}.
template <class First, class Second>
struct TwoCountedLists {
    CountedRecords<First> first;
    CountedRecords<Second> second;
};

// The counted read of two lists at once: query(&header) with null pointers
// gives both counts, then query(&header) with zeroed arrays of those counts
// fills them. Header is a record of the two counts and the two pointers, in
// this order. A failed query gives no records.
template <class First, class Second, class Header, class Query>
TwoCountedLists<First, Second> ReadTwoCountedLists(Header& header, Query query) {
    auto& [firstCount, secondCount, firstRecords, secondRecords] = header;
    firstCount = secondCount = 0;
    firstRecords = secondRecords = nullptr;
    if (query(&header) != 0) return {};
    const auto capped = [](int32_t count) { return count <= 0 ? 0 : count < kMaxCountedRecords ? count : kMaxCountedRecords; };
    const int firstAllocated = capped(firstCount);
    const int secondAllocated = capped(secondCount);
    if (firstAllocated == 0 && secondAllocated == 0) return {};
    TwoCountedLists<First, Second> lists{CountedRecords<First>(firstAllocated), CountedRecords<Second>(secondAllocated)};
    firstCount = firstAllocated;
    secondCount = secondAllocated;
    firstRecords = lists.first.Buffer();
    secondRecords = lists.second.Buffer();
    const int result = query(&header);
    firstRecords = secondRecords = nullptr;
    if (result != 0) return {};
    const auto filled = [](int32_t given, int allocated) { return given >= 0 && given < allocated ? given : allocated; };
    lists.first.SetCount(filled(firstCount, firstAllocated));
    lists.second.SetCount(filled(secondCount, secondAllocated));
    return lists;
}

