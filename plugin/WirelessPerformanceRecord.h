// The radio parameters of one band as the wireless object exchanges them
// (apWirelessGetPerformance, apWirelessSetPerformance), and the wireless
// mode codes of its mode field. Integers are 32-bit little-endian; texts are
// 8-bit and NUL-padded to their width. Bytes no field names go back to the
// library as it gave them.
#pragma once

#include <cstddef>
#include <cstdint>

// The wireless mode codes of each band's mode list.
enum WirelessModeCode {
    kMode24NOnly = 2,     // "802.11n Only" (2.4 GHz)
    kMode24Mixed = 3,     // "Mixed 802.11g and 802.11b"
    kMode24NMixed = 6,    // "Mixed 802.11n,802.11g and 802.11b"
    kMode5AOnly = 7,      // "802.11a only"
    kMode5NOnly = 8,      // "802.11n Only" (5 GHz)
    kMode5NMixed = 9,     // "Mixed 802.11n, 802.11a"
};

// The "802.11n Only" bands (codes 2 and 8).
inline bool IsNOnlyModeCode(int code) { return code == kMode24NOnly || code == kMode5NOnly; }

#pragma pack(push, 1)

struct WirelessPerformanceRecord {
    int32_t bandCount;           // the page stores apWirelessGetBandCount's result
    int32_t apMode;              // 0 Access Point to 4 AP Repeater, stored by the page
    int32_t reserved8;
    int32_t beaconInterval;
    int32_t dtimInterval;
    int32_t reserved20[2];
    int32_t txPower;             // 1 100%, 2 50%, 3 25%, 4 12.5%
    int32_t ackTimeout;          // microseconds
    int32_t coexistenceLock;     // 1: the HT20/40 coexistence choice is not offered
    int32_t coexistence;         // 1 enabled
    uint8_t radio;               // 1 on
    uint8_t reserved45[3];
    int32_t wirelessMode;        // WirelessModeCode
    int32_t shortGuardInterval;  // 0 disable, 1 enable
    int32_t wmm;                 // 0 disable, 1 enable
    int32_t igmpSnooping;        // 0 disable, 1 enable
    int32_t reserved64;
    int32_t connectionLimit;     // 0 disable, 1 enable
    int32_t userLimit;
    int32_t networkUtilization;  // the percentage divided by 10
    int32_t reserved80[2];
    char dataRate[10];           // "Auto" or a rate as the rate list spells it
    char multicastRate[10];      // the multicast list's entry, such as "Disable"
    char reserved108[152];
};
static_assert(offsetof(WirelessPerformanceRecord, apMode) == 4, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, beaconInterval) == 12, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, dtimInterval) == 16, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, txPower) == 28, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, ackTimeout) == 32, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, coexistenceLock) == 36, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, coexistence) == 40, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, radio) == 44, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, wirelessMode) == 48, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, shortGuardInterval) == 52, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, wmm) == 56, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, igmpSnooping) == 60, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, connectionLimit) == 68, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, userLimit) == 72, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, networkUtilization) == 76, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, dataRate) == 88, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, multicastRate) == 98, "performance record layout");
static_assert(sizeof(WirelessPerformanceRecord) == 260, "performance record layout");

#pragma pack(pop)
