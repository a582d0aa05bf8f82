// Data blocks of the library's completions for the host's device-list
// requests, and the two library blocks that reach the host as they stand.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// apPlugGetDeviceInfo.
struct SystemInfoBlock {
    // With packing of 1, each offset is the sum of the widths before it: 1024 + 20 + 20 = 1064 for
    // gateway. Changing one width moves all later fields.
    char firmwareVersion[1024];
    char ethernetMac[20];
    char subnetMask[20];
    char gateway[20];
};
// The library fills these blocks by position, so a shifted field would be read from the wrong
// bytes without any error. The assertions here and below turn such a shift into a failed build.
static_assert(offsetof(SystemInfoBlock, ethernetMac) == 1024, "system block layout");
static_assert(offsetof(SystemInfoBlock, subnetMask) == 1044, "system block layout");
static_assert(offsetof(SystemInfoBlock, gateway) == 1064, "system block layout");
static_assert(sizeof(SystemInfoBlock) == 1084, "system block layout");

// apPlugGetChannelList and apPlugGetTransPower: one text per band.
struct BandTextsBlock {
    // The 4 bytes of count put the texts at 4 and 4 + 1024 = 1028.
    int32_t count;
    char first[1024];
    char second[1024];
};
static_assert(offsetof(BandTextsBlock, first) == 4, "band texts layout");
static_assert(offsetof(BandTextsBlock, second) == 1028, "band texts layout");
static_assert(sizeof(BandTextsBlock) == 2052, "band texts layout");

// apPlugGetTriffic.
struct TrafficBlock {
    int32_t band;  // 0 = 2.4 GHz
    // The reserved arrays keep the named fields at their offsets, and the number in a name is its
    // byte offset: reserved12 spans 12 to 103, so value104 follows directly.
    char reserved4[4];
    int32_t value8;
    char reserved12[92];
    int32_t value104;
    char reserved108[4];
    int32_t value112;
    char reserved116[4];
    // The two texts close the block: 120 + 20 = 140, and 140 + 20 gives the size of 160.
    char text120[20];
    char text140[20];
};
static_assert(offsetof(TrafficBlock, value8) == 8, "traffic block layout");
static_assert(offsetof(TrafficBlock, value104) == 104, "traffic block layout");
static_assert(offsetof(TrafficBlock, value112) == 112, "traffic block layout");
static_assert(offsetof(TrafficBlock, text120) == 120, "traffic block layout");
static_assert(offsetof(TrafficBlock, text140) == 140, "traffic block layout");
static_assert(sizeof(TrafficBlock) == 160, "traffic block layout");

// apPlugGetBasicConfig.
struct BasicConfigBlock {
    // The reserved runs must stay even though they carry no named value; removing this one would
    // move all the fields after it by 2058 bytes.
    char reserved0[2058];
    char text2058[2048];
    char text4106[2048];
    // The second text ends at 4106 + 2048 = 6154, and these two bytes bring bandFlag to 6156, a
    // multiple of 4. The gap is written out because packing of 1 adds none.
    char reserved6154[2];
    int32_t bandFlag;  // non-zero = 5 GHz
    char reserved6160[4];
    int32_t authentication;
    char reserved6168[4];
    int32_t mode;
    char reserved6176[4];
    int32_t power;
    char reserved6184[4];
    // This text is 20 bytes wide, so radioFlag follows at 6208 with no reserved bytes between
    // them.
    char text6188[20];
    int32_t radioFlag;
    char reserved6212[4];
    int32_t enableFlag;
    char reserved6220[4];
    int32_t cipher;
    char reserved6228[4];
    char text6232[1024];
};
static_assert(offsetof(BasicConfigBlock, text2058) == 2058, "basic config layout");
static_assert(offsetof(BasicConfigBlock, text4106) == 4106, "basic config layout");
static_assert(offsetof(BasicConfigBlock, bandFlag) == 6156, "basic config layout");
static_assert(offsetof(BasicConfigBlock, authentication) == 6164, "basic config layout");
static_assert(offsetof(BasicConfigBlock, mode) == 6172, "basic config layout");
static_assert(offsetof(BasicConfigBlock, power) == 6180, "basic config layout");
static_assert(offsetof(BasicConfigBlock, text6188) == 6188, "basic config layout");
static_assert(offsetof(BasicConfigBlock, radioFlag) == 6208, "basic config layout");
static_assert(offsetof(BasicConfigBlock, enableFlag) == 6216, "basic config layout");
static_assert(offsetof(BasicConfigBlock, cipher) == 6224, "basic config layout");
static_assert(offsetof(BasicConfigBlock, text6232) == 6232, "basic config layout");
static_assert(sizeof(BasicConfigBlock) == 7256, "basic config layout");

// apPlugGetTrapLogInfo.
struct TrapLogBlock {
    // The same offsets and size as BandTextsBlock, but a separate type: the first word is a value
    // here and a count there.
    int32_t value;
    char first[1024];
    char second[1024];
};
static_assert(offsetof(TrapLogBlock, first) == 4, "trap block layout");
static_assert(offsetof(TrapLogBlock, second) == 1028, "trap block layout");
static_assert(sizeof(TrapLogBlock) == 2052, "trap block layout");

// apPlugGetMULTISSIDConfig: the module completes the texts of each entry
// and hands the block to the host.
struct MultiSsidEntry {
    int32_t band;
    int32_t index;
    // This field is 8 bytes wider than the other texts of the entry: 8 + 1032 = 1040 is where
    // authentication starts. Code that fills the texts should take each width from sizeof.
    char ssid[1032];
    int32_t authentication;
    // Each of the three numbers is directly followed by its own text of 1024 bytes, so a number
    // and its text lie 4 bytes apart, as 1040 and 1044 do here.
    char authenticationText[1024];
    int32_t state;
    char stateText[1024];
    int32_t cipher;
    char cipherText[1024];
};
static_assert(offsetof(MultiSsidEntry, index) == 4, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, authentication) == 1040, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, authenticationText) == 1044, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, state) == 2068, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, stateText) == 2072, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, cipher) == 3096, "multi-SSID entry layout");
static_assert(offsetof(MultiSsidEntry, cipherText) == 3100, "multi-SSID entry layout");
static_assert(sizeof(MultiSsidEntry) == 4124, "multi-SSID entry layout");

// This number is part of the binary layout: another value would move entries[1] and change the
// size of MultiSsidData.
const int kMultiSsidEntriesPerBand = 8;

struct MultiSsidData {
    int32_t count[2];
    // The block holds pointers, not the entries themselves, so a copy of it refers to the same
    // entries and a text changed through one is seen through the other.
    MultiSsidEntry* entries[2][kMultiSsidEntriesPerBand];
};
// The offsets hold for 4-byte pointers: 8 + 8 * 4 = 40 for the second row and 8 + 16 * 4 = 72 in
// all. With another pointer size the conditions are true at once and check nothing.
static_assert(sizeof(void*) != 4 || offsetof(MultiSsidData, entries) == 8, "multi-SSID layout");
static_assert(sizeof(void*) != 4 || offsetof(MultiSsidData, entries[1]) == 40, "multi-SSID layout");
static_assert(sizeof(void*) != 4 || sizeof(MultiSsidData) == 72, "multi-SSID layout");

// Traffic statistics: the request sets the first four words, the library
// fills the rest.
struct TrafficStatsRecord {
    int32_t first;
    int32_t second;
    int32_t flag8;
    int32_t flag12;
    // The array starts after the four request words, at 16, and 34 * 4 = 136 more bytes give the
    // size of 152.
    int32_t values[34];
};
static_assert(offsetof(TrafficStatsRecord, flag8) == 8, "traffic stats layout");
static_assert(offsetof(TrafficStatsRecord, values) == 16, "traffic stats layout");
static_assert(sizeof(TrafficStatsRecord) == 152, "traffic stats layout");

#pragma pack(pop)
