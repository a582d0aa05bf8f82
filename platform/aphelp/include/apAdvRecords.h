// Records of the QoS and schedule objects that the library's calls take by
// value or fill: little-endian 32-bit integers, texts NUL-terminated within
// their field, addresses of the caller's buffers 32 bits wide.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One QoS rule: a slot of the device's table of 64, counted from 1. An empty
// name marks an unused slot. "0.0.0.0" as a host's first address means any.
struct QoSRule {
    int32_t index;
    int32_t enabled;  // 1 on, 0 off
    char name[128];
    int32_t priority;      // 0 Voice, 1 Video, 2 Best Effort, 3 Background
    int32_t protocol;      // the protocol number
    int32_t protocolKind;  // 0 Any, 1 TCP, 2 UDP, 3 Both, 4 ICMP, 5 Other
    char host1First[256];
    char host1Last[256];
    int32_t host1Count;  // last octet of the last address minus that of the first, plus 1
    int32_t host1FirstPort;
    int32_t host1LastPort;
    int32_t host1PortCount;
    char host2First[256];
    char host2Last[256];
    int32_t host2Count;
    int32_t host2FirstPort;
    int32_t host2LastPort;
    int32_t host2PortCount;
};
static_assert(offsetof(QoSRule, enabled) == 4, "QoS rule layout");
static_assert(offsetof(QoSRule, name) == 8, "QoS rule layout");
static_assert(offsetof(QoSRule, priority) == 136, "QoS rule layout");
static_assert(offsetof(QoSRule, protocol) == 140, "QoS rule layout");
static_assert(offsetof(QoSRule, protocolKind) == 144, "QoS rule layout");
static_assert(offsetof(QoSRule, host1First) == 148, "QoS rule layout");
static_assert(offsetof(QoSRule, host1Last) == 404, "QoS rule layout");
static_assert(offsetof(QoSRule, host1Count) == 660, "QoS rule layout");
static_assert(offsetof(QoSRule, host1FirstPort) == 664, "QoS rule layout");
static_assert(offsetof(QoSRule, host1LastPort) == 668, "QoS rule layout");
static_assert(offsetof(QoSRule, host1PortCount) == 672, "QoS rule layout");
static_assert(offsetof(QoSRule, host2First) == 676, "QoS rule layout");
static_assert(offsetof(QoSRule, host2Last) == 932, "QoS rule layout");
static_assert(offsetof(QoSRule, host2Count) == 1188, "QoS rule layout");
static_assert(offsetof(QoSRule, host2FirstPort) == 1192, "QoS rule layout");
static_assert(offsetof(QoSRule, host2LastPort) == 1196, "QoS rule layout");
static_assert(offsetof(QoSRule, host2PortCount) == 1200, "QoS rule layout");
static_assert(sizeof(QoSRule) == 1204, "QoS rule layout");

// One schedule rule: the days and the time frame in which an SSID's wireless
// is on. The device sets the index, the days text, the wireless state and the
// SSID name.
struct ScheduleRule {
    int32_t index;  // counted from 1
    char name[1024];
    char daysText[1024];  // "All Week" or day names ("Sun", "Mon", ...)
    int32_t days;         // Sun 1, Mon 2, ... Sat 64; 0 all week
    char timeFrame[1024];  // start "-" end, or "allday"
    int32_t wireless;      // 0 on, otherwise off
    int32_t ssidIndex;     // 0-7 the 2.4 GHz SSIDs, 8-15 the 5 GHz ones
    char ssidName[1024];
    int32_t enabled;
    int32_t overnight;  // 1: the time frame runs past midnight
    char reserved4120[4];
    char startTime[1024];  // "hh:mm"
    char endTime[1024];
    int32_t allDay;
};
static_assert(offsetof(ScheduleRule, name) == 4, "schedule rule layout");
static_assert(offsetof(ScheduleRule, daysText) == 1028, "schedule rule layout");
static_assert(offsetof(ScheduleRule, days) == 2052, "schedule rule layout");
static_assert(offsetof(ScheduleRule, timeFrame) == 2056, "schedule rule layout");
static_assert(offsetof(ScheduleRule, wireless) == 3080, "schedule rule layout");
static_assert(offsetof(ScheduleRule, ssidIndex) == 3084, "schedule rule layout");
static_assert(offsetof(ScheduleRule, ssidName) == 3088, "schedule rule layout");
static_assert(offsetof(ScheduleRule, enabled) == 4112, "schedule rule layout");
static_assert(offsetof(ScheduleRule, overnight) == 4116, "schedule rule layout");
static_assert(offsetof(ScheduleRule, startTime) == 4124, "schedule rule layout");
static_assert(offsetof(ScheduleRule, endTime) == 5148, "schedule rule layout");
static_assert(offsetof(ScheduleRule, allDay) == 6172, "schedule rule layout");
static_assert(sizeof(ScheduleRule) == 6176, "schedule rule layout");

const int kScheduleSsidCount = 16;

// The schedule list: the AP modes of both bands ("INVALID NODE" for a band
// the device lacks), the names of the 16 SSIDs and a counted buffer of rules.
struct ScheduleListInfo {
    char band1Mode[1024];
    char band2Mode[1024];
    int32_t count;
    char reserved2052[4];
    char ssidNames[kScheduleSsidCount][1024];
    void* records;  // count ScheduleRule records
};
static_assert(offsetof(ScheduleListInfo, band2Mode) == 1024, "schedule list layout");
static_assert(offsetof(ScheduleListInfo, count) == 2048, "schedule list layout");
static_assert(offsetof(ScheduleListInfo, ssidNames) == 2056, "schedule list layout");
static_assert(offsetof(ScheduleListInfo, records) == 18440, "schedule list layout");
static_assert(sizeof(void*) != 4 || sizeof(ScheduleListInfo) == 18444, "schedule list layout");

#pragma pack(pop)
