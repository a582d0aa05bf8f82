// The radio record of one band as the wireless object exchanges it
// (apWirelessGetPerformance, apWirelessSetPerformance). The module reads the
// record whole and writes it back whole: the bytes it does not use go back
// as the library gave them. Integers are 32-bit little-endian; texts are
// 8-bit and NUL-padded to their width.
#pragma once

#include <cstddef>
#include <cstdint>

// The wireless mode codes of the record's mode field that the security
// choices look at: the "802.11n Only" modes of the two bands.
enum NOnlyModeCode { kMode24NOnly = 2, kMode5NOnly = 8 };
inline bool IsNOnlyModeCode(int code) { return code == kMode24NOnly || code == kMode5NOnly; }

#pragma pack(push, 1)

struct WirelessPerformanceRecord {
    int32_t bandCount;           // the caller stores apWirelessGetBandCount here
    int32_t apMode;              // the caller stores apWirelessGetApMode here: 0 Access Point ... 4 AP Repeater
    char reserved8[4];
    int32_t beaconInterval;
    int32_t dtimInterval;
    char reserved20[8];
    int32_t transmitPower;       // 1 100%, 2 50%, 3 25%, 4 12.5%
    int32_t ackTimeout;          // microseconds
    int32_t coexistenceLock;     // 1: the HT20/40 coexistence choice is not offered
    int32_t coexistence;         // HT20/40 coexistence: 1 enabled, otherwise disabled
    uint8_t radio;               // 1 on, otherwise off
    char reserved45[3];
    int32_t wirelessMode;        // the wireless mode code
    int32_t shortGuardInterval;  // 0 disable, 1 enable
    int32_t wmm;                 // 0 disable, 1 enable
    int32_t igmpSnooping;        // 0 disable, 1 enable
    char reserved64[4];
    int32_t connectionLimit;     // 0 disable, 1 enable
    int32_t userLimit;
    int32_t networkUtilization;  // the percentage divided by 10
    char reserved80[8];
    char dataRate[10];           // "Auto" or a rate as the rate list spells it
    char multicastRate[10];      // an entry of the multicast list, such as "Disable"
    char reserved108[152];
};
static_assert(offsetof(WirelessPerformanceRecord, apMode) == 4, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, beaconInterval) == 12, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, dtimInterval) == 16, "performance record layout");
static_assert(offsetof(WirelessPerformanceRecord, transmitPower) == 28, "performance record layout");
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
